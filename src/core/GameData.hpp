#pragma once

#include "assets/AssetStore.hpp"
#include "core/GameWindow.hpp"
#include "input/InputQueries.hpp"
#include "core/StateStack.hpp"

#include <memory>

namespace Vexa {

// Everything the screens of one window share: their stack, the window, its
// assets and the input queries. Created through a shared owner, never copied.
struct GameData {
    StateStack stateStack;
    GameWindow window;
    AssetStore assets;
    InputQueries input{window.GetInputState()};
};

using GameDataRef = std::shared_ptr<GameData>;

} // namespace Vexa
