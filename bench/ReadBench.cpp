// Row 1: the game's packed-image reader against one read of the same bytes
// plus the one copy into an sf::Image, on the 1920 x 1080 game backdrop.
#include "BareImage.hpp"

#include "assets/PackedFiles.hpp"

#include <benchmark/benchmark.h>

namespace {

constexpr const char* kBackdrop = "Resources/res/Game Background.dat";

void Consume(const sf::Image& image, benchmark::State& state)
{
    if (image.getSize().x != 1920 || image.getSize().y != 1080)
        state.SkipWithError("Resources/res/Game Background.dat is not a 1920 x 1080 packed image here");
    benchmark::DoNotOptimize(image.getPixelsPtr());
}

void ReadPackedImage(benchmark::State& state)
{
    for (auto _ : state)
        Consume(Vexa::ReadPackedImage(kBackdrop), state);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 1920 * 1080 * 4);
}

void ReadOnceAndCopy(benchmark::State& state)
{
    for (auto _ : state)
        Consume(Bench::ReadWholeFileIntoImage(kBackdrop), state);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 1920 * 1080 * 4);
}

} // namespace

BENCHMARK(ReadPackedImage)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadOnceAndCopy)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
