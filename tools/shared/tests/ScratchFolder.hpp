/*
 * Creates a folder on construction, hands out paths inside it, and deletes it with its contents on
 * destruction.
 */
#pragma once

#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

// A fresh folder under the system's temporary directory, removed afterwards.
class ScratchFolder
{
public:
    ScratchFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "zarkovia-assets-XXXXXX").string();
        // mkdtemp overwrites the six X's in place, so it needs a writable buffer.
        path = mkdtemp(pattern.data());
    }
    ~ScratchFolder()
    {
        // Takes filesystem errors that would otherwise be thrown out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    // A copy's destructor would delete the folder while the original still uses it.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // Only joins the names; nothing is created on disk.
    std::string Path(const std::string& name) const { return (path / name).string(); }

private:
    std::filesystem::path path;
};
