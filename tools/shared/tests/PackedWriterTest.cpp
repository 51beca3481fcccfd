/*
 * Checks the packed formats from both ends: against bytes spelled out by hand, and by reading
 * written files back through the game's own loader. The first catches a layout change that writer
 * and reader might share, the second any disagreement between them. A last case covers the error
 * path. Each write goes to a scratch folder made for that case.
 */
#include "PackedWriter.hpp"
#include "ScratchFolder.hpp"

#include "assets/PackedFiles.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

namespace {

// A file that can't be opened yields an empty vector, so a missing file shows up as a mismatch in
// the caller's comparison.
std::vector<unsigned char> ReadBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// A picture whose every pixel differs, with transparent and opaque corners.
sf::Image Pattern(unsigned width, unsigned height)
{
    sf::Image image;
    image.create(width, height);
    // The casts wrap modulo 256: at x = 7, y = 0 red is 259, stored as 3. Alpha is 255 where x + y
    // is odd and x * 5 elsewhere, so colour under full transparency, as at (0, 0), must survive
    // too.
    for (unsigned y = 0; y < height; ++y)
        for (unsigned x = 0; x < width; ++x)
            image.setPixel(x, y, sf::Color(static_cast<sf::Uint8>(x * 37 + y), static_cast<sf::Uint8>(y * 91 + x),
                                           static_cast<sf::Uint8>(x ^ y), static_cast<sf::Uint8>((x + y) % 2 ? 255 : x * 5)));
    return image;
}

} // namespace

TEST(PackedWriter, OneRedPixelIsTheTwelveBytesOfTheFormat)
{
    ScratchFolder folder;
    sf::Image red;
    red.create(1, 1, sf::Color(255, 0, 0, 255));
    std::string error;
    ASSERT_TRUE(PackedWriter::WriteImage(folder.Path("red.dat"), red, error)) << error;
    // Width 1 and height 1 as four bytes each, then the pixel in RGBA order.
    const std::vector<unsigned char> expected = {1, 0, 0, 0, 1, 0, 0, 0, 0xFF, 0, 0, 0xFF};
    EXPECT_EQ(ReadBytes(folder.Path("red.dat")), expected);
}

TEST(PackedWriter, ImagesReadBackUnchangedByTheGame)
{
    // The uneven sizes expose swapped width and height, and 257 needs a second byte in the width
    // field.
    const sf::Vector2u sizes[] = {{1, 1}, {3, 2}, {2, 5}, {257, 1}, {200, 200}};
    for (const auto size : sizes)
    {
        SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
        ScratchFolder folder;
        const sf::Image image = Pattern(size.x, size.y);
        std::string error;
        ASSERT_TRUE(PackedWriter::WriteImage(folder.Path("p.dat"), image, error)) << error;

        EXPECT_EQ(ReadBytes(folder.Path("p.dat")).size(), 8u + size.x * size.y * 4u);
        const sf::Image back = Vexa::ReadPackedImage(folder.Path("p.dat"));
        ASSERT_EQ(back.getSize(), size);
        for (unsigned y = 0; y < size.y; ++y)
            for (unsigned x = 0; x < size.x; ++x)
                ASSERT_EQ(back.getPixel(x, y), image.getPixel(x, y)) << "at " << x << "," << y;
    }
}

TEST(PackedWriter, SoundsReadBackUnchangedByTheGame)
{
    struct Case
    {
        unsigned rate;
        unsigned channels;
        std::vector<sf::Int16> samples;
    };
    // Both 16-bit extremes are included, and 256 and -256 have a zero low byte, so swapped bytes
    // would change them. The stereo case holds three frames, six samples in all.
    const Case cases[] = {
        {44100, 1, {0, 1, -1, 32767, -32768, 256, -256}},
        {22050, 2, {100, -100, 32767, -32768, 0, 7}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.channels) + " channel(s)");
        ScratchFolder folder;
        std::string error;
        ASSERT_TRUE(PackedWriter::WriteSound(folder.Path("s.dat"), c.samples, c.rate, c.channels, error)) << error;

        const sf::SoundBuffer back = Vexa::ReadPackedSound(folder.Path("s.dat"));
        EXPECT_EQ(back.getSampleRate(), c.rate);
        EXPECT_EQ(back.getChannelCount(), c.channels);
        ASSERT_EQ(back.getSampleCount(), c.samples.size());
        EXPECT_EQ(std::vector<sf::Int16>(back.getSamples(), back.getSamples() + back.getSampleCount()), c.samples);
    }
}

TEST(PackedWriter, UnwritablePathFailsNamingTheFile)
{
    ScratchFolder folder;
    sf::Image image;
    image.create(1, 1);
    std::string error;
    // Opening a file for writing doesn't create its parent folder, so the write fails at the open.
    const std::string path = folder.Path("missing-folder/x.dat");
    EXPECT_FALSE(PackedWriter::WriteImage(path, image, error));
    EXPECT_NE(error.find(path), std::string::npos) << error;
}
