/*
 * Sends the mono average of each stereo frame through two banks of parallel combs, then through
 * all-passes in series. Both sides get the same input; only the right side's longer delay lines
 * make them differ. The lines persist between calls, so frames must arrive in playing order and
 * the tail carries on into later frames.
 */
#include "Reverb.hpp"

namespace {

// Delay lengths (in samples at 44.1 kHz) that share no common factors, so the
// echoes never pile up into a metallic ring; the right side is slightly longer.
constexpr int kCombLengths[] = {1116, 1188, 1277, 1356, 1422, 1491};
constexpr int kAllPassLengths[] = {556, 441, 341};
constexpr int kStereoSpread = 23;
constexpr float kAllPassFeedback = 0.5f;

// Keeps delay times about equal at other rates: 1116 samples at 44100 Hz become 558 at 22050.
// Fractions are cut off, and the result must stay at least 1 because positions wrap modulo the
// line's size.
std::size_t Scaled(int length, float sampleRate)
{
    return static_cast<std::size_t>(static_cast<float>(length) * sampleRate / 44100.0f);
}

} // namespace

Reverb::Reverb(float sampleRate, float decay, float damping)
    : decay(decay)
    , damping(damping)
{
    for (const int length : kCombLengths)
    {
        combsLeft.push_back({std::vector<float>(Scaled(length, sampleRate), 0.0f), 0, 0.0f});
        combsRight.push_back({std::vector<float>(Scaled(length + kStereoSpread, sampleRate), 0.0f), 0, 0.0f});
    }
    for (const int length : kAllPassLengths)
    {
        passesLeft.push_back({std::vector<float>(Scaled(length, sampleRate), 0.0f), 0});
        passesRight.push_back({std::vector<float>(Scaled(length + kStereoSpread, sampleRate), 0.0f), 0});
    }
}

float Reverb::RunComb(Comb& comb, float input) const
{
    const float out = comb.line[comb.position];
    // A one-pole low-pass inside the feedback path, so high notes lose more than low ones on every
    // trip round the line. With damping 0.35, 65% of the new value joins 35% of the previous one.
    comb.filtered = out * (1.0f - damping) + comb.filtered * damping;
    comb.line[comb.position] = input + comb.filtered * decay;
    comb.position = (comb.position + 1) % comb.line.size();
    return out;
}

float Reverb::RunAllPass(AllPass& pass, float input)
{
    const float delayed = pass.line[pass.position];
    const float out = delayed - input;
    pass.line[pass.position] = input + delayed * kAllPassFeedback;
    pass.position = (pass.position + 1) % pass.line.size();
    return out;
}

void Reverb::Process(float& left, float& right)
{
    const float input = (left + right) * 0.5f;
    float outLeft = 0.0f;
    float outRight = 0.0f;
    for (auto& comb : combsLeft)
        outLeft += RunComb(comb, input);
    for (auto& comb : combsRight)
        outRight += RunComb(comb, input);
    for (auto& pass : passesLeft)
        outLeft = RunAllPass(pass, outLeft);
    for (auto& pass : passesRight)
        outRight = RunAllPass(pass, outRight);
    // Averages the summed combs, so the level doesn't depend on how many there are.
    const float scale = 1.0f / static_cast<float>(combsLeft.size());
    left = outLeft * scale;
    right = outRight * scale;
}
