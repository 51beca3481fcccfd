#pragma once

#include <SFML/System/Vector2.hpp>

namespace Vexa {

// What the player asked for on the command line.
struct LaunchOptions {
    enum class Action { Play, ShowHelp, ShowVersion };

    Action action = Action::Play;
    // Start fullscreen at the desktop's mode.
    bool fullscreen = false;
    // The window's size when not fullscreen; 0 x 0 is the desktop's size.
    sf::Vector2u windowSize{0u, 0u};
    // Frames in step with the display's refresh.
    bool verticalSync = false;
    // At most this many frames a second; 0 for as many as the machine draws.
    unsigned maxFramesPerSecond = 0;
};

} // namespace Vexa
