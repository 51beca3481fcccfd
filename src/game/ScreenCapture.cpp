#include "game/ScreenCapture.hpp"

#include "game/JpegEncoder.hpp"
#include "platform/Platform.hpp"

#include <spdlog/spdlog.h>

#include <cstdlib>
#include <filesystem>
#include <limits>
#include <system_error>
#include <utility>

namespace Vexa {

namespace {

constexpr const char* kFolder = "Resources/Capture";
constexpr const char* kPrefix = "Resources/Capture/Capture";
constexpr const char* kSuffix = ".jpg";
// The picture is written under this name beside its own before it takes it.
constexpr const char* kUnfinishedSuffix = ".part";
// Every value of the 16-bit capture number.
constexpr long kNames = 65536;

// The number whose file name this is, exactly as FileName writes it.
std::optional<std::int16_t> NumberOf(const std::string& name)
{
    const std::string prefix = std::filesystem::path(kPrefix).filename().string();
    const std::string suffix = kSuffix;
    if (name.size() <= prefix.size() + suffix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        return std::nullopt;
    const std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    if (digits.size() > 6 || digits.find_first_not_of("-0123456789") != std::string::npos)
        return std::nullopt;
    const long number = std::strtol(digits.c_str(), nullptr, 10);
    if (number < std::numeric_limits<std::int16_t>::min() || number > std::numeric_limits<std::int16_t>::max() ||
        std::to_string(number) != digits)
        return std::nullopt;
    return static_cast<std::int16_t>(number);
}

} // namespace

ScreenCapture::Files ScreenCapture::DiskFiles()
{
    Files files;
    files.claim = [](const std::string& name, std::string& reason) {
        switch (Platform::CreateNewFile(name, reason)) {
        case Platform::NewFile::Created:
            return Claim::Claimed;
        case Platform::NewFile::NameTaken:
            return Claim::Taken;
        case Platform::NewFile::Failed:
            break;
        }
        return Claim::Failed;
    };
    files.list = [] {
        std::vector<std::string> names;
        std::error_code error;
        for (std::filesystem::directory_iterator entry(kFolder, error), end; !error && entry != end;
             entry.increment(error))
            names.push_back(entry->path().filename().string());
        return names;
    };
    files.writeNew = Platform::WriteNewFile;
    files.replace = Platform::RenameOver;
    files.remove = [](const std::string& name) {
        std::error_code ignored;
        std::filesystem::remove(name, ignored);
    };
    files.folderChanged = []() -> std::optional<std::int64_t> {
        std::error_code error;
        const auto changed = std::filesystem::last_write_time(kFolder, error);
        if (error)
            return std::nullopt;
        return static_cast<std::int64_t>(changed.time_since_epoch().count());
    };
    return files;
}

ScreenCapture::ScreenCapture()
    : ScreenCapture(DiskFiles())
{
}

ScreenCapture::ScreenCapture(Files captureFiles)
    : files(std::move(captureFiles))
{
}

bool ScreenCapture::Save(const sf::Image& picture)
{
    // A folder found full stays full until something in it changes: no
    // need to look through it again on every press.
    if (fullFolderChanged) {
        const std::optional<std::int64_t> changed = files.folderChanged();
        if (changed && *changed == *fullFolderChanged) {
            WarnFolderFull();
            return false;
        }
        fullFolderChanged.reset();
    }

    const Slot slot = FindSlot(nextNumber, files);
    // A capture that cannot be written costs only its number.
    nextNumber = NextNumber(slot.number);
    const std::string name = FileName(slot.number);
    if (slot.claim == Claim::Taken) {
        fullFolderChanged = files.folderChanged();
        WarnFolderFull();
        return false;
    }
    if (slot.claim == Claim::Failed) {
        Warn(" \"" + name + "\": " + slot.reason);
        return false;
    }

    // The whole picture is written and on the disk under a name of its own
    // before it takes the name claimed for it; whatever fails on the way,
    // both go again.
    const std::string bytes = JpegEncoder::Encode(picture);
    const std::string unfinished = name + kUnfinishedSuffix;
    std::string reason = bytes.empty() ? "the picture has no size" : files.writeNew(unfinished, bytes);
    if (reason.empty())
        reason = files.replace(unfinished, name);
    if (!reason.empty()) {
        files.remove(unfinished);
        files.remove(name);
        Warn(" \"" + name + "\": " + reason);
        return false;
    }
    return true;
}

std::int16_t ScreenCapture::GetNextNumber() const
{
    return nextNumber;
}

std::string ScreenCapture::FileName(std::int16_t number)
{
    return kPrefix + std::to_string(number) + kSuffix;
}

std::int16_t ScreenCapture::NextNumber(std::int16_t number)
{
    // Sixteen bits that count on past 32767 to -32768, then up through -1 to 0.
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uint16_t>(number) + 1u));
}

ScreenCapture::Slot ScreenCapture::FindSlot(std::int16_t first, const Files& files)
{
    std::string reason;
    Claim claim = files.claim(FileName(first), reason);
    if (claim != Claim::Taken)
        return {first, claim, reason};

    // Trying every name in turn in a full folder takes the better part of a
    // second; one look at the folder tells which names are surely taken.
    std::vector<bool> listed(kNames, false);
    for (const std::string& name : files.list())
        if (const std::optional<std::int16_t> number = NumberOf(name))
            listed[static_cast<std::uint16_t>(*number)] = true;

    std::int16_t number = first;
    for (long tried = 1; tried < kNames; ++tried) {
        number = NextNumber(number);
        if (listed[static_cast<std::uint16_t>(number)])
            continue;
        claim = files.claim(FileName(number), reason);
        if (claim != Claim::Taken)
            return {number, claim, reason};
    }
    return {number, Claim::Taken, ""};
}

void ScreenCapture::WarnFolderFull() const
{
    Warn(": every name from \"" + FileName(std::numeric_limits<std::int16_t>::min()) + "\" to \"" +
         FileName(std::numeric_limits<std::int16_t>::max()) + "\" is taken; move some captures out of " + kFolder);
}

void ScreenCapture::Warn(const std::string& what) const
{
    if (auto logger = spdlog::get("VexaLogger"))
        logger->warn("Could not save the screen capture{}", what);
}

} // namespace Vexa
