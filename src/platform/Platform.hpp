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

// Creates a file under the name only if nothing has that name yet (a file, a
// folder or a link, even one that leads nowhere, keeps it: NameTaken), writes
// exactly these bytes into it and waits until they are on the disk itself:
// every write, the flush to the disk and the close are checked, since a full
// disk may show only at the last of them. Where the system has a mark for
// files a player does not see (Windows), the file bears it. A file that was
// created but could not be written whole is removed again, so Failed leaves
// nothing behind. `reason` says why when it is not Created.
NewFile WriteNewFile(const std::string& name, const std::string& bytes, std::string& reason);

enum class NewName { Given, NameTaken, Failed };

// Gives the file `from` the name `to` in one step, only if nothing has that
// name yet (as for WriteNewFile); otherwise NameTaken, and both stay as they
// were. A file WriteNewFile marked hidden is shown under its new name.
// `reason` says why when it is not Given.
NewName GiveNewName(const std::string& from, const std::string& to, std::string& reason);

// Makes the folder's names durable on the disk, after one was given in it.
// Returns why it failed, empty when it did not. (Windows gives names with
// write-through, so there is nothing left to do there.)
std::string SyncFolder(const std::string& folder);

// Lowers the calling thread's priority, so that on a busy machine the game's
// own thread and the graphics driver's come first: work that may wait, such
// as writing a screen capture, runs on such a thread.
void PutThisThreadBehind();

// This process's id.
long ProcessId();
// Whether a process of this id runs now, whoever's it is.
bool IsProcessRunning(long processId);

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
