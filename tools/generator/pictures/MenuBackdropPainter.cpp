#include "MenuBackdropPainter.hpp"

#include "Canvas.hpp"
#include "Noise.hpp"
#include "Rng.hpp"
#include "StarField.hpp"

#include <algorithm>
#include <cmath>

namespace {

constexpr std::uint64_t kNoiseSeed = 0x5A4B'0401;
constexpr std::uint64_t kStarSeed = 0x5A4B'0402;
constexpr std::uint64_t kDitherSeed = 0x5A4B'0403;

// The planet: a huge circle whose top rises to y = kHorizonTop in the middle.
constexpr float kPlanetRadius = 1500.0f;
constexpr float kPlanetX = 900.0f;
constexpr float kHorizonTop = 860.0f;
constexpr float kPlanetY = kHorizonTop + kPlanetRadius;

// Where the sun stands on the rim, as an angle from straight up (radians, clockwise).
constexpr float kSunAngle = 0.36f;

// The moon, upper left.
constexpr float kMoonX = 300.0f;
constexpr float kMoonY = 215.0f;
constexpr float kMoonRadius = 62.0f;

float SmoothStep(float edge0, float edge1, float x)
{
    const float t = std::min(1.0f, std::max(0.0f, (x - edge0) / (edge1 - edge0)));
    return t * t * (3.0f - 2.0f * t);
}

Rgba Mix(const Rgba& a, const Rgba& b, float t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

sf::Vector2f SunPosition()
{
    return {kPlanetX + kPlanetRadius * std::sin(kSunAngle), kPlanetY - kPlanetRadius * std::cos(kSunAngle)};
}

// Sky colour: indigo at the top, violet in the middle, a warm magenta haze low down.
Rgba Sky(float y, const Noise& noise, float x)
{
    const Rgba top{0.015f, 0.012f, 0.055f, 1.0f};
    const Rgba middle{0.07f, 0.03f, 0.14f, 1.0f};
    const Rgba low{0.26f, 0.08f, 0.24f, 1.0f};
    const float t = y / MenuBackdropPainter::kHeight;
    Rgba c = t < 0.55f ? Mix(top, middle, SmoothStep(0.0f, 0.55f, t)) : Mix(middle, low, SmoothStep(0.55f, 0.85f, t));
    // Faint high clouds of dust in the upper sky, kept out of the middle.
    const float dust = SmoothStep(0.1f, 0.7f, noise.Fractal(x * 0.0022f, y * 0.0035f, 5));
    const float keepOut = SmoothStep(250.0f, 520.0f, std::fabs(x - 1000.0f)) * (1.0f - SmoothStep(300.0f, 700.0f, y));
    c.r += 0.10f * dust * keepOut;
    c.g += 0.04f * dust * keepOut;
    c.b += 0.16f * dust * keepOut;
    return c;
}

// The planet's surface: a night side with faint cloud bands, lit along the rim.
Rgba Planet(float x, float y, const Noise& noise)
{
    const float dx = x - kPlanetX;
    const float dy = y - kPlanetY;
    const float distance = std::sqrt(dx * dx + dy * dy);
    const float depth = (kPlanetRadius - distance) / kPlanetRadius;
    // Bands follow the curve of the horizon, as on a gas giant.
    const float latitude = distance * 0.05f;
    const float band = noise.Fractal(latitude * 0.8f + noise.Fractal(x * 0.002f, y * 0.01f, 3) * 1.5f, x * 0.001f, 4);
    const Rgba deep{0.015f, 0.03f, 0.06f, 1.0f};
    const Rgba cloud{0.08f, 0.20f, 0.30f, 1.0f};
    Rgba c = Mix(deep, cloud, SmoothStep(-0.4f, 0.6f, band) * 0.9f);

    // Daylight creeps in along the rim, strongest beneath the sun.
    const float angle = std::atan2(dx, -dy);
    const float toward = std::exp(-std::pow((angle - kSunAngle) / 0.55f, 2.0f));
    const float rim = std::exp(-depth * kPlanetRadius / (28.0f + 140.0f * toward));
    const Rgba day{0.35f, 0.55f, 0.65f, 1.0f};
    c = Mix(c, day, rim * (0.25f + 0.75f * toward));
    return c;
}

} // namespace

sf::Image MenuBackdropPainter::Paint() const
{
    Canvas canvas(kWidth, kHeight);
    const Noise noise(kNoiseSeed);

    for (unsigned y = 0; y < kHeight; ++y)
    {
        for (unsigned x = 0; x < kWidth; ++x)
        {
            const float fx = static_cast<float>(x) + 0.5f;
            const float fy = static_cast<float>(y) + 0.5f;
            const float dx = fx - kPlanetX;
            const float dy = fy - kPlanetY;
            const float distance = std::sqrt(dx * dx + dy * dy);
            // Anti-aliased planet edge: blend over one pixel.
            const float inside = std::min(1.0f, std::max(0.0f, kPlanetRadius - distance + 0.5f));
            Rgba c = Sky(fy, noise, fx);
            if (inside > 0.0f)
                c = Mix(c, Planet(fx, fy, noise), inside);
            canvas.Premultiplied(x, y) = {c.r, c.g, c.b, 1.0f};
        }
    }

    // Stars, thinning out toward the hazy horizon and absent on the planet.
    Rng rng(kStarSeed);
    const StarField stars({3000, 320, 40, 6}, 0.9f);
    stars.Scatter(canvas, rng, [](float x, float y) {
        const float dx = x - kPlanetX;
        const float dy = y - kPlanetY;
        if (dx * dx + dy * dy < (kPlanetRadius + 6.0f) * (kPlanetRadius + 6.0f))
            return 0.0f;
        return 1.0f - SmoothStep(350.0f, 820.0f, y);
    });

    // Atmosphere: a glow hugging the rim, cyan near the surface, violet higher up,
    // strongest toward the sun.
    const sf::Vector2f sun = SunPosition();
    for (unsigned y = 600; y < kHeight; ++y)
    {
        for (unsigned x = 0; x < kWidth; ++x)
        {
            const float fx = static_cast<float>(x) + 0.5f;
            const float fy = static_cast<float>(y) + 0.5f;
            const float dx = fx - kPlanetX;
            const float dy = fy - kPlanetY;
            const float height = std::sqrt(dx * dx + dy * dy) - kPlanetRadius;
            if (height < -12.0f || height > 260.0f)
                continue;
            const float angle = std::atan2(dx, -dy);
            const float toward = std::exp(-std::pow((angle - kSunAngle) / 0.45f, 2.0f));
            const float strength = 0.35f + 0.9f * toward;
            const float thin = height < 0.0f ? std::exp(height / 4.0f) : std::exp(-height / 10.0f);
            const float haze = height < 0.0f ? 0.0f : std::exp(-height / 70.0f);
            Rgba& p = canvas.Premultiplied(x, y);
            p.r += strength * (0.35f * thin + 0.22f * haze);
            p.g += strength * (0.75f * thin + 0.14f * haze);
            p.b += strength * (0.95f * thin + 0.42f * haze);
        }
    }

    // The sun just cresting the rim: a warm bloom, a white core and long
    // horizontal streaks of light.
    canvas.RadialGlow(sun, 260.0f, {1.0f, 0.45f, 0.35f, 0.28f});
    canvas.RadialGlow(sun, 90.0f, {1.0f, 0.7f, 0.45f, 0.55f});
    canvas.RadialGlow(sun, 22.0f, {1.0f, 0.95f, 0.85f, 1.4f});
    canvas.RadialGlow(sun, 520.0f, {1.0f, 0.75f, 0.6f, 0.65f}, 0.012f);
    canvas.RadialGlow(sun, 240.0f, {0.7f, 0.85f, 1.0f, 0.5f}, 0.02f);

    // Faint rays fanning up from the sun, off to the right of the menu.
    for (int ray = 0; ray < 7; ++ray)
    {
        const float angle = 0.25f + 0.11f * static_cast<float>(ray) + rng.Range(-0.03f, 0.03f);
        const float length = rng.Range(380.0f, 700.0f);
        const float strength = rng.Range(0.05f, 0.10f);
        for (float t = 0.0f; t < length; t += 1.0f)
        {
            const float x = sun.x + std::sin(angle) * t;
            const float y = sun.y - std::cos(angle) * t;
            const float fade = strength * (1.0f - t / length) * SmoothStep(0.0f, 60.0f, t);
            const float width = 1.5f + t * 0.02f;
            for (float w = -3.0f * width; w <= 3.0f * width; w += 1.0f)
            {
                const float k = std::exp(-(w * w) / (width * width)) * fade;
                canvas.AddGlow(static_cast<int>(x + std::cos(angle) * w), static_cast<int>(y + std::sin(angle) * w),
                               {1.0f, 0.8f, 0.7f, k});
            }
        }
    }

    // The moon: a cratered disc lit from the sun's side.
    for (int y = static_cast<int>(kMoonY - kMoonRadius) - 1; y <= static_cast<int>(kMoonY + kMoonRadius) + 1; ++y)
    {
        for (int x = static_cast<int>(kMoonX - kMoonRadius) - 1; x <= static_cast<int>(kMoonX + kMoonRadius) + 1; ++x)
        {
            const float nx = (static_cast<float>(x) + 0.5f - kMoonX) / kMoonRadius;
            const float ny = (static_cast<float>(y) + 0.5f - kMoonY) / kMoonRadius;
            const float r2 = nx * nx + ny * ny;
            const float coverage = std::min(1.0f, std::max(0.0f, (1.0f - std::sqrt(r2)) * kMoonRadius + 0.5f));
            if (coverage <= 0.0f)
                continue;
            const float nz = std::sqrt(std::max(0.0f, 1.0f - r2));
            const float lit = std::max(0.0f, 0.80f * nx - 0.25f * ny + 0.55f * nz);
            const float craters = 0.82f + 0.18f * noise.Fractal(nx * 4.0f + 40.0f, ny * 4.0f, 4);
            const float v = 0.03f + 0.75f * std::pow(lit, 1.4f) * craters;
            canvas.Blend(x, y, {v * 0.95f, v * 0.92f, v * 1.0f, 1.0f}, coverage);
        }
    }
    canvas.RadialGlow({kMoonX, kMoonY}, kMoonRadius * 1.25f, {0.6f, 0.6f, 0.9f, 0.08f});

    // Shooting stars in the upper corners.
    const sf::Vector2f streaks[][2] = {
        {{1530.0f, 110.0f}, {1330.0f, 250.0f}},
        {{1780.0f, 300.0f}, {1640.0f, 395.0f}},
        {{620.0f, 90.0f}, {500.0f, 170.0f}},
    };
    for (const auto& streak : streaks)
    {
        const sf::Vector2f from = streak[0];
        const sf::Vector2f to = streak[1];
        const sf::Vector2f d = to - from;
        const float length = std::sqrt(d.x * d.x + d.y * d.y);
        for (float t = 0.0f; t <= length; t += 0.5f)
        {
            const float k = t / length;
            const sf::Vector2f p = from + d * k;
            // Bright head at `to`, tail fading back toward `from`.
            StarField::DrawStar(canvas, p.x, p.y, {0.8f, 0.9f, 1.0f, 0.05f * k * k}, 0.7f, 0.0f, 0.0f);
        }
        StarField::DrawStar(canvas, to.x, to.y, {0.9f, 0.95f, 1.0f, 0.9f}, 1.0f, 4.0f, 0.0f);
    }

    return canvas.ToImage(kDitherSeed);
}
