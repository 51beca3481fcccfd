#pragma once

#include "game/PlayerMod.hpp"

#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/System/Vector2.hpp>

#include <cstdint>

namespace sf {
class RenderTarget;
}

// The ship the player steers: its picture, place and four statistics, which
// come from the ship modifier file when the ship is built. It reads no input;
// the game screen drives it every step.
class Player {
public:
    static constexpr const char* kImageFile = "Resources/res/Ship.dat";
    static constexpr float kStartX = 850.0f;
    static constexpr float kStartY = 540.0f;
    static constexpr float kScale = 0.6f;
    // How far the shot timer rises per step.
    static constexpr float kAttackTick = 0.5f;

    // The health or boost energy a ship starts with, and keeps as its
    // maximum, when the modifier file gives `fromModifier`: a negative value
    // starts at 0, as for 0 (no health is game over at once, no energy no boost).
    static std::int32_t StartingLevel(std::int32_t fromModifier);

    // Reads the modifier file and "Resources/res/Ship.dat". A missing picture
    // writes one error line to standard output; the ship then draws nothing
    // and has zero-size bounds at its position.
    Player();
    virtual ~Player() = default;
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    // Moves by (dx, dy) times the ship's speed.
    void Move(float dx, float dy);
    // Moves by (dx, dy) in pixels, or times the speed when scaled is true.
    void MoveBy(float dx, float dy, bool scaled);
    // The top-left corner of the ship.
    void SetPosition(float x, float y);
    sf::Vector2f GetPosition() const;
    sf::FloatRect GetBounds() const;
    void Render(sf::RenderTarget& target) const;

    // True, and the shot timer restarts, once the timer has reached the cooldown.
    bool CanAttack();
    // Whether CanAttack would say yes now; changes nothing.
    bool IsAttackReady() const;
    // One step of the shot timer.
    void UpdateAttack();

    std::int32_t GetHealth() const;
    std::int32_t GetMaxHealth() const;
    // Health never goes below 0.
    void LoseHealth(std::int32_t amount);
    std::int32_t GetEnergy() const;
    std::int32_t GetMaxEnergy() const;
    // Energy never goes below 0.
    void UseEnergy(std::int32_t amount);
    // Energy never goes above its value at creation.
    void GainEnergy(std::int32_t amount);

    // The centre of the ship's bounds; the light follows it.
    sf::Vector2f GetFocusPoint() const;

private:
    void InitTexture();

    sf::Sprite sprite;
    sf::Texture texture;
    float speed;
    float attackCooldown;
    float attackCooldownMax;
    std::int32_t health;
    std::int32_t maxHealth;
    std::int32_t energy;
    std::int32_t maxEnergy;
    Vexa::PlayerMod mod;
};
