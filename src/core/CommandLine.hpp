#pragma once

#include "core/LaunchOptions.hpp"

#include <string>
#include <vector>

namespace Vexa {

// The game's command line: a window of a chosen size or fullscreen, a frame
// cap or vertical sync, help and version. Plain text in, options out, so every rule can be tried without a
// display.
class CommandLine {
public:
    // The smallest window the game opens; its layout is still readable there.
    static constexpr unsigned int kMinWidth = 320;
    static constexpr unsigned int kMinHeight = 180;
    // The frame caps a player can ask for.
    static constexpr unsigned int kLeastFrameCap = 30;
    static constexpr unsigned int kMostFrameCap = 1000;

    // The arguments after the program's name. Throws CommandLineError naming
    // the first argument it cannot use.
    static LaunchOptions Parse(const std::vector<std::string>& arguments);
    // A chosen window must fit on the desktop; throws CommandLineError if not.
    static void CheckWindowFits(const LaunchOptions& options, sf::Vector2u desktop);

    static std::string Usage();
    static std::string Version();
};

} // namespace Vexa
