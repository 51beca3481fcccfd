#pragma once

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Shader.hpp>
#include <SFML/System/Vector2.hpp>

namespace Vexa {

// A point light: the shader pair "Resources/Shader/Light.vert|.frag" and the
// colour, position and power it reads as uniforms. Every setter stores its
// value and sends it at once, so after Init the uniforms equal the members.
// If the shaders fail to load (SFML says why on stderr) the game goes on
// without the light: the values are still stored, and nothing is sent.
class LightEffect {
public:
    static constexpr const char* kVertexFile = "Resources/Shader/Light.vert";
    static constexpr const char* kFragmentFile = "Resources/Shader/Light.frag";

    LightEffect();

    // Stores the three values, loads the shaders, then sends "lightPosition",
    // "power" and "lightColor", in this order.
    void Init(sf::Color newColor, const sf::Vector2f& newPosition, const float& newPower);
    // Sent as "lightColor", a vec4 of the channels divided by 255.
    void SetColor(const sf::Color& newColor);
    // Sent as "lightPosition", a vec2 in pixels.
    void SetPosition(sf::Vector2f newPosition);
    // Sent as "power", a float.
    void SetPower(const float& newPower);

    const sf::Shader& GetShader() const;
    const sf::Color& GetColor() const;
    const sf::Vector2f& GetPosition() const;
    float GetPower() const;

private:
    void SendColor();
    void SendPosition();
    void SendPower();

    sf::Shader shader;
    sf::Color color;
    sf::Vector2f position;
    float power;
};

} // namespace Vexa
