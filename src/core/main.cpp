#include "core/Application.hpp"
#include "core/Logger.hpp"

#include <spdlog/spdlog.h>

#include <cstdlib>
#include <ctime>
#include <exception>
#include <memory>

int main()
{
    std::srand(static_cast<unsigned int>(std::time(nullptr)));
    auto logger = Vexa::CreateLogger();

    // The whole game runs inside the constructor. What escapes it (a texture or
    // font that could not be loaded) ends the game with one line saying why.
    std::unique_ptr<Vexa::Application> game;
    try {
        game = std::make_unique<Vexa::Application>("ZARKOVIA", 450, 400, "DEVELOPER WINDOW", false);
    } catch (const std::exception& error) {
        logger->error("ZARKOVIA cannot go on: {}", error.what());
        spdlog::shutdown();
        return EXIT_FAILURE;
    }

    spdlog::shutdown();
    game.reset();
    return EXIT_SUCCESS;
}
