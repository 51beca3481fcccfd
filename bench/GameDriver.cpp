// The game, started the way its entry point and Application start it, for
// the whole-process figures (rows 4 and 5). It differs from the game only in
// when it stops and in what it tells its caller:
//   zarkovia_bench_game menu   prints "shown" once the first frame of the
//                              main menu is displayed, then ends;
//   zarkovia_bench_game play   goes on from the menu into a game (as its
//                              play button does), plays kPlaySteps steps with
//                              fire held, drawing every frame, then ends.
// The harness times the first and reads the peak memory of the second.
#include "ScriptedInput.hpp"

#include "assets/PackedFiles.hpp"
#include "core/GameData.hpp"
#include "core/GameLoop.hpp"
#include "core/Logger.hpp"
#include "game/GameState.hpp"
#include "screens/MainMenuState.hpp"
#include "screens/SplashState.hpp"

#include <SFML/Audio/Music.hpp>
#include <SFML/System/Clock.hpp>
#include <SFML/Window/VideoMode.hpp>

#include <spdlog/spdlog.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>

namespace {

constexpr int kPlaySteps = 1500;
// Game time per frame while playing: six steps a frame, so the sky fills in
// a few seconds of real time.
constexpr float kPlayFrameTime = 0.05f;

bool IsMenu(Vexa::StateStack& stack)
{
    return !stack.IsEmpty() && dynamic_cast<Vexa::MainMenuState*>(&stack.ActiveState()) != nullptr;
}

} // namespace

int main(int argc, char** argv)
{
    const bool play = argc > 1 && std::strcmp(argv[1], "play") == 0;

    // The entry point.
    std::srand(play ? 1u : static_cast<unsigned int>(std::time(nullptr)));
    auto logger = Vexa::CreateLogger();

    {
        // Application's constructor, step by step.
        sf::Clock clock;
        auto mainData = std::make_shared<Vexa::GameData>();
        auto devData = std::make_shared<Vexa::GameData>();
        mainData->window.create(sf::VideoMode::getDesktopMode(), "ZARKOVIA", sf::Style::Titlebar | sf::Style::Close);
        mainData->stateStack.PushState(std::make_unique<Vexa::SplashState>(mainData), true);
        mainData->window.setKeyRepeatEnabled(true);
        const sf::Image icon = Vexa::ReadPackedImage("Resources/res/Ship.dat");
        if (icon.getSize().x > 0 && icon.getSize().y > 0)
            mainData->window.setIcon(icon.getSize().x, icon.getSize().y, icon.getPixelsPtr());

        // Run(), up to the first frame of the main menu.
        Vexa::GameLoop loop;
        loop.Start(clock.getElapsedTime().asSeconds());
        Vexa::StateStack& stack = mainData->stateStack;
        const auto now = [&clock] { return clock.getElapsedTime().asSeconds(); };
        while (mainData->window.isOpen()) {
            loop.RunFrame(now, stack, nullptr);
            // The frame just run drew the state that is active now.
            if (IsMenu(stack))
                break;
        }
        std::puts("shown");
        std::fflush(stdout);

        if (play) {
            // What the play button does, then a game with fire held.
            mainData->assets.GetMusic("BackgroundMusic").stop();
            stack.PushState(std::make_unique<Vexa::GameState>(mainData), true);
            auto player = std::make_unique<ScriptedInput>();
            player->keys.insert(sf::Keyboard::Space);
            mainData->input.SetDevice(std::move(player));
            // Game time runs on its own clock here, kPlayFrameTime a frame.
            float gameTime = 0.0f;
            loop.Start(gameTime);
            const int frames = static_cast<int>(kPlaySteps * Vexa::GameLoop::kFixedStep / kPlayFrameTime) + 1;
            for (int frame = 0; frame < frames && mainData->window.isOpen(); ++frame) {
                gameTime += kPlayFrameTime;
                loop.RunFrame(gameTime, stack, nullptr);
            }
        }

        // The end of Run() and the teardown.
        mainData->assets.CleanUp();
        devData->stateStack.Clear();
        mainData->stateStack.Clear();
        devData->assets.CleanUp();
    }
    spdlog::shutdown();
    return 0;
}
