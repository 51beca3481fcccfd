#include "game/Enemy.hpp"

#include <SFML/Graphics/RenderTexture.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>

namespace {

// The first seed from 1 up whose first rand() draw gives a rock of `sides` corners.
unsigned SeedForSides(int sides)
{
    for (unsigned seed = 1;; ++seed) {
        std::srand(seed);
        if (std::rand() % 8 + 3 == sides)
            return seed;
    }
}

TEST(Enemy, DrawsCornersThenBlueGreenRedFromRand)
{
    for (unsigned seed : {1u, 7u, 42u, 2024u, 99991u}) {
        std::srand(seed);
        const int corners = std::rand() % 8 + 3;
        const int blue = std::rand() % 255 + 1;
        const int green = std::rand() % 255 + 1;
        const int red = std::rand() % 255 + 1;
        const int next = std::rand();

        std::srand(seed);
        const Enemy rock(123.0f, -100.0f);

        EXPECT_EQ(rock.GetSides(), corners) << "seed " << seed;
        EXPECT_EQ(rock.GetShape().getFillColor(), sf::Color(red, green, blue, 255)) << "seed " << seed;
        EXPECT_EQ(std::rand(), next) << "a rock takes exactly four draws, seed " << seed;
        EXPECT_EQ(rock.GetShape().getPosition(), sf::Vector2f(123.0f, -100.0f));
    }
}

TEST(Enemy, CornerCountFixesSizeSpeedDamageAndPoints)
{
    struct Case {
        int sides;
        float radius;
        float speed;
    };
    const Case cases[] = {{3, 15, 1}, {4, 20, 2}, {5, 25, 2}, {6, 30, 3},
                          {7, 35, 3}, {8, 40, 4}, {9, 45, 4}, {10, 50, 5}};
    for (const Case& c : cases) {
        std::srand(SeedForSides(c.sides));
        const Enemy rock(500.0f, 200.0f);

        ASSERT_EQ(rock.GetSides(), c.sides);
        EXPECT_EQ(rock.GetShape().getRadius(), c.radius) << c.sides << " corners";
        EXPECT_EQ(rock.GetShape().getPointCount(), static_cast<std::size_t>(c.sides));
        EXPECT_EQ(rock.GetSpeed(), c.speed) << c.sides << " corners";
        EXPECT_EQ(rock.GetDamage(), c.sides);
        EXPECT_EQ(rock.GetPoints(), c.sides);
        EXPECT_EQ(rock.GetShape().getOutlineThickness(), 0.0f);
        EXPECT_EQ(rock.GetShape().getTexture(), nullptr);
        // The first corner is at the top of the circle: the bounds start at y.
        EXPECT_EQ(rock.GetBounds().top, 200.0f) << c.sides << " corners";
    }
}

TEST(Enemy, EveryColourChannelLiesBetweenOneAndTwoFiftyFive)
{
    std::map<int, int> sidesSeen;
    for (unsigned seed = 1; seed <= 400; ++seed) {
        std::srand(seed);
        const Enemy rock(0.0f, 0.0f);
        const sf::Color colour = rock.GetShape().getFillColor();
        ASSERT_GE(colour.r, 1);
        ASSERT_GE(colour.g, 1);
        ASSERT_GE(colour.b, 1);
        ASSERT_EQ(colour.a, 255);
        ++sidesSeen[rock.GetSides()];
    }
    EXPECT_EQ(sidesSeen.size(), 8u);
    EXPECT_EQ(sidesSeen.begin()->first, 3);
    EXPECT_EQ(sidesSeen.rbegin()->first, 10);
}

TEST(Enemy, TriangleBoundsHugItsCornersNotItsCircle)
{
    std::srand(SeedForSides(3));
    const Enemy rock(100.0f, 50.0f);
    const sf::FloatRect bounds = rock.GetBounds();

    // Radius 15: about 1.73 radii wide, 1.5 radii high, from the circle's top.
    EXPECT_NEAR(bounds.left, 100.0f + 15.0f - 15.0f * std::sqrt(3.0f) / 2.0f, 1e-3);
    EXPECT_NEAR(bounds.width, 15.0f * std::sqrt(3.0f), 1e-3);
    EXPECT_FLOAT_EQ(bounds.top, 50.0f);
    EXPECT_NEAR(bounds.height, 22.5f, 1e-3);
}

TEST(Enemy, UpdateFallsStraightDownBySpeed)
{
    std::srand(SeedForSides(10));
    Enemy rock(700.0f, -100.0f);
    for (int step = 0; step < 236; ++step)
        rock.Update();
    EXPECT_EQ(rock.GetBounds().top, -100.0f + 5.0f * 236.0f);
    EXPECT_EQ(rock.GetShape().getPosition().x, 700.0f);
}

TEST(Enemy, RenderDrawsTheRockInItsColour)
{
    std::srand(SeedForSides(10));
    const Enemy rock(10.0f, 10.0f);
    sf::RenderTexture target;
    ASSERT_TRUE(target.create(120, 120));
    target.clear(sf::Color::Black);
    rock.Render(target);
    target.display();

    const sf::Image picture = target.getTexture().copyToImage();
    EXPECT_EQ(picture.getPixel(60, 60), rock.GetShape().getFillColor()) << "centre of the circle";
    EXPECT_EQ(picture.getPixel(2, 2), sf::Color::Black) << "outside the polygon";
}

} // namespace
