// Row 3: one frame of each screen (its Draw: clear, draw, display) in a real
// 1920 x 1080 window on the virtual display, against a bare SFML frame that
// clears, draws the same textures, shapes and texts from its own copies of
// the files and displays.
#include "FrameScreens.hpp"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

void Register(Bench::FrameScreens& screens, const std::string& screen)
{
    // A few frames of each first: glyphs rendered, buffers touched, shader
    // variants built (llvmpipe builds some only on the second or third use).
    for (int warmUp = 0; warmUp < 3; ++warmUp) {
        screens.DrawOurs(screen);
        screens.DrawBare(screen);
    }
    benchmark::RegisterBenchmark(("Frame/" + screen + "/ours").c_str(),
                                 [&screens, screen](benchmark::State& state) {
                                     for (auto _ : state)
                                         screens.DrawOurs(screen);
                                 })
        ->UseRealTime()
        ->MeasureProcessCPUTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("Frame/" + screen + "/bare").c_str(),
                                 [&screens, screen](benchmark::State& state) {
                                     for (auto _ : state)
                                         screens.DrawBare(screen);
                                 })
        ->UseRealTime()
        ->MeasureProcessCPUTime()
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
