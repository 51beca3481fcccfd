#pragma once

#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/System/Vector2.hpp>

namespace sf {
class RenderTarget;
class Texture;
}

// A shot flying in a straight line at a constant speed. It shows a texture it
// does not own: the game screen keeps that texture for longer than any bullet.
class Bullet {
public:
    static constexpr float kScale = 0.1f;

    // Top-left corner at (x, y); flies `speed` pixels per step along (dx, dy).
    Bullet(const sf::Texture& texture, float x, float y, float dx, float dy, float speed);
    virtual ~Bullet() = default;

    void Update();
    sf::FloatRect GetBounds() const;
    void Render(sf::RenderTarget& target) const;

    sf::Vector2f GetPosition() const;

private:
    sf::Sprite sprite;
    sf::Vector2f direction;
    float speed;
};
