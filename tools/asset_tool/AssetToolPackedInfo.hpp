#pragma once

#include <cstdint>
#include <optional>
#include <string>

// What a packed ".dat" file holds according to its size and 8-byte header.
// The formats carry no magic number: the same two header words read as a
// picture's width and height or as a sound's sample rate and channel count,
// so both readings are kept and the plausible one can be picked.
class AssetToolPackedInfo
{
public:
    enum class Kind
    {
        Image,
        Sound
    };

    // Reads the size and the header of `path`; throws AssetToolError (bad
    // input) naming the file when it is missing, a folder or unreadable.
    static AssetToolPackedInfo Examine(const std::string& path);

    // The two header words as little-endian numbers; in a file shorter than 8
    // bytes the missing bytes count as 0, as the game reads them.
    AssetToolPackedInfo(std::uint64_t fileSize, std::uint32_t firstWord, std::uint32_t secondWord);

    // The kind the header and size make plausible, with the reason in words;
    // nothing when the file looks like neither.
    std::optional<Kind> GuessKind(std::string& reason) const;

    std::uint64_t FileSize() const;
    bool HeaderComplete() const;

    // As a picture.
    std::uint32_t Width() const;
    std::uint32_t Height() const;
    std::uint64_t ExpectedImageSize() const;
    // Pixels not wholly in the file (a partly present pixel counts as missing).
    std::uint64_t MissingPixels() const;
    std::uint64_t ExtraBytes() const;

    // As a sound.
    std::uint32_t SampleRate() const;
    std::uint32_t ChannelCount() const;
    // 16-bit samples, all channels together: (file size - 8) / 2.
    std::uint64_t SampleCount() const;
    bool HasOddByte() const;

    // Sample rates and channel counts a real sound has; anything else in a
    // header is far more likely a picture's size or damage.
    static constexpr std::uint32_t kLowestPlausibleRate = 4000;
    static constexpr std::uint32_t kHighestPlausibleRate = 192000;
    static constexpr std::uint32_t kMostPlausibleChannels = 8;

private:
    bool ImageSidesPlausible() const;
    bool SoundHeaderPlausible() const;

    std::uint64_t fileSize;
    std::uint32_t firstWord;
    std::uint32_t secondWord;
};
