#include "core/Application.hpp"
#include "core/CommandLine.hpp"
#include "core/CommandLineError.hpp"
#include "core/Logger.hpp"
#include "platform/DisplayConnection.hpp"
#include "platform/EndRequest.hpp"
#include "platform/Platform.hpp"

#include <SFML/Window/VideoMode.hpp>
#include <spdlog/spdlog.h>

#include <cstdlib>
#include <ctime>
#include <exception>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// A command line the game cannot use: one line naming what is wrong, then
// how to ask, before any window opens.
constexpr int kUsageError = 2;
// No display to show the game on, at the start or later, or one that
// cannot draw with OpenGL.
constexpr int kNoDisplay = 1;

void ReportLostDisplay(const std::string& line)
{
    if (auto logger = spdlog::get("VexaLogger"))
        logger->error("{}", line);
    else
        std::cerr << line << "\n";
}

// One line saying why the game cannot show itself on this display; empty
// when it can.
std::string WhyNotShown(Vexa::Platform::DisplayConnection& display)
{
    if (!display.Problem().empty())
        return "ZARKOVIA cannot open the display: " + display.Problem();
    if (const std::string missing = display.OpenGlProblem(); !missing.empty())
        return "ZARKOVIA needs OpenGL, which this display does not offer: " + missing;
    return {};
}

} // namespace

int main(int argc, char** argv)
{
    Vexa::Platform::UseExecutableFolder();
    Vexa::LaunchOptions options;
    // Held from the check until the game's window exists.
    std::optional<Vexa::Platform::DisplayConnection> display;
    try {
        options = Vexa::CommandLine::Parse(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
        if (options.action == Vexa::LaunchOptions::Action::ShowHelp) {
            std::cout << Vexa::CommandLine::Usage();
            return EXIT_SUCCESS;
        }
        if (options.action == Vexa::LaunchOptions::Action::ShowVersion) {
            std::cout << Vexa::CommandLine::Version();
            return EXIT_SUCCESS;
        }
        // Asked before anything else asks the display (the desktop's size
        // below, the window): the media library aborts or crashes where the
        // answer is no. A display lost from here on ends the game in one
        // line, once a connection to it is open (ours, then the media
        // library's); one that ends in the moment between our check and the
        // media library's first connection is still met by its own abort.
        Vexa::Platform::EndGameWhenDisplayIsLost(ReportLostDisplay);
        display.emplace();
        if (const std::string line = WhyNotShown(*display); !line.empty()) {
            std::cerr << line << "\n";
            return kNoDisplay;
        }
        if (options.windowSize.x > 0) {
            const sf::VideoMode desktop = sf::VideoMode::getDesktopMode();
            Vexa::CommandLine::CheckWindowFits(options, {desktop.width, desktop.height});
        }
    } catch (const Vexa::CommandLineError& error) {
        std::cerr << "zarkovia: " << error.what() << "\n\n" << Vexa::CommandLine::Usage();
        return kUsageError;
    }

    std::srand(static_cast<unsigned int>(std::time(nullptr)));
    auto logger = Vexa::CreateLogger();
    Vexa::Platform::ListenForEndRequests();

    // The whole game runs inside the constructor. What escapes it (a texture or
    // font that could not be loaded) ends the game with one line saying why.
    std::unique_ptr<Vexa::Application> game;
    try {
        game = std::make_unique<Vexa::Application>("ZARKOVIA", 450, 400, "DEVELOPER WINDOW", false, options,
                                                   [&display] { display->Close(); });
    } catch (const std::exception& error) {
        const std::string line = std::string("ZARKOVIA cannot go on: ") + error.what();
        logger->error("{}", line);
        spdlog::shutdown();
        Vexa::Platform::ShowFatalError(line);
        return EXIT_FAILURE;
    }

    spdlog::shutdown();
    game.reset();
    return EXIT_SUCCESS;
}
