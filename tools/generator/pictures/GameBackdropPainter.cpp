/*
 * Builds the backdrop in passes over one canvas: an opaque navy ground with the nebula's light
 * added, then stars, then a vignette, then conversion to an 8-bit image. The first pass overwrites
 * each pixel, so it has to run before the stars; the vignette multiplies what is already there, so
 * it dims ground, nebula and stars alike. The nebula comes from layered noise in a half-size field
 * that is sampled with interpolation. BandWeight shapes both the nebula and the star scatter,
 * which keeps them on the same diagonal. Noise, stars and dither each start from a fixed seed.
 */
#include "GameBackdropPainter.hpp"

#include "Canvas.hpp"
#include "Noise.hpp"
#include "Rng.hpp"
#include "StarField.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr std::uint64_t kNoiseSeed = 0x5A4B'0001;
constexpr std::uint64_t kStarSeed = 0x5A4B'0002;
constexpr std::uint64_t kDitherSeed = 0x5A4B'0003;

// The nebula is smooth, so it is computed at half size and stretched.
constexpr unsigned kNebulaDivisor = 2;

// Overall nebula strength: keeps its brightest wisps around a third of white.
constexpr float kNebulaStrength = 0.9f;

// Clamps to 0..1 and then eases with zero slope at both ends, so thresholds leave no visible
// crease. The edges must differ, or the division breaks down. For edges -0.3 and 0.35, an x of
// 0.025 gives t = 0.5 and a result of 0.5.
float SmoothStep(float edge0, float edge1, float x)
{
    const float t = std::min(1.0f, std::max(0.0f, (x - edge0) / (edge1 - edge0)));
    return t * t * (3.0f - 2.0f * t);
}

// Alpha is fixed at 1 rather than mixed, and t is not clamped, so callers must keep it within
// 0..1.
Rgba Mix(const Rgba& a, const Rgba& b, float t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1.0f};
}

// How far a point lies inside the diagonal band the nebula and most stars follow:
// 1 on its centre line, falling off smoothly (rising from lower left to upper right).
float BandWeight(float x, float y)
{
    // The centre line runs from (0, 885.6) to (1920, 194.4) in full-size pixels. The cross product
    // divided by the line's length is the perpendicular distance, and at 291.6 pixels (the spread)
    // the weight has dropped to 1/e, about 0.37.
    const float ax = 0.0f;
    const float ay = 0.82f * GameBackdropPainter::kHeight;
    const float bx = static_cast<float>(GameBackdropPainter::kWidth);
    const float by = 0.18f * GameBackdropPainter::kHeight;
    const float dx = bx - ax;
    const float dy = by - ay;
    const float length = std::sqrt(dx * dx + dy * dy);
    const float distance = std::fabs((x - ax) * dy - (y - ay) * dx) / length;
    const float spread = 0.27f * GameBackdropPainter::kHeight;
    return std::exp(-(distance * distance) / (spread * spread));
}

// Row-major grid of light to be added to the ground, not a finished picture.
struct NebulaField
{
    unsigned width = 0;
    unsigned height = 0;
    std::vector<Rgba> light;

    // Takes field coordinates, not canvas pixels. The upper clamp leaves room for the right and
    // lower neighbours: at width 960, x stops at 958.999, so x0 is 958 and x0 + 1 is still the
    // last column.
    Rgba At(float x, float y) const
    {
        // Bilinear lookup in the half-size field.
        const float fx = std::min(static_cast<float>(width) - 1.001f, std::max(0.0f, x));
        const float fy = std::min(static_cast<float>(height) - 1.001f, std::max(0.0f, y));
        const auto x0 = static_cast<unsigned>(fx);
        const auto y0 = static_cast<unsigned>(fy);
        const float tx = fx - static_cast<float>(x0);
        const float ty = fy - static_cast<float>(y0);
        const Rgba& a = light[y0 * width + x0];
        const Rgba& b = light[y0 * width + x0 + 1];
        const Rgba& c = light[(y0 + 1) * width + x0];
        const Rgba& d = light[(y0 + 1) * width + x0 + 1];
        return Mix(Mix(a, b, tx), Mix(c, d, tx), ty);
    }
};

NebulaField PaintNebula()
{
    const Noise noise(kNoiseSeed);
    NebulaField field;
    field.width = GameBackdropPainter::kWidth / kNebulaDivisor;
    field.height = GameBackdropPainter::kHeight / kNebulaDivisor;
    field.light.resize(static_cast<std::size_t>(field.width) * field.height);

    const Rgba violet{0.62f, 0.20f, 0.66f, 1.0f};
    const Rgba blue{0.16f, 0.32f, 0.85f, 1.0f};
    const Rgba teal{0.10f, 0.58f, 0.62f, 1.0f};
    const Rgba rose{1.0f, 0.58f, 0.62f, 1.0f};
    // One scale for both axes keeps the clouds from being stretched: the field is 2 noise units
    // high and about 3.6 wide.
    const float noiseScale = 2.0f / static_cast<float>(field.height);

    for (unsigned y = 0; y < field.height; ++y)
    {
        for (unsigned x = 0; x < field.width; ++x)
        {
            const float px = static_cast<float>(x) * noiseScale;
            const float py = static_cast<float>(y) * noiseScale;
            // Domain warp: the clouds curl instead of looking like plain noise.
            const float qx = noise.Fractal(px, py, 4);
            // The offset reads a distant part of the same noise, so the vertical warp is not a
            // copy of the horizontal one.
            const float qy = noise.Fractal(px + 5.2f, py + 1.3f, 4);
            const float rx = px + 0.9f * qx;
            const float ry = py + 0.9f * qy;

            const float density = SmoothStep(-0.3f, 0.35f, noise.Fractal(rx, ry, 6));
            const float lanes = SmoothStep(0.55f, 0.9f, noise.Ridged(rx * 1.7f + 3.0f, ry * 1.7f, 4));
            // BandWeight works in full-size pixels, so field coordinates are scaled back up first.
            const float band = BandWeight(static_cast<float>(x * kNebulaDivisor), static_cast<float>(y * kNebulaDivisor));
            const float patch = 0.55f + 0.45f * noise.Fractal(px * 0.5f + 20.0f, py * 0.5f, 2);
            // Dust lanes remove at most 60% of the light, and 12% remains far from the band, so
            // neither cuts the nebula off completely.
            const float amount = density * (1.0f - 0.6f * lanes) * (0.12f + 0.88f * band) * patch;
            // Bright wisps: thin ridges of emission inside the band.
            const float wisps = std::pow(noise.Ridged(rx * 2.2f - 4.0f, ry * 2.2f + 8.0f, 4), 4.0f) * band * density;

            // Hue is read from the unwarped position at a low frequency, so colours change over
            // broader areas than the cloud detail.
            const float hueA = SmoothStep(-0.15f, 0.45f, noise.Fractal(px * 0.6f + 11.0f, py * 0.6f, 3));
            const float hueB = SmoothStep(-0.1f, 0.35f, noise.Fractal(px * 0.9f - 7.0f, py * 0.9f + 3.0f, 3));
            Rgba color = Mix(Mix(blue, violet, hueA), teal, hueB * 0.85f);
            // The densest knots glow warmer.
            color = Mix(color, rose, density * density * 0.35f);

            const float strength = kNebulaStrength * amount;
            const float wispStrength = kNebulaStrength * 0.35f * wisps;
            const Rgba wispColor = Mix(rose, teal, hueB);
            field.light[y * field.width + x] = {color.r * strength + wispColor.r * wispStrength,
                                                color.g * strength + wispColor.g * wispStrength,
                                                color.b * strength + wispColor.b * wispStrength, 1.0f};
        }
    }
    return field;
}

} // namespace

sf::Image GameBackdropPainter::Paint() const
{
    // With the default supersample of 1, stored pixels match design pixels, so the loops can index
    // by kWidth and kHeight.
    Canvas canvas(kWidth, kHeight);
    const NebulaField nebula = PaintNebula();

    const float w = static_cast<float>(kWidth);
    const float h = static_cast<float>(kHeight);
    for (unsigned y = 0; y < kHeight; ++y)
    {
        for (unsigned x = 0; x < kWidth; ++x)
        {
            const float fx = static_cast<float>(x);
            const float fy = static_cast<float>(y);
            // Deep navy ground, a touch lighter toward the bottom.
            const float t = fy / h;
            // Alpha is 1, so premultiplied and straight colour are equal and the nebula's light
            // can simply be added to the channels.
            Rgba& p = canvas.Premultiplied(x, y);
            p = {0.012f + 0.012f * t, 0.014f + 0.008f * t, 0.040f + 0.025f * t, 1.0f};

            // Dividing as float keeps the half steps: canvas column 5 reads field position 2.5,
            // midway between two cells.
            const Rgba glow = nebula.At(fx / kNebulaDivisor, fy / kNebulaDivisor);
            p.r += glow.r;
            p.g += glow.g;
            p.b += glow.b;
        }
    }

    Rng rng(kStarSeed);
    const StarField stars({5200, 520, 60, 9}, 1.0f);
    // The weight runs from 1 on the band's centre line down toward 0.45 far from it, so the
    // outskirts keep some stars.
    stars.Scatter(canvas, rng, [](float x, float y) { return 0.45f + 0.55f * BandWeight(x, y); });

    // A soft vignette pulls the corners down so the HUD corners stay calm.
    for (unsigned y = 0; y < kHeight; ++y)
    {
        for (unsigned x = 0; x < kWidth; ++x)
        {
            // Offsets run from -1 to 1, so the squared distance is 0 in the centre, 1 at the
            // middle of an edge and 2 in a corner. That gives shades of 1, about 0.85 and 0.65;
            // alpha stays untouched.
            const float dx = (static_cast<float>(x) / w - 0.5f) * 2.0f;
            const float dy = (static_cast<float>(y) / h - 0.5f) * 2.0f;
            const float shade = 1.0f - 0.35f * SmoothStep(0.5f, 1.6f, dx * dx + dy * dy);
            Rgba& p = canvas.Premultiplied(x, y);
            p.r *= shade;
            p.g *= shade;
            p.b *= shade;
        }
    }
    return canvas.ToImage(kDitherSeed);
}
