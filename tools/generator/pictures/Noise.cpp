/*
 * Produces repeatable 2D gradient noise from a shuffled table of 0..255. The constructor fills the
 * table from the seed and sampling only reads it. Sample hashes the four lattice corners around a
 * point through the table and blends their gradients; Fractal and Ridged sum several octaves of
 * it.
 */
#include "Noise.hpp"

#include "Rng.hpp"

#include <cmath>
#include <numeric>
#include <utility>

namespace {

// Quintic ease whose first and second derivatives vanish at 0 and 1, so neighbouring cells join
// without visible seams.
float Fade(float t)
{
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

float Lerp(float a, float b, float t)
{
    return a + (b - a) * t;
}

} // namespace

Noise::Noise(std::uint64_t seed)
{
    std::array<std::uint8_t, 256> table{};
    std::iota(table.begin(), table.end(), 0);
    Rng rng(seed);
    // Swapping entries keeps every value exactly once, whatever the seed.
    for (int i = 255; i > 0; --i)
        std::swap(table[static_cast<std::size_t>(i)], table[static_cast<std::size_t>(rng.Int(0, i))]);
    // The second copy lets Sample index past 255 without wrapping: its largest index is 255 + 255
    // + 1 = 511.
    for (std::size_t i = 0; i < permutation.size(); ++i)
        permutation[i] = table[i & 255];
}

float Noise::Gradient(int hash, float dx, float dy) const
{
    // Eight directions; enough for soft clouds and cheap to evaluate.
    switch (hash & 7)
    {
    case 0: return dx + dy;
    case 1: return dx - dy;
    case 2: return -dx + dy;
    case 3: return -dx - dy;
    case 4: return dx;
    case 5: return -dx;
    case 6: return dy;
    default: return -dy;
    }
}

float Noise::Sample(float x, float y) const
{
    const float fx = std::floor(x);
    const float fy = std::floor(y);
    // Masking also wraps negative cells, so the pattern repeats every 256 units. For x = -0.25,
    // floor gives -1, ix becomes 255 and dx is 0.75.
    const int ix = static_cast<int>(fx) & 255;
    const int iy = static_cast<int>(fy) & 255;
    const float dx = x - fx;
    const float dy = y - fy;

    const auto at = [this](int i) { return static_cast<int>(permutation[static_cast<std::size_t>(i)]); };
    const int a = at(ix) + iy;
    const int b = at(ix + 1) + iy;

    const float u = Fade(dx);
    const float v = Fade(dy);
    // Each corner gets the offset from itself to the point, so the noise is 0 at whole-number
    // coordinates.
    const float top = Lerp(Gradient(at(a), dx, dy), Gradient(at(b), dx - 1.0f, dy), u);
    const float bottom = Lerp(Gradient(at(a + 1), dx, dy - 1.0f), Gradient(at(b + 1), dx - 1.0f, dy - 1.0f), u);
    return Lerp(top, bottom, v);
}

float Noise::Fractal(float x, float y, int octaves, float gain) const
{
    float sum = 0.0f;
    float weight = 1.0f;
    float total = 0.0f;
    for (int octave = 0; octave < octaves; ++octave)
    {
        // Each octave is shifted so their lattices do not line up.
        sum += weight * Sample(x + 17.31f * static_cast<float>(octave), y - 9.73f * static_cast<float>(octave));
        total += weight;
        weight *= gain;
        x *= 2.0f;
        y *= 2.0f;
    }
    // Dividing by the summed weights keeps the range independent of the octave count; octaves must
    // be at least 1, or this is 0 / 0.
    return sum / total;
}

float Noise::Ridged(float x, float y, int octaves, float gain) const
{
    float sum = 0.0f;
    float weight = 1.0f;
    float total = 0.0f;
    for (int octave = 0; octave < octaves; ++octave)
    {
        // Peaks at 1 where the noise crosses zero, and squaring narrows the crest: a sample of 0.1
        // gives 0.81, one of 0.5 gives 0.25. Unlike Fractal, the terms are not negative.
        const float ridge = 1.0f - std::fabs(Sample(x + 5.1f * static_cast<float>(octave), y + 3.7f * static_cast<float>(octave)));
        sum += weight * ridge * ridge;
        total += weight;
        weight *= gain;
        x *= 2.0f;
        y *= 2.0f;
    }
    return sum / total;
}
