#pragma once

#include <SFML/Graphics/CircleShape.hpp>
#include <SFML/Graphics/Rect.hpp>

namespace sf {
class RenderTarget;
}

// A falling rock: a regular polygon of 3 to 10 corners in a random colour. Its
// corner count fixes its size, fall speed, the damage it does and its points.
class Enemy {
public:
    static constexpr int kMinSides = 3;
    static constexpr int kSideVariety = 8;
    static constexpr float kRadiusPerSide = 5.0f;

    // A random rock (three more rand() draws for its colour) whose enclosing
    // square has its top-left corner at (x, y).
    Enemy(float x, float y);
    virtual ~Enemy() = default;

    // Falls by its speed.
    void Update();
    sf::FloatRect GetBounds() const;
    void Render(sf::RenderTarget& target) const;

    int GetDamage() const;
    int GetPoints() const;
    int GetSides() const;
    float GetSpeed() const;
    const sf::CircleShape& GetShape() const;

private:
    int sides;
    sf::CircleShape shape;
    float speed;
    int damage;
    int points;
};
