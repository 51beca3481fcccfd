#pragma once

#include <SFML/Graphics/Image.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Vexa {

// The screen captures of one game: each picture the player asks for becomes
// a whole JPEG under the next free name, "Resources/Capture/Capture" + number
// + ".jpg", or nothing at all and one warning line naming the file and why;
// the game goes on either way. Nothing that is there already is ever
// replaced, and a half-written picture never carries a capture's name.
class ScreenCapture {
public:
    // How one try to take a capture file's name went.
    enum class Claim {
        Claimed, // the file is now ours, created empty for this capture
        Taken,   // something of that name is there already: a file, a folder, a link (even a broken one)
        Failed,  // nothing can be created there: no folder, a read-only one, ...
    };

    // What the capture asks of the file system. The game's are the disk's;
    // a test's may fail wherever it likes. Each operation that can fail
    // gives the reason, empty when it went well.
    struct Files {
        // Creates the file, empty, unless anything at all has its name.
        std::function<Claim(const std::string& name, std::string& reason)> claim;
        // The names in the capture folder.
        std::function<std::vector<std::string>()> list;
        // Creates a new file holding exactly these bytes, on the disk itself.
        std::function<std::string(const std::string& name, const std::string& bytes)> writeNew;
        // Gives the file `from` the name `to`, in place of what is there.
        std::function<std::string(const std::string& from, const std::string& to)> replace;
        std::function<void(const std::string& name)> remove;
        // When the capture folder last changed, if it can be told.
        std::function<std::optional<std::int64_t>()> folderChanged;
    };
    static Files DiskFiles();

    ScreenCapture();
    explicit ScreenCapture(Files files);

    // Saves the picture as the next capture; true when it was saved.
    bool Save(const sf::Image& picture);
    // The number the next capture tries first.
    std::int16_t GetNextNumber() const;

    // "Resources/Capture/Capture" + the number + ".jpg"; negative numbers keep their sign.
    static std::string FileName(std::int16_t number);
    // The number after `number`, wrapping from 32767 to -32768.
    static std::int16_t NextNumber(std::int16_t number);

    // Where a capture ends up: its number, how its name was claimed, and why
    // not, when it was not.
    struct Slot {
        std::int16_t number;
        Claim claim;
        std::string reason;
    };
    // Tries the names from `first` on, counting as NextNumber does, until
    // one is claimed or fails. A taken name is passed over; after the first
    // one the folder is listed once, so names it shows are passed over
    // without a try. When all 65536 names are taken the slot is Taken, on
    // the number before `first`.
    static Slot FindSlot(std::int16_t first, const Files& files);

private:
    // One line for the player; `what` follows the words "the screen capture".
    void Warn(const std::string& what) const;
    void WarnFolderFull() const;

    Files files;
    std::int16_t nextNumber = 0;
    // When every name was found taken: the folder's change time then. Until
    // the folder changes, it is full without looking again.
    std::optional<std::int64_t> fullFolderChanged;
};

} // namespace Vexa
