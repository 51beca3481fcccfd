#include "assets/PackedFiles.hpp"

#include <array>
#include <fstream>
#include <vector>

namespace Vexa {

namespace {

constexpr std::streamoff kHeaderSize = 8;

// Reads the two little-endian header words; bytes past the end of the file stay 0.
std::array<std::uint32_t, 2> ReadHeader(std::ifstream& file, bool& complete)
{
    std::array<unsigned char, kHeaderSize> bytes{};
    file.read(reinterpret_cast<char*>(bytes.data()), kHeaderSize);
    complete = file.gcount() == kHeaderSize;
    file.clear();

    std::array<std::uint32_t, 2> words{};
    for (std::size_t word = 0; word < words.size(); ++word)
        for (std::size_t byte = 0; byte < 4; ++byte)
            words[word] |= static_cast<std::uint32_t>(bytes[word * 4 + byte]) << (8 * byte);
    return words;
}

} // namespace

sf::Image ReadPackedImage(const std::string& path)
{
    sf::Image image;
    std::ifstream file(path, std::ios::binary);
    if (!file.is_open())
        return image;

    bool headerComplete = false;
    const auto [width, height] = ReadHeader(file, headerComplete);
    if (width == 0 || height == 0 || width > kMaxPackedImageSide || height > kMaxPackedImageSide)
        return image;

    // Pixels the file does not hold stay transparent black.
    std::vector<sf::Uint8> pixels(static_cast<std::size_t>(width) * height * 4, 0);
    if (headerComplete)
        file.read(reinterpret_cast<char*>(pixels.data()), static_cast<std::streamsize>(pixels.size()));

    image.create(width, height, pixels.data());
    return image;
}

sf::SoundBuffer ReadPackedSound(const std::string& path)
{
    sf::SoundBuffer buffer;
    std::ifstream file(path, std::ios::binary);
    if (!file.is_open())
        return buffer;

    bool headerComplete = false;
    const auto [sampleRate, channelCount] = ReadHeader(file, headerComplete);
    if (!headerComplete)
        return buffer;

    file.seekg(0, std::ios::end);
    const std::streamoff fileSize = file.tellg();
    file.seekg(kHeaderSize, std::ios::beg);
    if (fileSize < kHeaderSize)
        return buffer;

    const auto sampleCount = static_cast<std::size_t>((fileSize - kHeaderSize) / 2);
    std::vector<sf::Int16> samples(sampleCount, 0);
    file.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(sampleCount * 2));

    // The audio library checks rate, channels and count itself and reports what it refuses.
    buffer.loadFromSamples(samples.data(), sampleCount, channelCount, sampleRate);
    return buffer;
}

} // namespace Vexa
