#pragma once

#include <string>

// What differs between Linux and Windows, one small function each; the
// source for each system is picked by the build (PlatformPosix.cpp,
// PlatformWindows.cpp). The rest of the game is the same code on both.
namespace Vexa::Platform {

// A function of the audio library (OpenAL) that SFML loaded into the
// process, found by name; null when there is none. The game does not link
// the audio library itself.
void* FindAudioFunction(const char* name);

enum class NewFile { Created, NameTaken, Failed };

// Creates an empty file under the name only if nothing has that name yet: a
// file, a folder or a link, even one that leads nowhere, keeps it (NameTaken).
// Failed: the name is free but the file could not be made (no folder, no
// write permission).
// `reason` says why when it is not Created.
NewFile CreateNewFile(const std::string& name, std::string& reason);

// Creates a new file (never one whose name is taken) holding exactly these
// bytes, and waits until they are on the disk itself: every write, the
// flush to the disk and the close are checked, since a full disk may show
// only at the last of them. Returns why it failed, empty when it did not; a
// failure may leave part of the file behind for the caller to remove.
std::string WriteNewFile(const std::string& name, const std::string& bytes);

// Gives the file `from` the name `to` in one step, in place of the file that
// has it. Returns why it failed, empty when it did not.
std::string RenameOver(const std::string& from, const std::string& to);

// From now on a display that goes away while the game runs (its server
// ends) ends the game: `report` gets one line naming the display, then the
// game exits with code 1 at once, since nothing that draws can be tidied any
// more. Nothing to watch on Windows.
void EndGameWhenDisplayIsLost(void (*report)(const std::string& line));

// Makes the executable's folder the working folder where a player starts the
// game by a double-click (Windows); on Linux the launcher or the player
// chooses it, and it stays as it is.
void UseExecutableFolder();

// Shows the line that ends the game where a player who started it without a
// console sees it too: a message box on Windows. On Linux the console line
// the logger writes is the whole story.
void ShowFatalError(const std::string& line);

} // namespace Vexa::Platform
