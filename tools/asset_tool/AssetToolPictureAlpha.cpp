#include "AssetToolPictureAlpha.hpp"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

namespace
{

using Bytes = std::vector<unsigned char>;

bool StartsWith(const Bytes& file, const char* magic, std::size_t length)
{
    return file.size() >= length && std::memcmp(file.data(), magic, length) == 0;
}

std::uint32_t BigEndian32(const Bytes& file, std::size_t at)
{
    return std::uint32_t{file[at]} << 24 | std::uint32_t{file[at + 1]} << 16 | std::uint32_t{file[at + 2]} << 8 |
           file[at + 3];
}

unsigned LittleEndian16(const Bytes& file, std::size_t at)
{
    return file[at] | unsigned{file[at + 1]} << 8;
}

// Colour types 4 (grey + alpha) and 6 (RGBA) carry alpha; the others are
// transparent only where a tRNS chunk, which comes before the pixel data,
// says so.
std::optional<std::string> Png(const Bytes& file)
{
    constexpr std::size_t kColourType = 25;
    if (file.size() <= kColourType)
        return std::nullopt;
    const unsigned colourType = file[kColourType];
    if (colourType == 4 || colourType == 6)
        return std::nullopt;
    for (std::size_t at = 8; at + 8 <= file.size();)
    {
        const std::uint64_t length = BigEndian32(file, at);
        const std::string type(reinterpret_cast<const char*>(&file[at + 4]), 4);
        if (type == "tRNS")
            return std::nullopt;
        if (type == "IDAT")
            return std::string(colourType == 0 ? "greyscale PNG" : colourType == 2 ? "RGB PNG" : "palette PNG");
        at += 12 + length;
    }
    return std::nullopt;
}

// 32-bit BMPs carry alpha; fewer bits per pixel do not.
std::optional<std::string> Bmp(const Bytes& file)
{
    constexpr std::size_t kBitsPerPixel = 28;
    if (file.size() < kBitsPerPixel + 2)
        return std::nullopt;
    const unsigned bits = LittleEndian16(file, kBitsPerPixel);
    if (bits == 32)
        return std::nullopt;
    return std::to_string(bits) + "-bit BMP";
}

// Photoshop files in RGB have a fourth channel when they hold alpha.
std::optional<std::string> Psd(const Bytes& file)
{
    constexpr std::size_t kChannels = 12;
    if (file.size() < kChannels + 2 || (file[kChannels] << 8 | file[kChannels + 1]) >= 4)
        return std::nullopt;
    return std::to_string(file[kChannels] << 8 | file[kChannels + 1]) + "-channel PSD";
}

// TGA has no magic number: its header must make sense. Colour-mapped pictures
// carry alpha in 32-bit palette entries, true-colour ones in 32-bit pixels,
// greyscale ones in 16-bit pixels.
std::optional<std::string> Tga(const Bytes& file)
{
    constexpr std::size_t kHeader = 18;
    if (file.size() < kHeader)
        return std::nullopt;
    const unsigned mapType = file[1];
    const unsigned imageType = file[2];
    const unsigned paletteBits = file[7];
    const unsigned pixelBits = file[16];
    const bool mapped = imageType == 1 || imageType == 9;
    const bool colour = imageType == 2 || imageType == 10;
    const bool grey = imageType == 3 || imageType == 11;
    if (mapType > 1 || (mapped != (mapType == 1)) || !(mapped || colour || grey))
        return std::nullopt;
    const unsigned bits = mapped ? paletteBits : pixelBits;
    if (bits == 0 || bits > 32 || (grey ? bits == 16 : bits == 32))
        return std::nullopt;
    return std::to_string(bits) + "-bit " + (grey ? "greyscale " : "") + "TGA";
}

} // namespace

std::optional<std::string> AssetToolPictureAlpha::OpaqueKind(const Bytes& file)
{
    if (StartsWith(file, "\xFF\xD8\xFF", 3))
        return std::string("JPEG");
    if (StartsWith(file, "\x89PNG\r\n\x1A\n", 8))
        return Png(file);
    if (StartsWith(file, "BM", 2))
        return Bmp(file);
    if (StartsWith(file, "8BPS", 4))
        return Psd(file);
    if (StartsWith(file, "#?RADIANCE", 10) || StartsWith(file, "#?RGBE", 6))
        return std::string("Radiance HDR");
    // GIF keeps one transparent colour per frame and the Softimage PIC format
    // its own channel packets: both may hold transparency, so say nothing.
    if (StartsWith(file, "GIF8", 4) || StartsWith(file, "\x53\x80\xF6\x34", 4))
        return std::nullopt;
    return Tga(file);
}

std::optional<std::string> AssetToolPictureAlpha::OpaqueKindOfFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    const Bytes file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return OpaqueKind(file);
}
