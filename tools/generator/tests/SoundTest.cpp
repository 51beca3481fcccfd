#include "EffectSynth.hpp"
#include "MusicComposer.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

constexpr unsigned kRate = 44100;

long Jump(const std::vector<sf::Int16>& samples, std::size_t from, std::size_t to)
{
    return std::labs(static_cast<long>(samples[to]) - static_cast<long>(samples[from]));
}

int Peak(const std::vector<sf::Int16>& samples)
{
    int peak = 0;
    for (const sf::Int16 s : samples)
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
}

// Average level of one channel of interleaved samples, as a fraction of full scale.
double Offset(const std::vector<sf::Int16>& samples, std::size_t channel, std::size_t channels)
{
    double sum = 0.0;
    std::size_t count = 0;
    for (std::size_t i = channel; i < samples.size(); i += channels, ++count)
        sum += samples[i];
    return count == 0 ? 0.0 : sum / static_cast<double>(count) / 32768.0;
}

} // namespace

// One test, since composing takes a second or two: the piece must be whole
// bars long, join end to start without a click, and leave headroom.
TEST(MusicComposer, LoopsSeamlesslyAtASafeLevel)
{
    const std::vector<sf::Int16> samples = MusicComposer(kRate).Compose();
    const std::size_t frames = samples.size() / 2;
    const std::size_t bar = kRate * 60 / MusicComposer::kBeatsPerMinute * 4;
    EXPECT_EQ(samples.size() % 2, 0u);
    EXPECT_EQ(frames, MusicComposer(kRate).LoopFrames());
    EXPECT_EQ(frames % bar, 0u);
    EXPECT_GE(frames, 30u * kRate);

    // The step from the last frame back to the first must be no larger than
    // the steps the music itself makes around that point.
    constexpr std::size_t kAround = 400;
    for (std::size_t channel = 0; channel < 2; ++channel)
    {
        SCOPED_TRACE(channel == 0 ? "left" : "right");
        long largest = 0;
        for (std::size_t i = 0; i < kAround; ++i)
        {
            largest = std::max(largest, Jump(samples, i * 2 + channel, (i + 1) * 2 + channel));
            const std::size_t back = frames - 2 - i;
            largest = std::max(largest, Jump(samples, back * 2 + channel, (back + 1) * 2 + channel));
        }
        EXPECT_LE(Jump(samples, (frames - 1) * 2 + channel, channel), largest);
    }

    EXPECT_LT(Peak(samples), 32767 * 3 / 4);
    EXPECT_GT(Peak(samples), 32767 / 2);
    // No DC offset: it wastes headroom and thumps when the music starts or stops.
    EXPECT_NEAR(Offset(samples, 0, 2), 0.0, 0.005);
    EXPECT_NEAR(Offset(samples, 1, 2), 0.0, 0.005);
}

TEST(EffectSynth, EffectsFadeInAndOutAndStayBelowClipping)
{
    struct Case
    {
        const char* name;
        std::function<std::vector<sf::Int16>(const EffectSynth&)> make;
        float shortest;
        float longest;
    };
    const Case cases[] = {
        {"shot", [](const EffectSynth& s) { return s.Shot(); }, 0.15f, 0.25f},
        {"rock break", [](const EffectSynth& s) { return s.RockBreak(); }, 0.4f, 0.6f},
    };
    const EffectSynth synth(kRate);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::vector<sf::Int16> samples = c.make(synth);
        const float seconds = static_cast<float>(samples.size()) / kRate;
        EXPECT_GE(seconds, c.shortest);
        EXPECT_LE(seconds, c.longest);
        // Silent ends: no click when the sound starts or is cut off at its end.
        EXPECT_LE(std::abs(static_cast<int>(samples.front())), 8);
        EXPECT_LE(std::abs(static_cast<int>(samples.back())), 8);
        EXPECT_LT(Peak(samples), 32767 * 9 / 10);
        EXPECT_GT(Peak(samples), 32767 / 4);
        EXPECT_NEAR(Offset(samples, 0, 1), 0.0, 0.01);
    }
}
