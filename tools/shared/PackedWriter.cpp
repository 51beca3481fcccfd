/*
 * Builds each packed file completely in memory, an eight-byte header followed by the payload, and
 * then hands it to one shared routine that writes it and reports errors. Numbers are split into
 * bytes by shifting, so the layout doesn't depend on the machine's byte order.
 */
#include "PackedWriter.hpp"

#include <cstdint>
#include <fstream>

namespace {

void PutU32(std::vector<char>& bytes, std::uint32_t value)
{
    // Lowest byte first: 300 becomes 44, 1, 0, 0.
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<char>((value >> shift) & 0xFFu));
}

bool WriteBytes(const std::string& path, const std::vector<char>& bytes, std::string& error)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file.is_open())
    {
        error = "cannot open \"" + path + "\" for writing";
        return false;
    }
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes what is still buffered, so the check below also catches errors that only
    // show up then, such as a full disk.
    file.close();
    if (!file)
    {
        error = "failed writing \"" + path + "\"";
        return false;
    }
    return true;
}

} // namespace

bool PackedWriter::WriteImage(const std::string& path, const sf::Image& image, std::string& error)
{
    const sf::Vector2u size = image.getSize();
    const std::size_t pixelBytes = static_cast<std::size_t>(size.x) * size.y * 4;
    std::vector<char> bytes;
    bytes.reserve(8 + pixelBytes);
    PutU32(bytes, size.x);
    PutU32(bytes, size.y);
    // sf::Image already keeps RGBA rows top first, exactly the packed layout.
    const sf::Uint8* pixels = image.getPixelsPtr();
    // An empty image has no pixel pointer; its file is just the header with zero sizes.
    if (pixels != nullptr)
        bytes.insert(bytes.end(), reinterpret_cast<const char*>(pixels), reinterpret_cast<const char*>(pixels) + pixelBytes);
    return WriteBytes(path, bytes, error);
}

bool PackedWriter::WriteSound(const std::string& path, const std::vector<sf::Int16>& samples,
                              unsigned sampleRate, unsigned channelCount, std::string& error)
{
    std::vector<char> bytes;
    bytes.reserve(8 + samples.size() * 2);
    PutU32(bytes, sampleRate);
    PutU32(bytes, channelCount);
    for (const sf::Int16 sample : samples)
    {
        // The unsigned copy keeps the bit pattern: -2 becomes 0xFFFE, stored as 0xFE, 0xFF.
        const auto bits = static_cast<std::uint16_t>(sample);
        bytes.push_back(static_cast<char>(bits & 0xFFu));
        bytes.push_back(static_cast<char>(bits >> 8));
    }
    return WriteBytes(path, bytes, error);
}
