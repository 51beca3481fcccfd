#include "game/Player.hpp"

#include "assets/PackedFiles.hpp"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTarget.hpp>

#include <algorithm>
#include <iostream>
#include <limits>

namespace {

// value + change, kept within [low, high]; summed in 64 bits so statistics
// from an edited modifier file near the int32 limits cannot overflow.
std::int32_t ClampedSum(std::int32_t value, std::int64_t change, std::int32_t low, std::int32_t high)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value + change, low, std::max(low, high)));
}

} // namespace

Player::Player()
    : speed(0.0f)
    , attackCooldown(0.0f)
    , attackCooldownMax(0.0f)
    , health(0)
    , maxHealth(0)
    , energy(0)
    , maxEnergy(0)
{
    Vexa::Mods& modifier = mod;
    modifier.SetEnabled(true);
    modifier.Load();

    speed = mod.GetSpeed();
    attackCooldown = attackCooldownMax = mod.GetAttackCooldown();
    health = maxHealth = StartingLevel(mod.GetHealth());
    energy = maxEnergy = StartingLevel(mod.GetEnergy());

    InitTexture();
    sprite.setTexture(texture);
    sprite.setPosition(kStartX, kStartY);
    sprite.setScale(kScale, kScale);
}

std::int32_t Player::StartingLevel(std::int32_t fromModifier)
{
    // The game tells a live ship by health not being 0 and boosts while
    // energy is not 0, so a ship below empty would play on unseen after
    // "Game Over!" or boost on energy it does not have.
    return std::max<std::int32_t>(fromModifier, 0);
}

void Player::InitTexture()
{
    const sf::Image image = Vexa::ReadPackedImage(kImageFile);
    if (!texture.loadFromImage(image))
        std::cout << "ERROR::PLAYER::INITTEXTRUE::Could not load texture file." << std::endl;
}

void Player::Move(float dx, float dy)
{
    sprite.move(dx * speed, dy * speed);
}

void Player::MoveBy(float dx, float dy, bool scaled)
{
    if (scaled)
        Move(dx, dy);
    else
        sprite.move(dx, dy);
}

void Player::SetPosition(float x, float y)
{
    sprite.setPosition(x, y);
}

sf::Vector2f Player::GetPosition() const
{
    return sprite.getPosition();
}

sf::FloatRect Player::GetBounds() const
{
    return sprite.getGlobalBounds();
}

void Player::Render(sf::RenderTarget& target) const
{
    target.draw(sprite);
}

bool Player::CanAttack()
{
    if (!IsAttackReady())
        return false;
    attackCooldown = 0.0f;
    return true;
}

bool Player::IsAttackReady() const
{
    // Written as "not below" so that a cooldown read as NaN still means ready.
    return !(attackCooldown < attackCooldownMax);
}

void Player::UpdateAttack()
{
    if (attackCooldown < attackCooldownMax)
        attackCooldown += kAttackTick;
}

std::int32_t Player::GetHealth() const
{
    return health;
}

std::int32_t Player::GetMaxHealth() const
{
    return maxHealth;
}

void Player::LoseHealth(std::int32_t amount)
{
    health = ClampedSum(health, -std::int64_t{amount}, 0, std::numeric_limits<std::int32_t>::max());
}

std::int32_t Player::GetEnergy() const
{
    return energy;
}

std::int32_t Player::GetMaxEnergy() const
{
    return maxEnergy;
}

void Player::UseEnergy(std::int32_t amount)
{
    energy = ClampedSum(energy, -std::int64_t{amount}, 0, std::numeric_limits<std::int32_t>::max());
}

void Player::GainEnergy(std::int32_t amount)
{
    energy = ClampedSum(energy, amount, std::numeric_limits<std::int32_t>::min(), maxEnergy);
}

sf::Vector2f Player::GetFocusPoint() const
{
    const sf::FloatRect bounds = GetBounds();
    return {bounds.left + bounds.width * 0.5f, bounds.top + bounds.height * 0.5f};
}
