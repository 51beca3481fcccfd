#pragma once

#include "core/GameData.hpp"

namespace Bench {

// A window context made the way the game makes its main one: the desktop's
// video mode (1920 x 1080 under the benchmarks' virtual display), title bar
// and close button, key repeat on.
Vexa::GameDataRef OpenGameContext();

// Stops and releases the context's audio and empties its stack, as the game
// does before it ends (the screens hold the context that owns them).
void CloseGameContext(Vexa::GameData& data);

} // namespace Bench
