#pragma once

#include "core/GameData.hpp"

namespace Bench {

// A window context made the way the game makes its main one: the desktop's
// video mode (1920 x 1080 under the benchmarks' virtual display) or the size
// asked for, title bar and close button, key repeat on. The game's 1920 x
// 1080 layout is scaled into whatever size the window has.
Vexa::GameDataRef OpenGameContext(sf::Vector2u size = {0, 0});

// Stops and releases the context's audio and empties its stack, as the game
// does before it ends (the screens hold the context that owns them).
void CloseGameContext(Vexa::GameData& data);

} // namespace Bench
