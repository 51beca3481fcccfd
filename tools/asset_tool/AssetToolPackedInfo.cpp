/*
 * Reads a packed file's size and its first eight bytes, then judges whether they fit a picture or
 * a sound. Examine does the file access and passes the size and two header words to the
 * constructor; the other methods only calculate from those stored numbers. The same words serve as
 * width and height or as sample rate and channel count, so an answer means something only under
 * the reading the caller has chosen. GuessKind makes that choice by weighing the size and
 * plausibility checks against each other.
 */
#include "AssetToolPackedInfo.hpp"

#include "AssetToolError.hpp"

#include "assets/PackedFiles.hpp"

#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace
{

constexpr std::uint64_t kHeaderSize = 8;

std::string Quantity(std::uint64_t count, const std::string& unit)
{
    return std::to_string(count) + " " + unit + (count == 1 ? "" : "s");
}

} // namespace

// A file too short for the header is not an error here: it still yields an object, and
// HeaderComplete tells the caller that the words are not to be relied on.
AssetToolPackedInfo AssetToolPackedInfo::Examine(const std::string& path)
{
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (!std::filesystem::exists(status))
        throw AssetToolError(AssetToolError::kBadInput, path + ": no such file");
    // Checked before opening, since on some platforms a directory opens as a stream without an
    // error.
    if (!std::filesystem::is_regular_file(status))
        throw AssetToolError(AssetToolError::kBadInput, path + ": not a regular file");

    std::ifstream file(path, std::ios::binary);
    if (!file.is_open())
        throw AssetToolError(AssetToolError::kBadInput, path + ": cannot open it (" + std::strerror(errno) + ")");
    const std::uint64_t size = std::filesystem::file_size(path, error);
    if (error)
        throw AssetToolError(AssetToolError::kBadInput, path + ": cannot read its size (" + error.message() + ")");

    // Zero-filled, so bytes that a short file lacks count as 0.
    std::array<unsigned char, kHeaderSize> bytes{};
    file.read(reinterpret_cast<char*>(bytes.data()), kHeaderSize);
    std::array<std::uint32_t, 2> words{};
    // The lowest byte comes first whatever the host's byte order: 00 01 00 00 gives 256.
    for (std::size_t word = 0; word < words.size(); ++word)
        for (std::size_t byte = 0; byte < 4; ++byte)
            words[word] |= static_cast<std::uint32_t>(bytes[word * 4 + byte]) << (8 * byte);
    return AssetToolPackedInfo(size, words[0], words[1]);
}

AssetToolPackedInfo::AssetToolPackedInfo(std::uint64_t fileSize, std::uint32_t firstWord, std::uint32_t secondWord)
    : fileSize(fileSize)
    , firstWord(firstWord)
    , secondWord(secondWord)
{
}

// Sets the reason on every path, also when it returns no kind.
std::optional<AssetToolPackedInfo::Kind> AssetToolPackedInfo::GuessKind(std::string& reason) const
{
    if (!HeaderComplete())
    {
        reason = "the file is shorter than the 8-byte header";
        return std::nullopt;
    }
    // An exact size match is the strongest sign: a sound would have to have
    // just the right length by chance.
    if (ImageSidesPlausible() && MissingPixels() == 0 && ExtraBytes() == 0)
    {
        reason = std::to_string(fileSize) + " bytes are exactly 8 + " + std::to_string(Width()) + " x " +
                 std::to_string(Height()) + " x 4";
        return Kind::Image;
    }
    // Comes before the looser picture test below, which disregards the size and would claim a
    // header that fits both readings.
    if (SoundHeaderPlausible())
    {
        reason = "the header reads as " + std::to_string(SampleRate()) + " Hz and " +
                 Quantity(ChannelCount(), "channel");
        return Kind::Sound;
    }
    if (ImageSidesPlausible())
    {
        reason = "the header reads as " + std::to_string(Width()) + " x " + std::to_string(Height()) +
                 " pixels, though the size does not match";
        return Kind::Image;
    }
    reason = "the header reads neither as a picture's size (" + std::to_string(Width()) + " x " +
             std::to_string(Height()) + ") nor as a sound's rate and channels";
    return std::nullopt;
}

std::uint64_t AssetToolPackedInfo::FileSize() const
{
    return fileSize;
}

bool AssetToolPackedInfo::HeaderComplete() const
{
    return fileSize >= kHeaderSize;
}

std::uint32_t AssetToolPackedInfo::Width() const
{
    return firstWord;
}

std::uint32_t AssetToolPackedInfo::Height() const
{
    return secondWord;
}

std::uint64_t AssetToolPackedInfo::ExpectedImageSize() const
{
    // Widened before multiplying: in 32 bits, 65536 x 65536 would wrap to 0.
    return kHeaderSize + std::uint64_t{firstWord} * secondWord * 4;
}

std::uint64_t AssetToolPackedInfo::MissingPixels() const
{
    if (fileSize >= ExpectedImageSize())
        return 0;
    const std::uint64_t pixelBytes = fileSize > kHeaderSize ? fileSize - kHeaderSize : 0;
    // A partly stored pixel counts as missing: 2 x 2 in a 17-byte file has 9 pixel bytes, so 2
    // whole pixels, and 2 are missing.
    return std::uint64_t{firstWord} * secondWord - pixelBytes / 4;
}

std::uint64_t AssetToolPackedInfo::ExtraBytes() const
{
    return fileSize > ExpectedImageSize() ? fileSize - ExpectedImageSize() : 0;
}

std::uint32_t AssetToolPackedInfo::SampleRate() const
{
    return firstWord;
}

std::uint32_t AssetToolPackedInfo::ChannelCount() const
{
    return secondWord;
}

std::uint64_t AssetToolPackedInfo::SampleCount() const
{
    // Counts two-byte samples over all channels together; 13 bytes hold 2 samples and an odd byte.
    return HeaderComplete() ? (fileSize - kHeaderSize) / 2 : 0;
}

bool AssetToolPackedInfo::HasOddByte() const
{
    return HeaderComplete() && (fileSize - kHeaderSize) % 2 == 1;
}

bool AssetToolPackedInfo::ImageSidesPlausible() const
{
    // Zero sides are refused, or a bare 8-byte header of zeros would match its expected size
    // exactly.
    return firstWord > 0 && secondWord > 0 && firstWord <= Vexa::kMaxPackedImageSide &&
           secondWord <= Vexa::kMaxPackedImageSide;
}

bool AssetToolPackedInfo::SoundHeaderPlausible() const
{
    return firstWord >= kLowestPlausibleRate && firstWord <= kHighestPlausibleRate && secondWord >= 1 &&
           secondWord <= kMostPlausibleChannels && SampleCount() > 0;
}
