#pragma once

#include "core/GameData.hpp"
#include "core/State.hpp"

#include <SFML/Window/Event.hpp>

namespace Vexa {

// The empty black screen behind "New Game"; Escape or the close button end the program.
class NewGameState : public State {
public:
    explicit NewGameState(GameDataRef data);

    void Setup() override;
    void ProcessEvents() override;
    void Update(float dt) override;
    void Draw(float alpha) override;

    void HandleEvent(const sf::Event& event);

private:
    GameDataRef data;
};

} // namespace Vexa
