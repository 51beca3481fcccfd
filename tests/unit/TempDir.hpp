#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

// A fresh folder under the system's temporary directory, removed at the end
// of the test. Files are written with exactly the bytes given.
class TempDir {
public:
    TempDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "zarkovia-test-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~TempDir()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string Write(const std::string& name, const std::string& bytes) const
    {
        const std::filesystem::path file = path / name;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
        return file.string();
    }
    std::string Write(const std::string& name, const std::vector<unsigned char>& bytes) const
    {
        return Write(name, std::string(bytes.begin(), bytes.end()));
    }
    std::string Path(const std::string& name = "") const { return (path / name).string(); }

    // Mirrors a Resources folder here with links to its files, so a test can
    // then replace or remove single files. Capture/ is a real, empty folder of
    // this test's own: the build's one holds the player's pictures, and a game
    // under test would read their names and write through links to them.
    void LinkResources(const std::filesystem::path& resources) const
    {
        auto entry = std::filesystem::recursive_directory_iterator(resources);
        for (; entry != std::filesystem::recursive_directory_iterator(); ++entry) {
            const std::filesystem::path relative = std::filesystem::relative(entry->path(), resources);
            const std::filesystem::path target = path / "Resources" / relative;
            if (relative == "Capture") {
                entry.disable_recursion_pending();
                continue;
            }
            if (entry->is_directory())
                std::filesystem::create_directories(target);
            else
                std::filesystem::create_symlink(entry->path(), target);
        }
        std::filesystem::create_directories(path / "Resources/Capture");
    }
    void Remove(const std::string& name) const { std::filesystem::remove(path / name); }

    std::filesystem::path path;
};

// Runs a test body with the working directory moved into a folder, and back.
class WorkingDirectory {
public:
    explicit WorkingDirectory(const std::filesystem::path& folder)
        : previous(std::filesystem::current_path())
    {
        std::filesystem::current_path(folder);
    }
    ~WorkingDirectory() { std::filesystem::current_path(previous); }
    WorkingDirectory(const WorkingDirectory&) = delete;
    WorkingDirectory& operator=(const WorkingDirectory&) = delete;

private:
    std::filesystem::path previous;
};
