#include "game/Bullet.hpp"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <gtest/gtest.h>

namespace {

// A plain bullet picture of the given size; bullets are drawn at a tenth of it.
sf::Texture Picture(unsigned width, unsigned height, sf::Color colour = sf::Color::Yellow)
{
    sf::Image image;
    image.create(width, height, colour);
    sf::Texture texture;
    texture.loadFromImage(image);
    return texture;
}

TEST(Bullet, ShowsItsTextureAtATenthFromItsTopLeftCorner)
{
    const sf::Texture texture = Picture(100, 240);
    const Bullet bullet(texture, 905.5f, 540.0f, 0.0f, -1.0f, 14.0f);

    const sf::FloatRect bounds = bullet.GetBounds();
    EXPECT_FLOAT_EQ(bounds.left, 905.5f);
    EXPECT_FLOAT_EQ(bounds.top, 540.0f);
    EXPECT_FLOAT_EQ(bounds.width, 10.0f);
    EXPECT_FLOAT_EQ(bounds.height, 24.0f);
}

TEST(Bullet, UpdateMovesBySpeedAlongItsDirection)
{
    const sf::Texture texture = Picture(100, 100);
    struct Case {
        float dx, dy, speed;
        sf::Vector2f after;
    };
    const Case cases[] = {
        {0.0f, -1.0f, 14.0f, {200.0f, 286.0f}}, // the ship's shot
        {1.0f, 0.0f, 3.0f, {203.0f, 300.0f}},
        {0.5f, 0.5f, 4.0f, {202.0f, 302.0f}},
        {0.0f, -1.0f, 0.0f, {200.0f, 300.0f}},
    };
    for (const Case& c : cases) {
        Bullet bullet(texture, 200.0f, 300.0f, c.dx, c.dy, c.speed);
        bullet.Update();
        EXPECT_EQ(bullet.GetPosition(), c.after) << c.dx << "," << c.dy << " x " << c.speed;
    }
}

TEST(Bullet, WithoutAPictureItHasNoSizeAtItsPosition)
{
    const sf::Texture empty;
    Bullet bullet(empty, 50.0f, 60.0f, 0.0f, -1.0f, 14.0f);
    bullet.Update();

    const sf::FloatRect bounds = bullet.GetBounds();
    EXPECT_EQ(bounds, sf::FloatRect(50.0f, 46.0f, 0.0f, 0.0f));
}

TEST(Bullet, RenderDrawsTheScaledPicture)
{
    const sf::Texture texture = Picture(100, 200, sf::Color::Yellow);
    const Bullet bullet(texture, 20.0f, 10.0f, 0.0f, -1.0f, 14.0f);
    sf::RenderTexture target;
    ASSERT_TRUE(target.create(64, 64));
    target.clear(sf::Color::Black);
    bullet.Render(target);
    target.display();

    const sf::Image picture = target.getTexture().copyToImage();
    EXPECT_EQ(picture.getPixel(25, 20), sf::Color::Yellow);
    EXPECT_EQ(picture.getPixel(31, 20), sf::Color::Black) << "right of the 10-pixel-wide bullet";
    EXPECT_EQ(picture.getPixel(25, 31), sf::Color::Black) << "below the 20-pixel-high bullet";
}

} // namespace
