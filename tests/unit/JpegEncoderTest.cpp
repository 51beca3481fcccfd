#include "game/JpegEncoder.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using Vexa::JpegEncoder;

namespace {

TEST(JpegEncoder, WritesAWholeJpegThatReadsBackAsThePicture)
{
    // Flat quarters of four colours on a size that is no multiple of 8, so
    // the blocks past the right and bottom edges are filled in too.
    struct Quarter {
        unsigned x;
        unsigned y;
        sf::Color colour;
    };
    const Quarter quarters[] = {
        {0, 0, sf::Color(255, 0, 0)},
        {1, 0, sf::Color(0, 200, 60)},
        {0, 1, sf::Color(20, 40, 230)},
        {1, 1, sf::Color(250, 250, 250)},
    };
    const sf::Vector2u size(77, 45);
    sf::Image picture;
    picture.create(size.x, size.y);
    for (unsigned y = 0; y < size.y; ++y)
        for (unsigned x = 0; x < size.x; ++x)
            picture.setPixel(x, y, quarters[(y < 24 ? 0 : 2) + (x < 40 ? 0 : 1)].colour);

    const std::string bytes = JpegEncoder::Encode(picture);
    ASSERT_GT(bytes.size(), 4u);
    EXPECT_EQ(bytes.substr(0, 2), "\xFF\xD8");
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\xFF\xD9");

    sf::Image read;
    ASSERT_TRUE(read.loadFromMemory(bytes.data(), bytes.size()));
    ASSERT_EQ(read.getSize(), size);
    for (const Quarter& quarter : quarters) {
        // The middle of each quarter, away from the edges JPEG blurs.
        const sf::Color got = read.getPixel(quarter.x == 0 ? 16 : 60, quarter.y == 0 ? 10 : 36);
        EXPECT_LE(std::abs(got.r - quarter.colour.r), 6) << quarter.x << "," << quarter.y;
        EXPECT_LE(std::abs(got.g - quarter.colour.g), 6) << quarter.x << "," << quarter.y;
        EXPECT_LE(std::abs(got.b - quarter.colour.b), 6) << quarter.x << "," << quarter.y;
    }
    EXPECT_EQ(read.getPixel(76, 44).r, quarters[3].colour.r) << "the last pixel, in a block of its own";
}

TEST(JpegEncoder, APictureOfNoSizeGivesNoBytes)
{
    EXPECT_TRUE(JpegEncoder::Encode(sf::Image()).empty());
}

} // namespace
