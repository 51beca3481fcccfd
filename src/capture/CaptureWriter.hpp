#pragma once

#include "capture/CaptureFiles.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Vexa {

// Puts encoded captures into the capture folder: each one whole under the
// next free name, "Resources/Capture/Capture" + number + ".jpg", or nothing
// at all and one warning line naming the file and why. Nothing that is there
// already is ever replaced or touched, and no capture's name shows before
// its picture is whole: the picture is written to a hidden file of the
// game's own, put on the disk, and only then given the name.
class CaptureWriter {
public:
    // The first capture tries `firstNumber` (the game's start from 0).
    explicit CaptureWriter(CaptureFiles files, std::int16_t firstNumber = 0);

    // Numbering starts again from 0 (the next free name from there).
    void Restart();
    // Saves the bytes of one picture as the next capture; true when saved.
    bool Save(const std::string& jpeg);
    // Warns that a picture could not be made at all; the numbers stay as they are.
    static void WarnNotTaken(const std::string& reason);

    // The number the next capture tries first.
    std::int16_t GetNextNumber() const;

private:
    // One capture's way through the names, from the first one it tries.
    struct Search {
        std::int16_t first;
        // The numbers whose names the folder showed, once it was looked at.
        std::vector<bool> listed;
    };
    // From `from` on (from itself only when `withFrom`), the first number
    // whose name seems free, up to the one before search.first: a name that
    // is found taken has the folder looked at, once, and the names it shows
    // are passed over without a try. None when every name is taken.
    std::optional<std::int16_t> FreeNumber(Search& search, std::int16_t from, bool withFrom);
    // Writes the picture to a new unfinished file; its name, or none.
    std::optional<std::string> WriteUnfinished(const std::string& jpeg, std::string& reason);
    // Unfinished files that games killed while writing left behind.
    void RemoveStrays();
    bool IsStray(const std::string& name) const;
    bool FolderFull();
    static void Warn(const std::string& line);

    CaptureFiles files;
    std::int16_t nextNumber = 0;
    // When every name was found taken: the folder's change time then. Until
    // the folder changes, it is full without looking again.
    std::optional<std::int64_t> fullFolderChanged;
    bool straysRemoved = false;
};

} // namespace Vexa
