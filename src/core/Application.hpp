#pragma once

#include "core/FramePacer.hpp"
#include "core/GameData.hpp"
#include "core/LaunchOptions.hpp"

#include <SFML/Graphics/Image.hpp>
#include <SFML/System/Clock.hpp>

#include <functional>
#include <string>

namespace Vexa {

// Opens the main window (and the developer window when enabled), pushes the
// first screen of each and runs the main loop until every window is closed.
// The whole game runs inside the constructor.
class Application {
public:
    // `options` chooses the main window (the desktop's size by default, a
    // window of the player's size, or fullscreen) and the pace of its frames.
    // `windowOpened`, when given, runs once the main window exists.
    Application(const std::string& title, unsigned int devWidth, unsigned int devHeight, const std::string& devTitle,
                bool devWindowEnabled, const LaunchOptions& options = LaunchOptions(),
                const std::function<void()>& windowOpened = nullptr);
    ~Application();

    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

private:
    void Run(const LaunchOptions& options);
    // Paces the main window's frames as the player chose; fewer while the
    // window is out of sight.
    FramePacer MakePacer(const LaunchOptions& options);
    // Finishes the screen captures in hand, then releases the audio and the
    // screens. The screens hold their context and the context owns the
    // screens, so the stacks are emptied by hand.
    void ShutDown();

    float fixedStep;
    sf::Clock clock;
    bool devWindowEnabled;
    sf::Image icon;
    GameDataRef mainData;
    GameDataRef devData;
};

} // namespace Vexa
