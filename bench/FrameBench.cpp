// Row 3: one frame of each screen (its Draw: clear, draw, display) in a real
// 1920 x 1080 window on the virtual display, against a bare SFML frame that
// clears, draws the same textures, shapes and texts from its own copies of
// the files and displays. With ZARKOVIA_BENCH_WINDOWS, the game screen in
// larger windows, the layout scaled into them, against a bare frame that
// scales the same picture with a view.
#include "FrameScreens.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Wall time and CPU time of the whole process (the rendering thread included).
struct Clocks {
    double wall;
    double cpu;
};

Clocks Now()
{
    timespec cpu{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
    return {std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(),
            static_cast<double>(cpu.tv_sec) + static_cast<double>(cpu.tv_nsec) * 1e-9};
}

// Each iteration draws the screen's frame and then the bare frame, each timed
// on its own, so the two figures of a ratio are taken milliseconds apart and
// a change in the machine's load falls on both alike.
void Register(Bench::FrameScreens& screens, const std::string& screen, const std::string& name)
{
    // A few frames of each first: glyphs rendered, buffers touched, shader
    // variants built (llvmpipe builds some only on the second or third use).
    for (int warmUp = 0; warmUp < 3; ++warmUp) {
        screens.DrawOurs(screen);
        screens.DrawBare(screen);
    }
    benchmark::RegisterBenchmark(("Frame/" + name).c_str(),
                                 [&screens, screen](benchmark::State& state) {
                                     Clocks ours{0.0, 0.0};
                                     Clocks bare{0.0, 0.0};
                                     for (auto _ : state) {
                                         const Clocks start = Now();
                                         screens.DrawOurs(screen);
                                         const Clocks middle = Now();
                                         screens.DrawBare(screen);
                                         const Clocks end = Now();
                                         ours.wall += middle.wall - start.wall;
                                         ours.cpu += middle.cpu - start.cpu;
                                         bare.wall += end.wall - middle.wall;
                                         bare.cpu += end.cpu - middle.cpu;
                                     }
                                     using benchmark::Counter;
                                     state.counters["ours_ms"] = Counter(ours.wall * 1e3, Counter::kAvgIterations);
                                     state.counters["bare_ms"] = Counter(bare.wall * 1e3, Counter::kAvgIterations);
                                     state.counters["ours_cpu_ms"] = Counter(ours.cpu * 1e3, Counter::kAvgIterations);
                                     state.counters["bare_cpu_ms"] = Counter(bare.cpu * 1e3, Counter::kAvgIterations);
                                 })
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    // ZARKOVIA_BENCH_WINDOWS="2560x1440,3840x2160": the game screen in
    // windows of those sizes (the layout scaled into each) instead of every
    // screen in a window of the desktop's size.
    std::vector<std::unique_ptr<Bench::FrameScreens>> windows;
    if (const char* sizes = std::getenv("ZARKOVIA_BENCH_WINDOWS")) {
        std::istringstream list(sizes);
        std::string size;
        while (std::getline(list, size, ',')) {
            unsigned width = 0, height = 0;
            char cross = 0;
            std::istringstream(size) >> width >> cross >> height;
            if (width == 0 || height == 0 || cross != 'x') {
                std::fprintf(stderr, "ZARKOVIA_BENCH_WINDOWS: \"%s\" is not a size such as 2560x1440\n", size.c_str());
                return 1;
            }
            windows.push_back(std::make_unique<Bench::FrameScreens>(sf::Vector2u(width, height)));
            Register(*windows.back(), "game", "game@" + size);
        }
    } else {
        windows.push_back(std::make_unique<Bench::FrameScreens>());
        for (const std::string& screen : Bench::FrameScreens::Names())
            Register(*windows.back(), screen, screen);
    }
    benchmark::AddCustomContext("sky", std::to_string(windows.front()->Rocks()) + " rocks, " +
                                           std::to_string(windows.front()->Bullets()) + " bullets");

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    windows.clear();
    return 0;
}
