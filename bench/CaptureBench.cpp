// Row 6, a screen capture's parts in-process, on the game screen with a full
// sky: what the step that sees the press pays (the shown frame read back into
// memory, the game's way), beside a copy through a texture (the way the game
// took it before); and what the worker pays beside the play (encoding with
// libjpeg-turbo), with the file's size and how close the picture comes to
// the frame (PSNR, decoded by libjpeg strictly). With
// ZARKOVIA_BENCH_WINDOWS="3840x2160" the game is laid out into a window of
// that size instead of the desktop's.
#include "FrameScreens.hpp"
#include "StrictJpeg.h"

#include "capture/Frame.hpp"
#include "capture/JpegEncoder.hpp"

#include <SFML/Graphics/Texture.hpp>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

namespace {

double Seconds(std::chrono::steady_clock::time_point from)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

// Over the three colours, in dB.
double Psnr(const Vexa::Frame& frame, const std::string& jpeg)
{
    unsigned width = 0;
    unsigned height = 0;
    unsigned char* rgb = nullptr;
    char message[STRICT_JPEG_MESSAGE_LENGTH];
    if (!StrictJpegDecode(reinterpret_cast<const unsigned char*>(jpeg.data()), jpeg.size(), &width, &height, &rgb,
                          message)) {
        std::fprintf(stderr, "the capture does not read back strictly: %s\n", message);
        std::exit(1);
    }
    double squares = 0.0;
    for (unsigned y = 0; y < height; ++y)
        for (unsigned x = 0; x < width; ++x) {
            const sf::Color shown = frame.PixelAt(x, y);
            const std::uint8_t colours[] = {shown.r, shown.g, shown.b};
            for (unsigned c = 0; c < 3; ++c) {
                const double difference =
                    double(colours[c]) - double(rgb[(static_cast<std::size_t>(y) * width + x) * 3 + c]);
                squares += difference * difference;
            }
        }
    std::free(rgb);
    return 10.0 * std::log10(255.0 * 255.0 * 3.0 * width * height / squares);
}

void Register(Bench::FrameScreens& screens, const std::string& size)
{
    Vexa::GameWindow& window = screens.Window();
    // Each read is of a frame just shown, as a press finds it.
    benchmark::RegisterBenchmark(("Capture/read_back@" + size).c_str(), [&screens, &window](benchmark::State& state) {
        Vexa::Frame frame;
        for (auto _ : state) {
            screens.DrawOurs("game");
            const auto start = std::chrono::steady_clock::now();
            window.ReadShownFrame(frame);
            state.SetIterationTime(Seconds(start));
        }
    })->UseManualTime()->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("Capture/texture_copy@" + size).c_str(), [&screens, &window](benchmark::State& state) {
        sf::Texture texture;
        texture.create(window.getSize().x, window.getSize().y);
        for (auto _ : state) {
            screens.DrawOurs("game");
            const auto start = std::chrono::steady_clock::now();
            texture.update(window);
            const sf::Image picture = texture.copyToImage();
            benchmark::DoNotOptimize(picture.getPixelsPtr());
            state.SetIterationTime(Seconds(start));
        }
    })->UseManualTime()->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("Capture/encode@" + size).c_str(), [&screens, &window](benchmark::State& state) {
        screens.DrawOurs("game");
        Vexa::Frame frame;
        window.ReadShownFrame(frame);
        std::string jpeg;
        for (auto _ : state) {
            std::string error;
            jpeg = Vexa::JpegEncoder::Encode(frame, error);
        }
        state.counters["bytes"] = static_cast<double>(jpeg.size());
        state.counters["psnr_db"] = Psnr(frame, jpeg);
    })->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    sf::Vector2u size(0, 0);
    if (const char* sizes = std::getenv("ZARKOVIA_BENCH_WINDOWS")) {
        char cross = 0;
        std::istringstream(sizes) >> size.x >> cross >> size.y;
        if (size.x == 0 || size.y == 0 || cross != 'x') {
            std::fprintf(stderr, "ZARKOVIA_BENCH_WINDOWS: \"%s\" is not a size such as 3840x2160\n", sizes);
            return 1;
        }
    }
    auto screens = std::make_unique<Bench::FrameScreens>(size);
    const sf::Vector2u shown = screens->Window().getSize();
    Register(*screens, std::to_string(shown.x) + "x" + std::to_string(shown.y));

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    screens.reset();
    return 0;
}
