#include "AssetGenerator.hpp"
#include "ButtonPainter.hpp"
#include "BulletPainter.hpp"
#include "Canvas.hpp"
#include "ScratchFolder.hpp"
#include "ShipPainter.hpp"

#include <gtest/gtest.h>

#include <fstream>

TEST(Canvas, SupersampledEdgeCoversHalfAPixel)
{
    // A square covering exactly the left half of pixel (0, 0): averaging the
    // sub-pixels must give half coverage, which is what smooths every edge.
    Canvas canvas(2, 1, 4);
    canvas.FillPolygon({{0.0f, 0.0f}, {0.5f, 0.0f}, {0.5f, 1.0f}, {0.0f, 1.0f}},
                       [](float, float) { return Rgba{1.0f, 1.0f, 1.0f, 1.0f}; });
    const sf::Image image = canvas.ToImage();
    EXPECT_NEAR(image.getPixel(0, 0).a, 128, 1);
    EXPECT_EQ(image.getPixel(1, 0).a, 0);
}

TEST(Canvas, GlowOnATransparentGroundKeepsItsColour)
{
    Canvas canvas(1, 1);
    canvas.AddGlow(0, 0, {1.0f, 0.5f, 0.0f, 0.5f});
    const sf::Color pixel = canvas.ToImage().getPixel(0, 0);
    EXPECT_NEAR(pixel.r, 255, 1);
    EXPECT_NEAR(pixel.g, 128, 1);
    EXPECT_NEAR(pixel.b, 0, 1);
    EXPECT_NEAR(pixel.a, 128, 1);
}

TEST(Sprites, HaveTheirSizesAndTransparentCorners)
{
    struct Case
    {
        const char* name;
        sf::Image image;
        sf::Vector2u size;
    };
    const Case cases[] = {
        {"ship", ShipPainter().Paint(), {200, 200}},
        {"bullet", BulletPainter().Paint(), {100, 300}},
        {"play button", ButtonPainter(ButtonPainter::Symbol::Play, 152).Paint(), {152, 152}},
        {"home button", ButtonPainter(ButtonPainter::Symbol::Home, 92).Paint(), {92, 92}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(c.image.getSize(), c.size);
        // The sprites are drawn over the backdrop, so their corners must not cover it.
        const sf::Vector2u last = c.size - sf::Vector2u(1, 1);
        EXPECT_EQ(c.image.getPixel(0, 0).a, 0);
        EXPECT_EQ(c.image.getPixel(last.x, 0).a, 0);
        EXPECT_EQ(c.image.getPixel(0, last.y).a, 0);
        EXPECT_EQ(c.image.getPixel(last.x, last.y).a, 0);
        // ...and their middle must show something.
        EXPECT_GT(c.image.getPixel(c.size.x / 2, c.size.y / 2).a, 200);
    }
}

TEST(AssetGenerator, UnwritableFolderFailsNamingIt)
{
    ScratchFolder folder;
    // A plain file where the Resources folder should be.
    std::ofstream(folder.Path("Resources")) << "not a folder";
    std::string error;
    AssetGenerator generator(folder.Path("Resources"), {}, "Bullet.dat");
    EXPECT_FALSE(generator.Run(error));
    EXPECT_NE(error.find(folder.Path("Resources")), std::string::npos) << error;
}
