#pragma once

#include "core/GameData.hpp"
#include "core/State.hpp"

namespace Vexa {

// Placeholder until this screen is built.
class PauseState : public State {
public:
    explicit PauseState(GameDataRef data);

    void Setup() override;
    void ProcessEvents() override;
    void Update(float dt) override;
    void Draw(float alpha) override;

private:
    GameDataRef data;
};

} // namespace Vexa
