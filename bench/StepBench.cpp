// Row 2: one playing step of the game screen (events, input, cooldown, clamp,
// bullets, rocks, hits, HUD, light) at a chosen number of rocks and bullets,
// against the step's budget of 1/120 s. Runs in a real window on a virtual
// display, with the game's own input device (which asks the X server).
#include "BenchInput.hpp"
#include "GameWindow.hpp"

#include "core/GameLoop.hpp"
#include "game/GameState.hpp"

#include <SFML/Audio/Music.hpp>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <random>

namespace {

// The load is laid out so that it stays the same for kStepsPerFill steps:
// rocks fill the left of the window and bullets the right, clear of each
// other and of the ship (which stands at x 850..970), so no rock leaves the
// bottom, no bullet the top, and every rock tests every bullet: the hit
// test's worst case.
constexpr int kStepsPerFill = 10;

void Fill(Vexa::GameState& game, int rocks, int bullets)
{
    game.RemoveEnemiesAndBullets();
    std::mt19937 layout(2024);
    std::uniform_real_distribution<float> rockX(0.0f, 680.0f);
    std::uniform_real_distribution<float> rockY(-100.0f, 900.0f);
    std::uniform_real_distribution<float> bulletX(1000.0f, 1890.0f);
    std::uniform_real_distribution<float> bulletY(200.0f, 1040.0f);
    // The same rocks (corners, colours) on every fill.
    std::srand(7);
    for (int i = 0; i < rocks; ++i) {
        const float x = rockX(layout);
        game.AddEnemy(x, rockY(layout));
    }
    for (int i = 0; i < bullets; ++i) {
        const float x = bulletX(layout);
        game.AddBullet(x, bulletY(layout));
    }
}

struct Screen {
    Vexa::GameDataRef data = Bench::OpenGameContext();
    std::unique_ptr<Vexa::GameState> game;

    explicit Screen(bool scriptedInput)
    {
        if (scriptedInput)
            data->input.SetDevice(std::make_unique<Bench::BenchInput>());
        // The music the menu would have opened: the first step starts it,
        // and it is stopped again so that its decoding thread stays quiet.
        data->assets.OpenMusic("BackgroundMusic", "Resources/sound/marovine.ogg");
        game = std::make_unique<Vexa::GameState>(data);
        game->Setup();
        game->Update(Vexa::GameLoop::kFixedStep);
        data->assets.GetMusic("BackgroundMusic").stop();
    }
    ~Screen()
    {
        game.reset();
        Bench::CloseGameContext(*data);
    }
};

void TimeSteps(benchmark::State& state, bool scriptedInput)
{
    const int rocks = static_cast<int>(state.range(0));
    const int bullets = static_cast<int>(state.range(1));
    Screen screen(scriptedInput);
    Vexa::GameState& game = *screen.game;

    int step = 0;
    for (auto _ : state) {
        if (step++ % kStepsPerFill == 0)
            Fill(game, rocks, bullets);
        const auto start = std::chrono::steady_clock::now();
        game.ProcessEvents();
        game.Update(Vexa::GameLoop::kFixedStep);
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    if (game.GetPlayer().GetHealth() == 0)
        state.SkipWithError("the ship died: the layout let a rock reach it");
    state.counters["rocks"] = rocks;
    state.counters["bullets"] = bullets;
}

void GameStep(benchmark::State& state)
{
    TimeSteps(state, false);
}

// The same step with the input answered in memory: the difference is what
// asking the X server for the keys and buttons costs.
void GameStepScriptedInput(benchmark::State& state)
{
    TimeSteps(state, true);
}

// One question to the real keyboard: SFML asks the X server for the whole
// keymap each time, a round trip to another process.
void KeyQuestion(benchmark::State& state)
{
    Vexa::GameDataRef data = Bench::OpenGameContext();
    for (auto _ : state)
        benchmark::DoNotOptimize(data->input.IsKeyPressed(sf::Keyboard::A));
    Bench::CloseGameContext(*data);
}

} // namespace

BENCHMARK(KeyQuestion)->UseRealTime()->Unit(benchmark::kMicrosecond);
// The game's real load, about 12 rocks and 4 bullets: with the game's own
// input device, then with the keys answered in memory.
BENCHMARK(GameStep)->Name("GameStep/real_load")->Args({12, 4})->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(GameStepScriptedInput)
    ->Name("GameStep/real_load_keys_in_memory")
    ->Args({12, 4})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
// Stress: hundreds to thousands of each. The keys are answered in memory here,
// so that the figures show how the game's own work grows, not how long the
// X server takes to answer on a busy machine.
BENCHMARK(GameStepScriptedInput)
    ->Name("GameStep/stress_keys_in_memory")
    ->ArgsProduct({{12, 100, 300, 1000, 3000}, {4, 100, 300, 1000, 3000}})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
