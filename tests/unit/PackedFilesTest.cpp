#include "TempDir.hpp"

#include "assets/PackedFiles.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>

using Vexa::ReadPackedImage;
using Vexa::ReadPackedSound;

namespace {

using Bytes = std::vector<unsigned char>;

Bytes Le32(std::uint32_t value)
{
    return {static_cast<unsigned char>(value), static_cast<unsigned char>(value >> 8),
            static_cast<unsigned char>(value >> 16), static_cast<unsigned char>(value >> 24)};
}

Bytes Concat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

struct ImageCase {
    const char* name;
    Bytes bytes;
    unsigned width;
    unsigned height;
    // Expected pixels, row by row; checked only for non-empty images.
    std::vector<sf::Color> pixels;
};

TEST(PackedImage, ReadsTheFileAsTheHeaderDescribes)
{
    const sf::Color red(255, 0, 0, 255);
    const sf::Color clear(0, 0, 0, 0);
    const ImageCase cases[] = {
        {"one opaque red pixel", {1, 0, 0, 0, 1, 0, 0, 0, 0xFF, 0, 0, 0xFF}, 1, 1, {red}},
        {"short pixel block leaves transparent black", Concat({Le32(2), Le32(1), {0xFF, 0, 0, 0xFF}}), 2, 1,
         {red, clear}},
        {"bytes after the pixels are ignored", Concat({Le32(1), Le32(1), {0xFF, 0, 0, 0xFF, 9, 9, 9}}), 1, 1, {red}},
        {"pixels in row order", Concat({Le32(1), Le32(2), {1, 2, 3, 4, 5, 6, 7, 8}}), 1, 2,
         {sf::Color(1, 2, 3, 4), sf::Color(5, 6, 7, 8)}},
        {"header only", Concat({Le32(2), Le32(2)}), 2, 2, {clear, clear, clear, clear}},
        {"zero width", Concat({Le32(0), Le32(5), {1, 2, 3, 4}}), 0, 0, {}},
        {"zero height", Concat({Le32(5), Le32(0)}), 0, 0, {}},
        {"file shorter than the header", {3, 0, 0}, 0, 0, {}},
        {"empty file", {}, 0, 0, {}},
        {"pixel block beyond 32 bits", Concat({Le32(0xFFFFFFFF), Le32(0xFFFFFFFF)}), 0, 0, {}},
        {"side larger than any texture", Concat({Le32(Vexa::kMaxPackedImageSide + 1), Le32(1)}), 0, 0, {}},
        {"longest side at its limit", Concat({Le32(Vexa::kMaxPackedImageSide), Le32(1), {0xFF, 0, 0, 0xFF}}),
         Vexa::kMaxPackedImageSide, 1, {}},
        {"pixel count at its limit", Concat({Le32(4096), Le32(4096), {0xFF, 0, 0, 0xFF}}), 4096, 4096, {}},
        {"pixel count one row over its limit", Concat({Le32(4096), Le32(4097), {0xFF, 0, 0, 0xFF}}), 0, 0, {}},
        {"sides within limits, pixel count over it", Concat({Le32(16384), Le32(16384)}), 0, 0, {}},
    };

    TempDir dir;
    for (const ImageCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = dir.Write("image.dat", c.bytes);
        std::istringstream stream(std::string(c.bytes.begin(), c.bytes.end()));
        for (const sf::Image& image : {ReadPackedImage(file), ReadPackedImage(stream)}) {
            ASSERT_EQ(image.getSize(), sf::Vector2u(c.width, c.height));
            if (c.pixels.empty())
                continue;
            for (unsigned y = 0; y < c.height; ++y)
                for (unsigned x = 0; x < c.width; ++x)
                    EXPECT_EQ(image.getPixel(x, y), c.pixels[y * c.width + x]) << "pixel " << x << "," << y;
        }
    }
}

TEST(PackedImage, LargeImagesKeepTheirPixelsAndClearTheRest)
{
    TempDir dir;
    const sf::Image wide = ReadPackedImage(
        dir.Write("wide.dat", Concat({Le32(Vexa::kMaxPackedImageSide), Le32(1), {0xFF, 0, 0, 0xFF}})));
    EXPECT_EQ(wide.getPixel(0, 0), sf::Color::Red);
    EXPECT_EQ(wide.getPixel(Vexa::kMaxPackedImageSide - 1, 0), sf::Color::Transparent);

    const sf::Image square = ReadPackedImage(dir.Write("square.dat", Concat({Le32(4096), Le32(4096), {1, 2, 3, 4}})));
    EXPECT_EQ(square.getPixel(0, 0), sf::Color(1, 2, 3, 4));
    EXPECT_EQ(square.getPixel(4095, 4095), sf::Color::Transparent);
}

TEST(PackedImage, MissingFileGivesEmptyImage)
{
    TempDir dir;
    EXPECT_EQ(ReadPackedImage(dir.Path("nothing.dat")).getSize(), sf::Vector2u(0, 0));
}

struct SoundCase {
    const char* name;
    Bytes bytes;
    std::size_t samples;
    unsigned channels;
    unsigned rate;
};

TEST(PackedSound, SampleCountFollowsTheFileSize)
{
    const SoundCase cases[] = {
        {"mono, odd trailing byte ignored", Concat({Le32(44100), Le32(1), {1, 0, 2, 0, 3, 0, 7}}), 3, 1, 44100},
        {"stereo", Concat({Le32(22050), Le32(2), {1, 0, 0xFF, 0xFF, 2, 0, 0xFE, 0xFF}}), 4, 2, 22050},
        {"no samples", Concat({Le32(44100), Le32(1)}), 0, 0, 0},
        {"zero channels", Concat({Le32(44100), Le32(0), {1, 0}}), 0, 0, 0},
        {"zero rate", Concat({Le32(0), Le32(1), {1, 0}}), 0, 0, 0},
        {"a channel count no device plays", Concat({Le32(44100), Le32(0xFFFFFFFF), {1, 0, 2, 0}}), 0, 0, 0},
        {"a rate beyond what OpenAL takes", Concat({Le32(0xFFFFFFFF), Le32(2), {1, 0, 2, 0}}), 0, 0, 0},
        {"shorter than the header", {0x44, 0xAC, 0, 0, 1}, 0, 0, 0},
        {"empty file", {}, 0, 0, 0},
    };

    TempDir dir;
    for (const SoundCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = dir.Write("sound.dat", c.bytes);
        std::istringstream stream(std::string(c.bytes.begin(), c.bytes.end()));
        for (const sf::SoundBuffer& buffer : {ReadPackedSound(file), ReadPackedSound(stream)}) {
            EXPECT_EQ(buffer.getSampleCount(), c.samples);
            if (c.samples > 0) {
                EXPECT_EQ(buffer.getChannelCount(), c.channels);
                EXPECT_EQ(buffer.getSampleRate(), c.rate);
            }
        }
    }
}

TEST(PackedSound, SamplesAreSignedLittleEndian)
{
    TempDir dir;
    const sf::SoundBuffer buffer =
        ReadPackedSound(dir.Write("sound.dat", Concat({Le32(8000), Le32(1), {0x34, 0x12, 0xFF, 0xFF}})));
    ASSERT_EQ(buffer.getSampleCount(), 2u);
    EXPECT_EQ(buffer.getSamples()[0], 0x1234);
    EXPECT_EQ(buffer.getSamples()[1], -1);
}

TEST(PackedSound, MissingFileGivesEmptyBuffer)
{
    TempDir dir;
    EXPECT_EQ(ReadPackedSound(dir.Path("nothing.dat")).getSampleCount(), 0u);
}

} // namespace
