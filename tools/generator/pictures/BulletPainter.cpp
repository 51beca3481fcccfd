#include "BulletPainter.hpp"

#include "Canvas.hpp"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kAxis = BulletPainter::kWidth / 2.0f;
constexpr float kHead = 42.0f;
constexpr float kTail = 270.0f;
constexpr float kCoreRadius = 17.0f;
constexpr float kBorderFade = 14.0f;

float SmoothStep(float edge0, float edge1, float x)
{
    const float t = std::min(1.0f, std::max(0.0f, (x - edge0) / (edge1 - edge0)));
    return t * t * (3.0f - 2.0f * t);
}

} // namespace

sf::Image BulletPainter::Paint() const
{
    // The game samples this picture sparsely (every tenth pixel), so every
    // feature is broad and every gradient smooth.
    Canvas canvas(kWidth, kHeight, 2);
    const float scale = static_cast<float>(canvas.GetSupersample());
    for (unsigned py = 0; py < canvas.GetPixelHeight(); ++py)
    {
        const float y = (static_cast<float>(py) + 0.5f) / scale;
        // 0 at the head, 1 at the end of the trail.
        const float along = std::min(1.0f, std::max(0.0f, (y - kHead) / (kTail - kHead)));
        const float radius = kCoreRadius * (1.0f - 0.55f * along);
        const float strength = 1.0f - 0.85f * along * along;
        for (unsigned px = 0; px < canvas.GetPixelWidth(); ++px)
        {
            const float x = (static_cast<float>(px) + 0.5f) / scale;
            const float dx = x - kAxis;
            const float dy = y < kHead ? y - kHead : (y > kTail ? y - kTail : 0.0f);
            const float distance = std::sqrt(dx * dx + dy * dy);

            const float core = SmoothStep(radius + 3.0f, radius - 3.0f, distance) * strength;
            const float glow = std::exp(-std::pow(distance / (radius * 1.9f), 2.0f)) * strength;
            const float halo = std::exp(-std::pow(distance / (radius * 2.6f), 2.0f)) * 0.6f * strength;
            // The halo is pulled down to nothing before the picture's border, so
            // the sprite never shows the edge of its rectangle.
            const float border = SmoothStep(0.0f, kBorderFade, std::min(x, kWidth - x))
                                 * SmoothStep(0.0f, kBorderFade, std::min(y, kHeight - y));

            // White core, cyan glow, blue halo.
            const float alpha = std::min(1.0f, std::max({core, glow, halo})) * border;
            if (alpha <= 0.002f)
                continue;
            const float whiteness = core;
            const float cyan = std::min(1.0f, glow / std::max(alpha, 1e-4f));
            Rgba c{0.15f + 0.35f * cyan, 0.55f + 0.45f * cyan, 1.0f, alpha};
            c.r += (1.0f - c.r) * whiteness;
            c.g += (1.0f - c.g) * whiteness;
            c.b += (1.0f - c.b) * whiteness;
            canvas.Blend(static_cast<int>(px), static_cast<int>(py), c);
        }
    }
    return canvas.ToImage(0x5A4B'0201);
}
