#pragma once

#include "core/GameData.hpp"
#include "core/State.hpp"

#include <SFML/Graphics/Text.hpp>
#include <SFML/Config.hpp>

namespace Vexa {

// The developer window's only screen: a "New Game" label that lights up under the pointer.
class DevMainState : public State {
public:
    explicit DevMainState(GameDataRef data);

    void Setup() override;
    void ProcessEvents() override;
    void Update(float dt) override;
    void Draw(float alpha) override;

    bool IsHovered() const;
    const sf::Text& Label() const;

private:
    GameDataRef data;
    sf::Text newGameText;
    sf::Int32 hovered = 0;
};

} // namespace Vexa
