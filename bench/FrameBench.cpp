// Row 3: one frame of each screen (its Draw: clear, draw, display) in a real
// 1920 x 1080 window on the virtual display, against a bare SFML frame that
// clears, draws the same textures, shapes and texts from its own copies of
// the files and displays.
#include "FrameScreens.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <memory>
#include <string>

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
void Register(Bench::FrameScreens& screens, const std::string& screen)
{
    // A few frames of each first: glyphs rendered, buffers touched, shader
    // variants built (llvmpipe builds some only on the second or third use).
    for (int warmUp = 0; warmUp < 3; ++warmUp) {
        screens.DrawOurs(screen);
        screens.DrawBare(screen);
    }
    benchmark::RegisterBenchmark(("Frame/" + screen).c_str(),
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

    auto screens = std::make_unique<Bench::FrameScreens>();
    for (const std::string& screen : Bench::FrameScreens::Names())
        Register(*screens, screen);
    benchmark::AddCustomContext("sky", std::to_string(screens->Rocks()) + " rocks, " +
                                           std::to_string(screens->Bullets()) + " bullets");

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    screens.reset();
    return 0;
}
