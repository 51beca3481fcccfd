#include "game/Bullet.hpp"

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Texture.hpp>

Bullet::Bullet(const sf::Texture& texture, float x, float y, float dx, float dy, float bulletSpeed)
    : direction(dx, dy)
    , speed(bulletSpeed)
{
    // A fresh sprite shows the whole texture at the size it has right now.
    sprite.setTexture(texture);
    sprite.setPosition(x, y);
    sprite.setScale(kScale, kScale);
}

void Bullet::Update()
{
    sprite.move(direction.x * speed, direction.y * speed);
}

sf::FloatRect Bullet::GetBounds() const
{
    return sprite.getGlobalBounds();
}

void Bullet::Render(sf::RenderTarget& target) const
{
    target.draw(sprite);
}

sf::Vector2f Bullet::GetPosition() const
{
    return sprite.getPosition();
}
