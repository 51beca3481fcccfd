#pragma once

#include "core/GameData.hpp"
#include "core/State.hpp"

namespace Vexa {

// Placeholder until the menu is built.
class MainMenuState : public State {
public:
    explicit MainMenuState(GameDataRef data);

    void Setup() override;
    void ProcessEvents() override;
    void Update(float dt) override;
    void Draw(float alpha) override;

private:
    GameDataRef data;
};

} // namespace Vexa
