#pragma once

#include "assets/AssetStore.hpp"
#include "capture/ScreenCapture.hpp"
#include "core/GameWindow.hpp"
#include "input/InputQueries.hpp"
#include "core/StateStack.hpp"

#include <memory>

namespace Vexa {

// Everything the screens of one window share: their stack, the window, its
// assets, the input queries and its screen captures. Created through a
// shared owner, never copied.
struct GameData {
    StateStack stateStack;
    GameWindow window;
    AssetStore assets;
    InputQueries input{window.GetInputState()};
    // Last, so that it is gone, every capture in hand written, before the
    // window and its context go.
    ScreenCapture capture;
};

using GameDataRef = std::shared_ptr<GameData>;

} // namespace Vexa
