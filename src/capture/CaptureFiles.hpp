#pragma once

#include "platform/Platform.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Vexa {

// What the captures ask of the file system. The game's are the disk's
// (Disk()); a test's may fail wherever it likes. Each operation that can
// fail says why in `reason`, or returns the reason, empty when it went well.
struct CaptureFiles {
    static CaptureFiles Disk();

    // The names in the capture folder, without the folder.
    std::function<std::vector<std::string>()> list;
    // Whether anything at all has the name: a file, a folder, a link (even a broken one).
    std::function<bool(const std::string& name)> exists;
    // Platform::WriteNewFile: a new file with exactly these bytes, on the disk, or nothing.
    std::function<Platform::NewFile(const std::string& name, const std::string& bytes, std::string& reason)> writeNew;
    // Platform::GiveNewName: renames, never in place of anything.
    std::function<Platform::NewName(const std::string& from, const std::string& to, std::string& reason)> giveName;
    // Platform::SyncFolder on the capture folder.
    std::function<std::string()> syncFolder;
    std::function<void(const std::string& name)> remove;
    // When the capture folder last changed, if it can be told.
    std::function<std::optional<std::int64_t>()> folderChanged;
    // The first `count` bytes (fewer if it is shorter) of a plain file, not a
    // link and not anything else; none when it is not one or cannot be read.
    std::function<std::optional<std::string>(const std::string& name, std::size_t count)> fileStart;
    // Platform::IsProcessRunning, and this process's id.
    std::function<bool(long processId)> processRunning;
    long processId = 0;
};

} // namespace Vexa
