#include "game/LightEffect.hpp"

#include "assets/RegularFile.hpp"

#include <SFML/Graphics/Glsl.hpp>
#include <SFML/System/Err.hpp>

#include <filesystem>
#include <ostream>
#include <system_error>

namespace Vexa {

LightEffect::LightEffect()
    : color(0, 0, 0, 255)
    , position(0.0f, 0.0f)
    , power(10.0f)
{
}

void LightEffect::Init(sf::Color newColor, const sf::Vector2f& newPosition, const float& newPower)
{
    color = newColor;
    position = newPosition;
    power = newPower;
    // A pipe or device under a shader's name would stall the game screen's
    // set-up; like a missing file, it leaves the light without its program.
    bool readable = true;
    for (const char* file : {kVertexFile, kFragmentFile}) {
        std::error_code error;
        if (std::filesystem::exists(file, error) && !IsRegularFile(file)) {
            sf::err() << "Failed to open shader file \"" << file << "\" (not a regular file)" << std::endl;
            readable = false;
        }
    }
    if (readable)
        shader.loadFromFile(kVertexFile, kFragmentFile);
    SendPosition();
    SendPower();
    SendColor();
}

void LightEffect::SetColor(const sf::Color& newColor)
{
    color = newColor;
    SendColor();
}

void LightEffect::SetPosition(sf::Vector2f newPosition)
{
    position = newPosition;
    SendPosition();
}

void LightEffect::SetPower(const float& newPower)
{
    power = newPower;
    SendPower();
}

const sf::Shader& LightEffect::GetShader() const
{
    return shader;
}

const sf::Color& LightEffect::GetColor() const
{
    return color;
}

const sf::Vector2f& LightEffect::GetPosition() const
{
    return position;
}

float LightEffect::GetPower() const
{
    return power;
}

// A shader that never loaded has no program; SFML then ignores the uniform.
void LightEffect::SendColor()
{
    shader.setUniform("lightColor", sf::Glsl::Vec4(color));
}

void LightEffect::SendPosition()
{
    shader.setUniform("lightPosition", sf::Glsl::Vec2(position));
}

void LightEffect::SendPower()
{
    shader.setUniform("power", power);
}

} // namespace Vexa
