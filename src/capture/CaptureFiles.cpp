/*
 * Fills the set of file operations the captures use with ones that work on the real disk. Writing,
 * renaming and syncing go to Platform; the folder and file lookups use the standard library with
 * error codes, so a failed one comes back as an empty, false or missing answer instead of an
 * exception. The exists, remove and fileStart operations take the name as a path, folder included,
 * while list gives bare names.
 */
#include "capture/CaptureFiles.hpp"

#include "capture/CaptureName.hpp"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace Vexa {

CaptureFiles CaptureFiles::Disk()
{
    CaptureFiles files;
    files.list = [] {
        std::vector<std::string> names;
        std::error_code error;
        // Stops at the first error and keeps the names found so far; a folder that cannot be
        // opened gives none.
        for (std::filesystem::directory_iterator entry(CaptureName::Folder(), error), end; !error && entry != end;
             entry.increment(error))
            names.push_back(entry->path().filename().string());
        return names;
    };
    files.exists = [](const std::string& name) {
        std::error_code error;
        const std::filesystem::file_type type = std::filesystem::symlink_status(name, error).type();
        // A name the system will not look up (a folder without search
        // permission) counts as free: writing there fails then, with the
        // system's reason, and the rename never replaces anything anyway.
        return type != std::filesystem::file_type::not_found && type != std::filesystem::file_type::none;
    };
    files.writeNew = Platform::WriteNewFile;
    files.giveName = Platform::GiveNewName;
    files.syncFolder = [] { return Platform::SyncFolder(CaptureName::Folder()); };
    files.remove = [](const std::string& name) {
        std::error_code ignored;
        std::filesystem::remove(name, ignored);
    };
    files.folderChanged = []() -> std::optional<std::int64_t> {
        std::error_code error;
        const auto changed = std::filesystem::last_write_time(CaptureName::Folder(), error);
        if (error)
            return std::nullopt;
        // Ticks of the file clock, good only for comparing with another result of this call.
        return static_cast<std::int64_t>(changed.time_since_epoch().count());
    };
    files.fileStart = [](const std::string& name, std::size_t count) -> std::optional<std::string> {
        std::error_code error;
        if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(name, error)))
            return std::nullopt;
        std::ifstream file(name, std::ios::binary);
        if (!file)
            return std::nullopt;
        std::string bytes(count, '\0');
        file.read(bytes.data(), static_cast<std::streamsize>(count));
        if (file.bad())
            return std::nullopt;
        // A file shorter than count sets the fail flag but not bad: asked for 10 bytes, one of 4
        // gives 4.
        bytes.resize(static_cast<std::size_t>(file.gcount()));
        return bytes;
    };
    files.processRunning = Platform::IsProcessRunning;
    files.processId = Platform::ProcessId();
    return files;
}

} // namespace Vexa
