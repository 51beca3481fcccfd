// Row 2: one playing step of the game screen (events, input, cooldown, clamp,
// bullets, rocks, hits, HUD, light) at a chosen number of rocks and bullets,
// against the step's budget of 1/120 s. Runs in a real window on a virtual
// display, with the game's own input device (the window's input state, fed
// by its events) or with the keys answered in memory.
//
// With ZARKOVIA_BENCH_EXPECT_PAD set, a pad is plugged in and held (the left
// stick right, A) for the whole run: scripts/bench.sh preloads the emulated
// pad of the end-to-end tests. The run stops at once if the window has no pad
// connected, and a step benchmark fails if the held pad did not fly the ship
// right or, over a second of play, fire: a figure with a pad is always one
// of steps that saw the pad.
#include "ScriptedInput.hpp"
#include "GameWindow.hpp"

#include "core/GameLoop.hpp"
#include "input/WindowInputDevice.hpp"
#include "game/GameState.hpp"

#include <SFML/Audio/Music.hpp>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>

namespace {

// One window for the whole run, as in the game. A window per benchmark run
// would leave the events of every closed window in the shared X connection's
// queue, which each later poll walks through: steps then seemed to grow
// dearer with every window opened before them. Owned by main, so that its
// audio is gone before the audio library shuts down.
Vexa::GameDataRef* context = nullptr;

// Whether the run was started with a pad plugged in and held.
bool ExpectPad()
{
    const char* expect = std::getenv("ZARKOVIA_BENCH_EXPECT_PAD");
    return expect != nullptr && *expect != '\0';
}

std::size_t PadsConnected()
{
    return (*context)->window.GetInputState().GetPads().ConnectedCount();
}

// The load is laid out so that it stays the same for kStepsPerFill steps:
// rocks fill the left of the window and bullets the right, clear of each
// other and of the ship (which stands at x 850..970, or flies right into the
// bullets, which cannot hurt it, while a pad is held), so no rock leaves the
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

// A fresh game screen in the shared window.
std::unique_ptr<Vexa::GameState> StartGame(bool scriptedInput)
{
    Vexa::GameData& data = **context;
    if (scriptedInput) {
        data.input.SetDevice(std::make_unique<ScriptedInput>());
    } else {
        data.input.SetDevice(std::make_unique<Vexa::WindowInputDevice>(data.window.GetInputState()));
        // A game without the keyboard pauses: the player here has it.
        data.window.GetInputState().SetFocus(true);
    }
    // The music the menu would have opened: the first step starts it, and it
    // is stopped again so that its decoding thread stays quiet.
    data.assets.OpenMusic("BackgroundMusic", "Resources/sound/marovine.ogg");
    auto game = std::make_unique<Vexa::GameState>(*context);
    game->Setup();
    game->Update(Vexa::GameLoop::kFixedStep);
    data.assets.GetMusic("BackgroundMusic").stop();
    return game;
}

// With frames, the steps run as in the game's loop: a frame is drawn (and
// not timed) after every kStepsPerFrame steps, which is what the game does
// at its frame rate here, so caches, the renderer's thread and the X server
// are as busy around a step as they are in play.
constexpr int kStepsPerFrame = 2;

// Held fire shoots at least once in this many steps (a second of play), far
// more than the ship's cooldown; a shorter run may end before its first shot.
constexpr int kStepsToFire = 120;

void TimeSteps(benchmark::State& state, bool scriptedInput, bool frames)
{
    const int rocks = static_cast<int>(state.range(0));
    const int bullets = static_cast<int>(state.range(1));
    std::unique_ptr<Vexa::GameState> game = StartGame(scriptedInput);
    const bool padHeld = ExpectPad() && !scriptedInput;
    const float startX = game->GetPlayer().GetPosition().x;
    bool fired = false;

    int step = 0;
    for (auto _ : state) {
        if (step % kStepsPerFill == 0)
            Fill(*game, rocks, bullets);
        const auto start = std::chrono::steady_clock::now();
        game->ProcessEvents();
        game->Update(Vexa::GameLoop::kFixedStep);
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        // More bullets than were laid out: the ship fired (none of the laid
        // out ones reaches a rock or the top within a fill).
        fired = fired || game->GetBullets().size() > static_cast<std::size_t>(bullets);
        ++step;
        if (frames && step % kStepsPerFrame == 0)
            game->Draw(0.0f);
    }
    if (game->GetPlayer().GetHealth() == 0)
        state.SkipWithError("the ship died: the layout let a rock reach it");
    else if (padHeld && PadsConnected() == 0)
        state.SkipWithError("the pad was plugged in but the window lost it");
    else if (padHeld && !(game->GetPlayer().GetPosition().x > startX))
        state.SkipWithError("the pad's stick was held right but the steps did not fly the ship right");
    else if (padHeld && step >= kStepsToFire && !fired)
        state.SkipWithError("the pad's A was held but the steps fired no shot");
    state.counters["rocks"] = rocks;
    state.counters["bullets"] = bullets;
    state.counters["pads"] = static_cast<double>(PadsConnected());
}

// Steps back to back with the game's own input device: the step's cost.
void GameStep(benchmark::State& state)
{
    TimeSteps(state, false, false);
}

// The same steps inside the game's loop, a frame drawn every two steps.
void GameStepInLoop(benchmark::State& state)
{
    TimeSteps(state, false, true);
}

// Steps back to back with the input answered by a scripted device: the game's
// own work, without polling the window.
void GameStepKeysInMemory(benchmark::State& state)
{
    TimeSteps(state, true, false);
}

// One question to the real keyboard, as the game asked before it read its
// events: SFML asks the X server for the whole keymap each time, a round trip
// to another process. The game asks none now; this is what each one cost.
void KeyQuestion(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(sf::Keyboard::isKeyPressed(sf::Keyboard::A));
}

} // namespace

BENCHMARK(KeyQuestion)->UseRealTime()->Unit(benchmark::kMicrosecond);
// The game's real load, about 12 rocks and 4 bullets.
BENCHMARK(GameStep)->Name("GameStep/real_load")->Args({12, 4})->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(GameStepKeysInMemory)
    ->Name("GameStep/real_load_keys_in_memory")
    ->Args({12, 4})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
// In the loop a frame is drawn every two steps, so each iteration is slow:
// a fixed count keeps the run short.
BENCHMARK(GameStepInLoop)
    ->Name("GameStep/real_load_in_loop")
    ->Args({12, 4})
    ->Iterations(600)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
// Stress: hundreds to thousands of each, with the keys answered in memory,
// so that the figures show how the game's own work grows, not how long the
// X server takes to answer on a busy machine.
BENCHMARK(GameStepKeysInMemory)
    ->Name("GameStep/stress_keys_in_memory")
    ->ArgsProduct({{12, 100, 300, 1000, 3000}, {4, 100, 300, 1000, 3000}})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    Vexa::GameDataRef window = Bench::OpenGameContext();
    context = &window;
    if (ExpectPad() && PadsConnected() == 0) {
        std::fprintf(stderr, "zarkovia_bench_step: a pad was to be plugged in (ZARKOVIA_BENCH_EXPECT_PAD), "
                             "but the window has none connected: is the emulated pad preloaded and plugged?\n");
        Bench::CloseGameContext(*window);
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Bench::CloseGameContext(*window);
    context = nullptr;
    return 0;
}
