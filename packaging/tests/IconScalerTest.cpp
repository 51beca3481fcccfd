/*
 * Checks the scaler against results worked out by hand: flat colour, exact area means, alpha
 * handling, centring and empty input. The last test runs the real ship picture through it and
 * compares coverage instead of single pixels. Filled builds plain inputs, Coverage measures how
 * much opacity a picture holds, and ExpectColour compares channel by channel so that a failure
 * shows which one is off.
 */
#include "IconScaler.hpp"
#include "assets/PackedFiles.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace {

sf::Image Filled(unsigned int width, unsigned int height, sf::Color colour)
{
    sf::Image image;
    image.create(width, height, colour);
    return image;
}

// Alpha summed over the picture, in units of fully opaque pixels.
double Coverage(const sf::Image& image)
{
    double sum = 0.0;
    for (unsigned int y = 0; y < image.getSize().y; ++y)
        for (unsigned int x = 0; x < image.getSize().x; ++x)
            sum += image.getPixel(x, y).a / 255.0;
    return sum;
}

// With the default tolerance of 0 the channels must match exactly.
void ExpectColour(sf::Color expected, sf::Color actual, int tolerance = 0)
{
    EXPECT_NEAR(expected.r, actual.r, tolerance);
    EXPECT_NEAR(expected.g, actual.g, tolerance);
    EXPECT_NEAR(expected.b, actual.b, tolerance);
    EXPECT_NEAR(expected.a, actual.a, tolerance);
}

} // namespace

// The partly transparent colour also goes through premultiplying and back, and must return
// unchanged. The sizes cover both directions from 200: four shrink and 256 enlarges.
TEST(IconScaler, FlatColourStaysFlatAtEveryIconSize)
{
    const sf::Color orange(250, 120, 10, 200);
    const IconScaler scaler(Filled(200, 200, orange));
    for (unsigned int size : {32u, 48u, 64u, 128u, 256u}) {
        SCOPED_TRACE(size);
        const sf::Image icon = scaler.Render(size);
        ASSERT_EQ(sf::Vector2u(size, size), icon.getSize());
        // Uneven steps sample a grid across the icon instead of comparing every pixel.
        for (unsigned int y = 0; y < size; y += 7)
            for (unsigned int x = 0; x < size; x += 5)
                ExpectColour(orange, icon.getPixel(x, y));
    }
}

// Each row: source pixels of one row, destination width, expected red values.
struct ResampleCase
{
    std::vector<sf::Uint8> source;
    unsigned int width;
    std::vector<sf::Uint8> expected;
};

// The expected values follow from the overlaps. For 2 to 3 each cell is 2/3 of a source pixel
// wide, so the middle one spans 0.67 to 1.33 and takes half of 0 and half of 240, giving 120.
TEST(IconScaler, EveryPixelIsTheMeanOfTheAreaItCovers)
{
    const std::vector<ResampleCase> cases = {
        {{0, 255}, 1, {128}},                 // halves of one pixel
        {{0, 255, 0}, 2, {85, 85}},           // 1.5 pixels each: 1 + 0.5
        {{255, 0, 0, 0}, 2, {128, 0}},        // whole pairs
        {{30, 90, 150, 210}, 1, {120}},       // everything into one
        {{0, 255}, 4, {0, 0, 255, 255}},      // twice the size: no blending inside a pixel
        {{0, 240}, 3, {0, 120, 240}},         // the middle pixel straddles the border
    };
    for (const ResampleCase& c : cases) {
        sf::Image source;
        // One row in and one row out leaves the vertical pass a single weight of 1, so only the
        // horizontal averaging is under test. The pixels are opaque, so alpha does not alter the
        // reds.
        source.create(static_cast<unsigned int>(c.source.size()), 1);
        for (unsigned int x = 0; x < c.source.size(); ++x)
            source.setPixel(x, 0, sf::Color(c.source[x], 0, 0));
        const sf::Image result = IconScaler::Resample(source, c.width, 1);
        ASSERT_EQ(sf::Vector2u(c.width, 1u), result.getSize());
        for (unsigned int x = 0; x < c.width; ++x)
            EXPECT_EQ(int{c.expected[x]}, int{result.getPixel(x, 0).r}) << "case of width " << c.source.size() << " -> "
                                                              << c.width << ", pixel " << x;
    }
}

TEST(IconScaler, TransparentNeighboursDoNotDarkenTheOutline)
{
    // An opaque white pixel beside a transparent black one: half covered, still white.
    sf::Image source;
    source.create(2, 2, sf::Color::Transparent);
    source.setPixel(0, 0, sf::Color::White);
    source.setPixel(0, 1, sf::Color::White);
    // The premultiplied mean is 127.5 in all four channels. Dividing by alpha restores 255 for the
    // colours, while alpha itself rounds to 128; averaging plain colours would have given grey.
    ExpectColour(sf::Color(255, 255, 255, 128), IconScaler::Resample(source, 1, 1).getPixel(0, 0));
}

TEST(IconScaler, AThinLineSurvivesShrinking)
{
    // One opaque column of 200: nearest-neighbour would keep it whole or lose it;
    // the area average spreads it as a faint column of the same total coverage.
    sf::Image source;
    source.create(200, 200, sf::Color::Transparent);
    for (unsigned int y = 0; y < 200; ++y)
        source.setPixel(101, y, sf::Color(40, 200, 90));
    const sf::Image icon = IconScaler(source).Render(32);
    // Coverage counts pixels, so the source's 200 is scaled by the ratio of the areas to 5.12
    // before comparing. The tolerance absorbs the rounding of alpha in each of the 32 rows.
    EXPECT_NEAR(Coverage(source) * 32.0 * 32.0 / (200.0 * 200.0), Coverage(icon), 0.5);
    // Each icon pixel covers 6.25 source columns, so pixel 16 spans 100 to 106.25 and holds all of
    // column 101. Its alpha is 255 / 6.25 = 40.8.
    const sf::Color middle = icon.getPixel(16, 16);
    EXPECT_NEAR(255.0 * 32.0 / 200.0, middle.a, 1.0);
    // Alpha was checked just above, so passing its own value back leaves only the colour to
    // compare.
    ExpectColour(sf::Color(40, 200, 90, middle.a), middle, 1);
}

TEST(IconScaler, AWidePictureIsCentredOnATransparentSquare)
{
    const sf::Image squared = IconScaler::Squared(Filled(4, 2, sf::Color::Red));
    ASSERT_EQ(sf::Vector2u(4u, 4u), squared.getSize());
    for (unsigned int x = 0; x < 4; ++x) {
        EXPECT_EQ(sf::Color::Transparent, squared.getPixel(x, 0));
        EXPECT_EQ(sf::Color::Red, squared.getPixel(x, 1));
        EXPECT_EQ(sf::Color::Red, squared.getPixel(x, 2));
        EXPECT_EQ(sf::Color::Transparent, squared.getPixel(x, 3));
    }
    // The same margins on the other axis: a width of 1 in a side of 3 leaves one empty column on
    // the left and one on the right.
    const sf::Image tall = IconScaler::Squared(Filled(1, 3, sf::Color::Blue));
    ASSERT_EQ(sf::Vector2u(3u, 3u), tall.getSize());
    EXPECT_EQ(sf::Color::Blue, tall.getPixel(1, 0));
    EXPECT_EQ(sf::Color::Transparent, tall.getPixel(0, 2));
}

TEST(IconScaler, AnEmptyPictureGivesAnEmptyIcon)
{
    EXPECT_EQ(sf::Vector2u(0u, 0u), IconScaler(sf::Image()).Render(32).getSize());
    // A single zero side is enough to give an empty result, even from a picture with pixels.
    EXPECT_EQ(sf::Vector2u(0u, 0u), IconScaler::Resample(Filled(2, 2, sf::Color::Red), 0, 5).getSize());
}

TEST(IconScaler, TheShipIconKeepsTheShipsShape)
{
    // Run where the build's Resources/ is.
    const sf::Image ship = Vexa::ReadPackedImage("Resources/res/Ship.dat");
    // Stops here on an empty picture, since the loop below would otherwise divide by a side of
    // zero.
    ASSERT_GT(ship.getSize().x, 0u) << "no Resources/res/Ship.dat in " << std::filesystem::current_path();
    const IconScaler scaler(ship);
    const sf::Image square = IconScaler::Squared(ship);
    const double side = square.getSize().x;
    for (unsigned int size : {32u, 48u, 64u, 128u, 256u}) {
        SCOPED_TRACE(size);
        const sf::Image icon = scaler.Render(size);
        // Compares mean opacity per pixel, which area averaging preserves at any size. Rounding
        // alpha to a byte shifts it by at most about 0.002, well inside the tolerance.
        EXPECT_NEAR(Coverage(square) / (side * side), Coverage(icon) / (size * size), 0.01);
    }
}
