/*
 * Checks that a picture's header is enough to tell whether it can hold transparency, and that
 * convert warns when it cannot. The helpers build the smallest headers that OpaqueKind reads,
 * filling in only the bytes it looks at, and the first test passes them in memory. The second test
 * goes through the whole tool with real picture files and makes sure that a warning does not stop
 * the packing.
 */
#include "AssetToolPictureAlpha.hpp"
#include "AssetToolRun.hpp"
#include "ScratchFolder.hpp"

#include "assets/PackedFiles.hpp"

#include <SFML/Graphics/Image.hpp>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace
{

using Bytes = std::vector<unsigned char>;

// Copies the characters as bytes, so '\x89' becomes 0x89 whether or not char is signed. A literal
// with a zero byte would be cut there on its way into the string; the signatures used here have
// none.
Bytes Text(const std::string& text)
{
    return {text.begin(), text.end()};
}

Bytes Chunk(const std::string& type, std::size_t length)
{
    // Length, type, then zeros for the data and the CRC, which the header reader skips.
    Bytes chunk(12 + length);
    // The length is big-endian and only its low two bytes are set, which allows up to 65535: 300
    // is stored as 00 00 01 2C.
    chunk[2] = static_cast<unsigned char>(length >> 8);
    chunk[3] = static_cast<unsigned char>(length);
    for (std::size_t i = 0; i < 4; ++i)
        chunk[4 + i] = static_cast<unsigned char>(type[i]);
    return chunk;
}

// A PNG's signature, IHDR of the colour type, then the chunks named.
Bytes Png(unsigned colourType, const std::vector<std::string>& chunks)
{
    Bytes file = Text("\x89PNG\r\n\x1A\n");
    Bytes header = Chunk("IHDR", 13);
    // The chunk's data starts at its byte 8 and the colour type is at offset 9 in it. After the
    // 8-byte signature that is file offset 8 + 8 + 9 = 25, where the reader looks.
    header[8 + 9] = static_cast<unsigned char>(colourType);
    file.insert(file.end(), header.begin(), header.end());
    for (const std::string& type : chunks)
    {
        // 300 does not fit in one byte, so a reader that used only the last length byte would miss
        // the next chunk. After 8 + 25 bytes of signature and IHDR, the text chunk takes 312 and
        // the next one starts at 345.
        const Bytes chunk = Chunk(type, type == "tEXt" ? 300 : 6);
        file.insert(file.end(), chunk.begin(), chunk.end());
    }
    return file;
}

// The bit count is a little-endian word at offset 28; setting its low byte is enough for values up
// to 255.
Bytes Bmp(unsigned bits)
{
    Bytes file = Text("BM");
    file.resize(54);
    file[28] = static_cast<unsigned char>(bits);
    return file;
}

// Byte 0 stays 0, so no signature matches and OpaqueKind falls through to its TGA check, which it
// tries last.
Bytes Tga(unsigned mapType, unsigned imageType, unsigned paletteBits, unsigned pixelBits)
{
    Bytes file(18);
    file[1] = static_cast<unsigned char>(mapType);
    file[2] = static_cast<unsigned char>(imageType);
    file[7] = static_cast<unsigned char>(paletteBits);
    file[16] = static_cast<unsigned char>(pixelBits);
    return file;
}

// The channel count is a big-endian word at offset 12, so a small number goes into byte 13.
Bytes Psd(unsigned channels)
{
    Bytes file = Text("8BPS");
    file.resize(26);
    file[13] = static_cast<unsigned char>(channels);
    return file;
}

// 2 x 1 RGB PNG (colour type 2, no tRNS): a red and a green pixel, as paint
// programs save a picture with no transparency.
const Bytes kRgbPng = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
    0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x08, 0x02, 0x00, 0x00, 0x00, 0x7b, 0x40, 0xe8, 0xdd, 0x00, 0x00, 0x00,
    0x0f, 0x49, 0x44, 0x41, 0x54, 0x78, 0xda, 0x63, 0x38, 0x21, 0x27, 0x27, 0x77, 0x42, 0x0e, 0x00, 0x07, 0xcd,
    0x02, 0x09, 0x2c, 0x2a, 0xf6, 0xfc, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

} // namespace

TEST(AssetToolPictureAlpha, HeaderTellsWhetherThePictureCanBeTransparent)
{
    struct Case
    {
        const char* name;
        Bytes file;
        std::optional<std::string> opaqueKind;
    };
    // An empty result covers two situations: the picture can hold alpha, or the header does not
    // settle it. That is why the cut PNG, the plain text and the empty file expect it too.
    const std::optional<std::string> canBeTransparent;
    // A mapped TGA is judged by its palette bits and not by its 8-bit pixels. The plain text is
    // long enough for a TGA header, but its second byte, 'e' (101), is no valid map type.
    const Case cases[] = {
        {"JPEG", Text("\xFF\xD8\xFF\xE0"), "JPEG"},
        {"RGBA PNG", Png(6, {"IDAT"}), canBeTransparent},
        {"grey + alpha PNG", Png(4, {"IDAT"}), canBeTransparent},
        {"RGB PNG", Png(2, {"IDAT"}), "RGB PNG"},
        {"grey PNG", Png(0, {"tEXt", "IDAT"}), "greyscale PNG"},
        {"palette PNG", Png(3, {"PLTE", "IDAT"}), "palette PNG"},
        {"palette PNG with tRNS", Png(3, {"PLTE", "tRNS", "IDAT"}), canBeTransparent},
        {"RGB PNG with tRNS after a long text", Png(2, {"tEXt", "tRNS", "IDAT"}), canBeTransparent},
        {"PNG cut before its pixels", Png(2, {"tEXt"}), canBeTransparent},
        {"24-bit BMP", Bmp(24), "24-bit BMP"},
        {"8-bit BMP", Bmp(8), "8-bit BMP"},
        {"32-bit BMP", Bmp(32), canBeTransparent},
        {"24-bit TGA", Tga(0, 2, 0, 24), "24-bit TGA"},
        {"32-bit RLE TGA", Tga(0, 10, 0, 32), canBeTransparent},
        {"TGA with a 24-bit palette", Tga(1, 1, 24, 8), "24-bit TGA"},
        {"TGA with a 32-bit palette", Tga(1, 9, 32, 8), canBeTransparent},
        {"8-bit greyscale TGA", Tga(0, 3, 0, 8), "8-bit greyscale TGA"},
        {"16-bit greyscale TGA (grey + alpha)", Tga(0, 11, 0, 16), canBeTransparent},
        {"3-channel PSD", Psd(3), "3-channel PSD"},
        {"4-channel PSD", Psd(4), canBeTransparent},
        {"Radiance HDR", Text("#?RADIANCE\n"), "Radiance HDR"},
        {"GIF", Text("GIF89a"), canBeTransparent},
        {"text", Text("hello, this is not a picture"), canBeTransparent},
        {"empty", {}, canBeTransparent},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AssetToolPictureAlpha::OpaqueKind(c.file), c.opaqueKind);
    }
}

TEST(AssetToolPictureAlpha, PackingAPictureWithoutAlphaWarnsAndStillPacks)
{
    struct Case
    {
        const char* input;
        const char* warning; // "" for none
    };
    const Case cases[] = {
        {"ship.jpg", "no alpha channel (JPEG), so every pixel of "},
        {"ship.bmp", "no alpha channel (24-bit BMP), so every pixel of "},
        {"rgb.png", "no alpha channel (RGB PNG), so every pixel of "},
        {"ship.png", ""},
        {"ship.tga", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.input);
        ScratchFolder folder;
        const std::string input = folder.Path(c.input);
        // The RGB case needs ready-made bytes because SFML saves PNGs as RGBA, which is what the
        // silent ship.png case relies on.
        if (std::string(c.input) == "rgb.png")
            WriteFileBytes(input, kRgbPng);
        else
        {
            // What a paint program saves in each format from a sprite with a
            // transparent corner.
            sf::Image sprite;
            sprite.create(4, 3, sf::Color(200, 40, 40));
            // JPEG and BMP lose this corner as the sprite is saved, before the tool runs, so the
            // warning can rest only on the format and not on transparent pixels.
            sprite.setPixel(0, 0, sf::Color::Transparent);
            ASSERT_TRUE(sprite.saveToFile(input));
        }

        const std::string output = folder.Path("Ship.dat");
        const AssetToolRun run = AssetToolRun::Of({"convert", input, output});
        ASSERT_EQ(run.code, 0) << run.Describe();
        // Reading the result back shows that a picture was packed in spite of the warning.
        EXPECT_FALSE(Vexa::ReadPackedImage(output).getSize() == sf::Vector2u());
        if (*c.warning == '\0')
            EXPECT_EQ(run.err, "");
        else
        {
            EXPECT_TRUE(HasLineWith(run.err, {"zarkovia-asset: warning: ", input, c.warning, output, " is opaque"}))
                << run.err;
            EXPECT_EQ(LineCount(run.err), 1) << run.err;
        }
    }
}
