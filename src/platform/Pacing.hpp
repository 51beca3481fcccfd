#pragma once

#include <SFML/Window/WindowHandle.hpp>

#include <chrono>

// What the frame pacer needs from the system: a fine sleep and two questions
// about the game's window. One source for each system (PacingPosix.cpp,
// PacingWindows.cpp), like the rest of the platform layer.
namespace Vexa::Platform {

// Sleeps for about `duration`, never much less, as finely as the system's
// timer allows. On Windows the timer is made to tick every millisecond from
// the first call until the game ends (its default tick is 15.6 ms); the
// media library's own sleep raises it only around each call, and sleeps
// whole milliseconds only.
void SleepFor(std::chrono::nanoseconds duration);

// Whether the window is minimised or otherwise hidden: unmapped, iconified
// (WM_STATE) or hidden by the window manager (_NET_WM_STATE_HIDDEN) on X11,
// iconic or invisible on Windows. On X11 it is a round trip to the display
// server: ask seldom, and never from a step.
bool IsWindowHidden(sf::WindowHandle window);

// The refresh rate of the display the window is on, in frames a second; 0
// when the system does not tell (a virtual X server may not).
unsigned RefreshRate(sf::WindowHandle window);

} // namespace Vexa::Platform
