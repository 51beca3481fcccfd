/*
 * Builds a rock whose size, speed, damage and score follow from one random corner count; after
 * construction only Update changes it, by moving it down.
 */
#include "game/Enemy.hpp"

#include <SFML/Graphics/RenderTarget.hpp>

#include <cstdlib>

namespace {

// One colour channel from one rand() draw: 1 to 255, never 0.
sf::Uint8 RandomChannel()
{
    return static_cast<sf::Uint8>(std::rand() % 255 + 1);
}

} // namespace

Enemy::Enemy(float x, float y)
    : sides(0)
    , shape(0.0f, 30)
    , speed(0.0f)
    , damage(0)
    , points(0)
{
    // The remainder is 0 to 7, so the count runs from 3 to 10: a draw of 13 gives 13 % 8 + 3 = 8.
    sides = std::rand() % kSideVariety + kMinSides;
    // The halving is done in integers before the cast: 7 corners fall at 3.0, not 3.5, and a
    // triangle at 1.0.
    speed = static_cast<float>(sides / 2);
    damage = sides;
    points = sides;

    shape.setRadius(kRadiusPerSide * static_cast<float>(sides));
    shape.setPointCount(static_cast<std::size_t>(sides));

    // The draws go blue, green, red: the order decides which colour a seed gives.
    const sf::Uint8 blue = RandomChannel();
    const sf::Uint8 green = RandomChannel();
    const sf::Uint8 red = RandomChannel();
    shape.setFillColor(sf::Color(red, green, blue, 255));

    shape.setPosition(x, y);
}

void Enemy::Update()
{
    shape.move(0.0f, speed);
}

sf::FloatRect Enemy::GetBounds() const
{
    return shape.getGlobalBounds();
}

void Enemy::Render(sf::RenderTarget& target) const
{
    target.draw(shape);
}

int Enemy::GetDamage() const
{
    return damage;
}

int Enemy::GetPoints() const
{
    return points;
}

int Enemy::GetSides() const
{
    return sides;
}

float Enemy::GetSpeed() const
{
    return speed;
}

const sf::CircleShape& Enemy::GetShape() const
{
    return shape;
}
