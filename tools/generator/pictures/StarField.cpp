/*
 * Draws stars by adding light to a canvas in four tiers, from faint dots to stars with halo and
 * spikes. For each star Scatter finds a position through the density mask, picks a tint and sets
 * the alpha, then hands over to DrawStar, which keeps no state. A single Rng feeds positions,
 * tints, alphas and sizes, so changing one count or the mask also moves the stars drawn after it.
 */
#include "StarField.hpp"

#include "Rng.hpp"

#include <algorithm>
#include <cmath>

StarField::StarField(Counts counts, float brightness)
    : counts(counts)
    , brightness(brightness)
{
}

Rgba StarField::StarColor(Rng& rng)
{
    // Mostly white, tinted by temperature: blue-white, white, warm yellow, a rare red.
    const float pick = rng.Unit();
    // The limits are cumulative: 30% blue-white, 40% white, 23% yellow and the last 7% red.
    // Scatter replaces the alpha of 1 with the tier's own.
    if (pick < 0.30f)
        return {0.75f, 0.85f, 1.0f, 1.0f};
    if (pick < 0.70f)
        return {1.0f, 1.0f, 1.0f, 1.0f};
    if (pick < 0.93f)
        return {1.0f, 0.92f, 0.75f, 1.0f};
    return {1.0f, 0.72f, 0.6f, 1.0f};
}

void StarField::DrawStar(Canvas& canvas, float x, float y, const Rgba& color, float sigma,
                         float haloRadius, float spikeLength)
{
    // At three sigma the Gaussian is down to exp(-4.5), about 1% of its peak, so the cut edge does
    // not show. A sigma of 0.55 gives a reach of 2, a block of 5 by 5 pixels. Sigma must be above
    // zero because it is divided by below.
    const int reach = static_cast<int>(std::ceil(sigma * 3.0f));
    const int cx = static_cast<int>(std::floor(x));
    const int cy = static_cast<int>(std::floor(y));
    for (int py = cy - reach; py <= cy + reach; ++py)
    {
        for (int px = cx - reach; px <= cx + reach; ++px)
        {
            // Distances are taken from pixel centres, so a star at x = 10.5 peaks on pixel 10 and
            // other fractions spread over its neighbours.
            const float dx = static_cast<float>(px) + 0.5f - x;
            const float dy = static_cast<float>(py) + 0.5f - y;
            Rgba c = color;
            c.a *= std::exp(-(dx * dx + dy * dy) / (2.0f * sigma * sigma));
            canvas.AddGlow(px, py, c);
        }
    }
    if (haloRadius > 0.0f)
        canvas.RadialGlow({x, y}, haloRadius, {color.r, color.g, color.b, color.a * 0.22f});
    if (spikeLength > 0.0f)
    {
        // Thin horizontal and vertical streaks, fading with distance.
        const int length = static_cast<int>(spikeLength);
        for (int i = -length; i <= length; ++i)
        {
            // Both arms cross here, so the centre would get the full streak twice on top of the
            // dot.
            if (i == 0)
                continue;
            const float t = static_cast<float>(std::abs(i)) / spikeLength;
            // Halfway along a spike t is 0.5 and the streak has 0.25 * 0.55, about 14%, of the
            // star's alpha.
            const float fall = (1.0f - t) * (1.0f - t) * 0.55f * color.a;
            for (int w = -1; w <= 1; ++w)
            {
                const float across = w == 0 ? 1.0f : 0.25f;
                const Rgba c{color.r, color.g, color.b, fall * across};
                canvas.AddGlow(cx + i, cy + w, c);
                canvas.AddGlow(cx + w, cy + i, c);
            }
        }
    }
}

void StarField::Scatter(Canvas& canvas, Rng& rng, const Density& density) const
{
    const float width = static_cast<float>(canvas.GetPixelWidth());
    const float height = static_cast<float>(canvas.GetPixelHeight());
    const auto place = [&](float& x, float& y) {
        // Rejection sampling against the density mask; give up after a few tries.
        for (int attempt = 0; attempt < 8; ++attempt)
        {
            x = rng.Range(0.0f, width);
            y = rng.Range(0.0f, height);
            if (rng.Unit() < density(x, y))
                return true;
        }
        // The caller must skip this star, as x and y hold a rejected point. The counts are
        // therefore upper limits: a mask of 0.5 everywhere loses about one star in 256.
        return false;
    };

    float x = 0.0f;
    float y = 0.0f;
    for (int i = 0; i < counts.faint; ++i)
    {
        if (!place(x, y))
            continue;
        Rgba c = StarColor(rng);
        // Many dim, few bright: a steep power law.
        c.a = brightness * (0.12f + 0.5f * std::pow(rng.Unit(), 3.0f));
        DrawStar(canvas, x, y, c, 0.55f, 0.0f, 0.0f);
    }
    for (int i = 0; i < counts.medium; ++i)
    {
        if (!place(x, y))
            continue;
        Rgba c = StarColor(rng);
        c.a = brightness * rng.Range(0.5f, 0.95f);
        DrawStar(canvas, x, y, c, rng.Range(0.65f, 0.85f), 0.0f, 0.0f);
    }
    for (int i = 0; i < counts.bright; ++i)
    {
        if (!place(x, y))
            continue;
        Rgba c = StarColor(rng);
        c.a = brightness * rng.Range(0.9f, 1.2f);
        DrawStar(canvas, x, y, c, rng.Range(0.8f, 1.0f), rng.Range(3.0f, 6.0f), 0.0f);
    }
    for (int i = 0; i < counts.hero; ++i)
    {
        if (!place(x, y))
            continue;
        Rgba c = StarColor(rng);
        c.a = brightness * 1.4f;
        DrawStar(canvas, x, y, c, 1.1f, rng.Range(8.0f, 13.0f), rng.Range(14.0f, 26.0f));
    }
}
