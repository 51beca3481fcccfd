/*
 * Finds a picture's kind from its first bytes and takes the declared sides from the header, so no
 * pixel is decoded. PNG, BMP, GIF and PSD keep them at fixed places within the first 26 bytes;
 * JPEG and PNM do not, so those two go back to byte 2 of the stream and walk on from there. That
 * seek is absolute, so the picture must start where the stream does.
 */
#include "assets/PictureSize.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <istream>
#include <string>

namespace Vexa {

namespace {

using Header = std::array<unsigned char, 26>;

// Most significant byte first: 0x07 0x80 gives 0x0780, which is 1920.
std::uint32_t Big(const unsigned char* bytes, int count)
{
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i)
        value = (value << 8) | bytes[i];
    return value;
}

// Least significant byte first, so it runs from the end: 0x80 0x07 also gives 1920.
std::uint32_t Little(const unsigned char* bytes, int count)
{
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = (value << 8) | bytes[i];
    return value;
}

bool StartsWith(const Header& header, std::size_t got, std::size_t length, const char* magic)
{
    // Plain char may be signed, and then \x89 would never equal the byte 0x89 without the cast.
    return got >= length && std::equal(magic, magic + length, header.begin(),
                                                 [](char a, unsigned char b) { return static_cast<unsigned char>(a) == b; });
}

// JPEG: the frame header (a SOFn marker) holds the size; the segments before
// it are skipped by their lengths.
std::optional<sf::Vector2u> JpegSize(std::istream& in)
{
    // A file shorter than the 26-byte header has set the end-of-file and fail flags, and every
    // later read would fail.
    in.clear();
    in.seekg(2, std::ios::beg);
    while (in) {
        int byte = in.get();
        if (byte != 0xFF)
            return std::nullopt;
        // Extra 0xFF bytes before a marker are padding.
        while (byte == 0xFF)
            byte = in.get();
        if (byte == EOF)
            return std::nullopt;
        const int marker = byte;
        // Markers without a segment: RST0..7, TEM.
        if ((marker >= 0xD0 && marker <= 0xD7) || marker == 0x01)
            continue;
        std::array<unsigned char, 7> segment{};
        in.read(reinterpret_cast<char*>(segment.data()), 2);
        if (in.gcount() != 2)
            return std::nullopt;
        const std::uint32_t length = Big(segment.data(), 2);
        if (length < 2)
            return std::nullopt;
        // The three codes left out lie in the SOF range but do not start a frame.
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            // Precision goes to segment[2], then height and width, so the height comes first.
            in.read(reinterpret_cast<char*>(segment.data()) + 2, 5);
            if (in.gcount() != 5)
                return std::nullopt;
            return sf::Vector2u(Big(&segment[5], 2), Big(&segment[3], 2));
        }
        // The length counts its own two bytes, already read: 16 leaves 14 to skip.
        in.seekg(static_cast<std::streamoff>(length) - 2, std::ios::cur);
    }
    return std::nullopt;
}

// Binary PNM: "P5" or "P6", then width and height in decimal, with blanks and
// comments between.
std::optional<sf::Vector2u> PnmSize(std::istream& in)
{
    in.clear();
    in.seekg(2, std::ios::beg);
    std::array<std::uint32_t, 2> values{};
    for (std::uint32_t& value : values) {
        int c = in.get();
        while (c != EOF && (std::isspace(c) || c == '#')) {
            if (c == '#')
                while (c != EOF && c != '\n')
                    c = in.get();
            c = in.get();
        }
        if (c == EOF || !std::isdigit(c))
            return std::nullopt;
        std::uint64_t number = 0;
        // Stopping at the maximum keeps a long number from wrapping round to a small side:
        // 4294967296 becomes 4294967295, not 0.
        for (; c != EOF && std::isdigit(c); c = in.get())
            number = std::min<std::uint64_t>(number * 10 + static_cast<std::uint64_t>(c - '0'), UINT32_MAX);
        value = static_cast<std::uint32_t>(number);
    }
    return sf::Vector2u(values[0], values[1]);
}

} // namespace

std::optional<sf::Vector2u> ReadPictureSize(std::istream& in)
{
    Header header{};
    in.read(reinterpret_cast<char*>(header.data()), header.size());
    const auto got = static_cast<std::size_t>(in.gcount());

    if (StartsWith(header, got, 8, "\x89PNG\r\n\x1a\n") && got >= 24)
        return sf::Vector2u(Big(&header[16], 4), Big(&header[20], 4));
    if (StartsWith(header, got, 3, "\xFF\xD8\xFF"))
        return JpegSize(in);
    if (StartsWith(header, got, 2, "BM") && got >= 26) {
        // The old OS/2 header holds 16-bit sides, every later one 32-bit
        // sides, the height negative for pictures stored top row first.
        if (Little(&header[14], 4) == 12)
            return sf::Vector2u(Little(&header[18], 2), Little(&header[20], 2));
        const auto height = static_cast<std::int32_t>(Little(&header[22], 4));
        // A height of -1080 means 1080 rows; it is negated in 64 bits because -2147483648 has no
        // positive 32-bit counterpart.
        const std::uint32_t rows =
            height < 0 ? static_cast<std::uint32_t>(-static_cast<std::int64_t>(height)) : static_cast<std::uint32_t>(height);
        return sf::Vector2u(Little(&header[18], 4), rows);
    }
    if ((StartsWith(header, got, 6, "GIF87a") || StartsWith(header, got, 6, "GIF89a")) && got >= 10)
        return sf::Vector2u(Little(&header[6], 2), Little(&header[8], 2));
    // PSD stores the height before the width.
    if (StartsWith(header, got, 4, "8BPS") && got >= 22)
        return sf::Vector2u(Big(&header[18], 4), Big(&header[14], 4));
    if (StartsWith(header, got, 2, "P5") || StartsWith(header, got, 2, "P6"))
        return PnmSize(in);
    return std::nullopt;
}

} // namespace Vexa
