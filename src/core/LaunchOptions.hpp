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
};

} // namespace Vexa
