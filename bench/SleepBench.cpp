// How finely the system sleeps, and what that makes of a cap of 60 frames a
// second. Prints one JSON object a line:
//   {"sleep": "sf::sleep" | "Platform::SleepFor", "asked_ms": A, "late_ms": [...]}
//       how much later than asked each of SAMPLES sleeps of A ms ended;
//   {"pacer": "sf::Window limiter" | "FramePacer", "work_ms": 3, "intervals_ms": [...]}
//       the gaps between FRAMES frames that each cost 3 ms of work, capped
//       at 60 a second by the media library's own limiter (as
//       sf::Window::display does it: sleep what is left of the frame, then
//       restart the clock) and by the game's pacer.
// Needs no display, so it runs under Wine as well (see docs/performance.md).
// Usage: zarkovia_bench_sleep [SAMPLES [FRAMES]]
#include "core/FramePacer.hpp"
#include "platform/Pacing.hpp"

#include <SFML/System/Clock.hpp>
#include <SFML/System/Sleep.hpp>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

constexpr double kAskedMs[] = {0.1, 0.5, 1.0, 2.0, 5.0, 10.0};
constexpr unsigned kCap = 60;
constexpr double kWorkMs = 3.0;

std::string List(const std::vector<double>& values)
{
    std::string text = "[";
    for (std::size_t i = 0; i < values.size(); ++i) {
        char number[32];
        std::snprintf(number, sizeof number, "%s%.4f", i == 0 ? "" : ", ", values[i]);
        text += number;
    }
    return text + "]";
}

std::vector<double> Lateness(const std::function<void(double)>& sleep, double askedMs, int samples)
{
    std::vector<double> late;
    for (int i = 0; i < samples; ++i) {
        const auto start = Clock::now();
        sleep(askedMs);
        late.push_back(Milliseconds(Clock::now() - start).count() - askedMs);
    }
    return late;
}

// A frame's drawing, as time the processor spends.
void Work()
{
    const auto until = Clock::now() + Milliseconds(kWorkMs);
    while (Clock::now() < until) {
    }
}

std::vector<double> Intervals(const std::function<void()>& afterFrame, int frames)
{
    std::vector<double> gaps;
    auto last = Clock::now();
    for (int i = 0; i <= frames; ++i) {
        Work();
        const auto shown = Clock::now();
        if (i > 0)
            gaps.push_back(Milliseconds(shown - last).count());
        last = shown;
        afterFrame();
    }
    return gaps;
}

} // namespace

int main(int argc, char** argv)
{
    const int samples = argc > 1 ? std::atoi(argv[1]) : 200;
    const int frames = argc > 2 ? std::atoi(argv[2]) : 600;

    const auto sfSleep = [](double ms) { sf::sleep(sf::microseconds(static_cast<sf::Int64>(ms * 1000.0))); };
    const auto gameSleep = [](double ms) {
        Vexa::Platform::SleepFor(std::chrono::duration_cast<std::chrono::nanoseconds>(Milliseconds(ms)));
    };
    // The media library's first: the game's sleep raises the Windows timer for good.
    for (const auto& [name, sleep] : {std::pair<const char*, std::function<void(double)>>{"sf::sleep", sfSleep},
                                      {"Platform::SleepFor", gameSleep}})
        for (const double asked : kAskedMs)
            std::printf("{\"sleep\": \"%s\", \"asked_ms\": %.1f, \"late_ms\": %s}\n", name, asked,
                        List(Lateness(sleep, asked, samples)).c_str());

    const sf::Time limit = sf::seconds(1.0f / kCap);
    sf::Clock limiterClock;
    const auto limiter = [&] {
        sf::sleep(limit - limiterClock.getElapsedTime());
        limiterClock.restart();
    };
    std::printf("{\"pacer\": \"sf::Window limiter\", \"work_ms\": %.1f, \"intervals_ms\": %s}\n", kWorkMs,
                List(Intervals(limiter, frames)).c_str());

    Vexa::FramePacer::Settings settings;
    settings.cap = Vexa::FramePacer::IntervalOf(kCap);
    Vexa::FramePacer pacer(
        settings,
        [] { return std::chrono::duration_cast<Vexa::FramePacer::Duration>(Clock::now().time_since_epoch()); },
        Vexa::Platform::SleepFor, [] { return false; });
    std::printf("{\"pacer\": \"FramePacer\", \"work_ms\": %.1f, \"intervals_ms\": %s}\n", kWorkMs,
                List(Intervals([&] { pacer.FrameShown(true); }, frames)).c_str());
    return 0;
}
