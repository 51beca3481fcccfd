#include "capture/CaptureWriter.hpp"

#include "capture/CaptureName.hpp"
#include "capture/JpegEncoder.hpp"

#include <spdlog/spdlog.h>

#include <atomic>
#include <limits>
#include <utility>

namespace Vexa {

namespace {

// Every value of the 16-bit capture number.
constexpr long kNames = 65536;
// Unfinished names of this process that may be found taken (by strays of an
// earlier process of the same id) before the writer gives up.
constexpr int kUnfinishedTries = 16;

// Counts the unfinished files of this process, whichever writer makes them:
// a file of this process's id with a count not handed out yet is a stray of
// an earlier process that had the same id.
std::atomic<unsigned long> unfinishedCount{0};

std::size_t Index(std::int16_t number)
{
    return static_cast<std::uint16_t>(number);
}

std::string Quoted(const std::string& name)
{
    return "\"" + name + "\"";
}

} // namespace

CaptureWriter::CaptureWriter(CaptureFiles captureFiles, std::int16_t firstNumber)
    : files(std::move(captureFiles))
    , nextNumber(firstNumber)
{
}

void CaptureWriter::Restart()
{
    nextNumber = 0;
}

bool CaptureWriter::Save(const std::string& jpeg)
{
    // A folder found full stays full until something in it changes: no
    // need to look through it again on every press.
    if (fullFolderChanged) {
        const std::optional<std::int64_t> changed = files.folderChanged();
        if (changed && *changed == *fullFolderChanged)
            return FolderFull();
        fullFolderChanged.reset();
    }
    if (!straysRemoved) {
        RemoveStrays();
        straysRemoved = true;
    }

    Search search{nextNumber, {}};
    std::optional<std::int16_t> number = FreeNumber(search, nextNumber, true);
    if (!number)
        return FolderFull();
    // A capture that cannot be written costs only its number.
    nextNumber = CaptureName::NextNumber(*number);
    std::string reason;
    const std::optional<std::string> unfinished = WriteUnfinished(jpeg, reason);
    if (!unfinished) {
        Warn("Could not save the screen capture " + Quoted(CaptureName::FileName(*number)) + ": " + reason);
        return false;
    }
    for (;;) {
        const std::string name = CaptureName::FileName(*number);
        switch (files.giveName(*unfinished, name, reason)) {
        case Platform::NewName::Given:
            reason = files.syncFolder();
            if (!reason.empty())
                Warn("Saved the screen capture " + Quoted(name) + ", but the disk did not confirm its name: " + reason);
            return true;
        case Platform::NewName::NameTaken:
            // Something took the name since the folder was looked at.
            number = FreeNumber(search, *number, false);
            if (!number) {
                files.remove(*unfinished);
                return FolderFull();
            }
            nextNumber = CaptureName::NextNumber(*number);
            continue;
        case Platform::NewName::Failed:
            break;
        }
        files.remove(*unfinished);
        Warn("Could not save the screen capture " + Quoted(name) + ": " + reason);
        return false;
    }
}

void CaptureWriter::WarnNotTaken(const std::string& reason)
{
    Warn("Could not save the screen capture: " + reason);
}

std::int16_t CaptureWriter::GetNextNumber() const
{
    return nextNumber;
}

std::optional<std::int16_t> CaptureWriter::FreeNumber(Search& search, std::int16_t from, bool withFrom)
{
    if (withFrom && !files.exists(CaptureName::FileName(from)))
        return from;
    // Trying every name in turn in a full folder takes the better part of a
    // second; one look at the folder tells which names are surely taken.
    if (search.listed.empty()) {
        search.listed.assign(kNames, false);
        for (const std::string& name : files.list())
            if (const std::optional<std::int16_t> number = CaptureName::NumberOf(name))
                search.listed[Index(*number)] = true;
    }
    search.listed[Index(from)] = true;
    for (std::int16_t number = CaptureName::NextNumber(from); number != search.first;
         number = CaptureName::NextNumber(number)) {
        if (search.listed[Index(number)])
            continue;
        if (!files.exists(CaptureName::FileName(number)))
            return number;
        search.listed[Index(number)] = true;
    }
    return std::nullopt;
}

std::optional<std::string> CaptureWriter::WriteUnfinished(const std::string& jpeg, std::string& reason)
{
    for (int attempt = 0; attempt < kUnfinishedTries; ++attempt) {
        const std::string name = CaptureName::UnfinishedFileName(files.processId, unfinishedCount++);
        switch (files.writeNew(name, jpeg, reason)) {
        case Platform::NewFile::Created:
            return name;
        case Platform::NewFile::NameTaken:
            continue;
        case Platform::NewFile::Failed:
            return std::nullopt;
        }
    }
    return std::nullopt;
}

void CaptureWriter::RemoveStrays()
{
    for (const std::string& name : files.list())
        if (IsStray(name))
            files.remove(std::string(CaptureName::Folder()) + "/" + name);
}

bool CaptureWriter::IsStray(const std::string& name) const
{
    // Unmistakably the game's own: the name is exactly one the game gives
    // its unfinished files, the game that wrote it is gone, and it is a
    // plain file whose bytes are the start of a capture as the game writes
    // it (a game killed early leaves it empty or cut short).
    const std::optional<long> writer = CaptureName::WriterOf(name);
    if (!writer)
        return false;
    if (*writer == files.processId) {
        const std::size_t dash = name.rfind('-');
        const unsigned long count = std::stoul(name.substr(dash + 1));
        if (count < unfinishedCount)
            return false;
    } else if (files.processRunning(*writer)) {
        return false;
    }
    const std::string& signature = JpegEncoder::Signature();
    const std::optional<std::string> start =
        files.fileStart(std::string(CaptureName::Folder()) + "/" + name, signature.size());
    return start && signature.compare(0, start->size(), *start) == 0;
}

bool CaptureWriter::FolderFull()
{
    if (!fullFolderChanged)
        fullFolderChanged = files.folderChanged();
    Warn("Could not save the screen capture: every name from " +
         Quoted(CaptureName::FileName(std::numeric_limits<std::int16_t>::min())) + " to " +
         Quoted(CaptureName::FileName(std::numeric_limits<std::int16_t>::max())) + " is taken; move some captures out of " +
         CaptureName::Folder());
    return false;
}

void CaptureWriter::Warn(const std::string& line)
{
    if (auto logger = spdlog::get("VexaLogger"))
        logger->warn("{}", line);
}

} // namespace Vexa
