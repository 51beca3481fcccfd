#include "assets/PackedFiles.hpp"

#include "assets/RegularFile.hpp"

#include <algorithm>
#include <array>
#include <fstream>
#include <istream>
#include <memory>
#include <vector>

namespace Vexa {

namespace {

constexpr std::streamoff kHeaderSize = 8;

// Reads the two little-endian header words; bytes past the end of the file stay 0.
std::array<std::uint32_t, 2> ReadHeader(std::istream& in, bool& complete)
{
    std::array<unsigned char, kHeaderSize> bytes{};
    in.read(reinterpret_cast<char*>(bytes.data()), kHeaderSize);
    complete = in.gcount() == kHeaderSize;
    in.clear();

    std::array<std::uint32_t, 2> words{};
    for (std::size_t word = 0; word < words.size(); ++word)
        for (std::size_t byte = 0; byte < 4; ++byte)
            words[word] |= static_cast<std::uint32_t>(bytes[word * 4 + byte]) << (8 * byte);
    return words;
}

} // namespace

sf::Image ReadPackedImage(const std::string& path)
{
    if (!IsRegularFile(path))
        return sf::Image();
    std::ifstream file(path, std::ios::binary);
    if (!file.is_open())
        return sf::Image();
    return ReadPackedImage(file);
}

sf::Image ReadPackedImage(std::istream& in)
{
    sf::Image image;
    bool headerComplete = false;
    const auto [width, height] = ReadHeader(in, headerComplete);
    if (width == 0 || height == 0 || width > kMaxPackedImageSide || height > kMaxPackedImageSide ||
        static_cast<std::uint64_t>(width) * height > kMaxPackedImagePixels)
        return image;

    // The read fills the block, so only the part the file does not cover is
    // zeroed (pixels it does not hold stay transparent black): zeroing all
    // of it first cost a fifth more than the read and the copy themselves.
    const std::size_t size = static_cast<std::size_t>(width) * height * 4;
    std::unique_ptr<sf::Uint8[]> pixels(new sf::Uint8[size]);
    std::size_t got = 0;
    if (headerComplete) {
        in.read(reinterpret_cast<char*>(pixels.get()), static_cast<std::streamsize>(size));
        got = static_cast<std::size_t>(in.gcount());
    }
    std::fill(pixels.get() + got, pixels.get() + size, sf::Uint8{0});

    image.create(width, height, pixels.get());
    return image;
}

sf::SoundBuffer ReadPackedSound(const std::string& path)
{
    if (!IsRegularFile(path))
        return sf::SoundBuffer();
    std::ifstream file(path, std::ios::binary);
    if (!file.is_open())
        return sf::SoundBuffer();
    return ReadPackedSound(file);
}

sf::SoundBuffer ReadPackedSound(std::istream& in)
{
    sf::SoundBuffer buffer;
    bool headerComplete = false;
    const auto [sampleRate, channelCount] = ReadHeader(in, headerComplete);
    if (!headerComplete)
        return buffer;

    in.seekg(0, std::ios::end);
    const std::streamoff fileSize = in.tellg();
    in.seekg(kHeaderSize, std::ios::beg);
    if (fileSize < kHeaderSize || !in)
        return buffer;

    const auto sampleCount = static_cast<std::uint64_t>((fileSize - kHeaderSize) / 2);
    if (sampleCount > kMaxPackedSoundSamples)
        return buffer;
    std::vector<sf::Int16> samples(static_cast<std::size_t>(sampleCount), 0);
    in.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(sampleCount * 2));

    // The audio library checks rate, channels and count itself and reports what
    // it refuses, but keeps the samples of a refused channel count, and OpenAL
    // refuses a rate beyond its signed range after SFML reports success: the
    // buffer would then claim samples it cannot play, at a rate of 0.
    const bool loaded = buffer.loadFromSamples(samples.data(), samples.size(), channelCount, sampleRate);
    if (!loaded || buffer.getSampleRate() != sampleRate || buffer.getChannelCount() != channelCount)
        return sf::SoundBuffer();
    return buffer;
}

} // namespace Vexa
