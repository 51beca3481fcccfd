/*
 * Draws shapes into a float buffer that is finer than the final picture by the supersample factor
 * in each direction, then averages it down to 8-bit pixels. Shapes and paints use picture units,
 * while Blend and AddGlow take stored pixel positions; the fill methods convert between them by
 * testing pixel centres. Edges are hard in the buffer and become smooth when ToImage averages the
 * samples. Colours are stored multiplied by their alpha, and drawing order matters, since Blend
 * covers what lies beneath.
 */
#include "Canvas.hpp"

#include "Rng.hpp"

#include <algorithm>
#include <cmath>

namespace {

float Clamp01(float v)
{
    return std::min(1.0f, std::max(0.0f, v));
}

float SegmentDistance(sf::Vector2f p, sf::Vector2f a, sf::Vector2f b)
{
    const sf::Vector2f ab = b - a;
    const sf::Vector2f ap = p - a;
    const float length2 = ab.x * ab.x + ab.y * ab.y;
    // The clamp keeps the nearest point on the segment: from (0,0) to (10,0), the point (13,4)
    // gives 1.3, held at 1, and a distance of 5. A segment of no length is measured from its
    // start.
    const float t = length2 > 0.0f ? Clamp01((ap.x * ab.x + ap.y * ab.y) / length2) : 0.0f;
    const sf::Vector2f d = ap - ab * t;
    return std::sqrt(d.x * d.x + d.y * d.y);
}

} // namespace

// The buffer size uses this->supersample, the value raised to at least 1, because the plain name
// means the parameter. That member has to be declared before pixels, since members are initialized
// in declaration order.
Canvas::Canvas(unsigned width, unsigned height, unsigned supersample)
    : width(width)
    , height(height)
    , supersample(std::max(1u, supersample))
    , pixels(static_cast<std::size_t>(width) * this->supersample * height * this->supersample)
{
}

unsigned Canvas::GetPixelWidth() const
{
    return width * supersample;
}

unsigned Canvas::GetPixelHeight() const
{
    return height * supersample;
}

unsigned Canvas::GetSupersample() const
{
    return supersample;
}

// Does no bounds check; Blend and AddGlow test the position before they call it.
Rgba& Canvas::Premultiplied(unsigned x, unsigned y)
{
    return pixels[static_cast<std::size_t>(y) * GetPixelWidth() + x];
}

// Lays a colour with straight alpha over the stored one. Half-transparent white over opaque black
// gives 0.5 in each channel and keeps alpha at 1. Positions outside the buffer are ignored, so
// callers may draw past the border.
void Canvas::Blend(int x, int y, const Rgba& color, float coverage)
{
    if (x < 0 || y < 0 || x >= static_cast<int>(GetPixelWidth()) || y >= static_cast<int>(GetPixelHeight()))
        return;
    Rgba& p = Premultiplied(static_cast<unsigned>(x), static_cast<unsigned>(y));
    const float alpha = Clamp01(color.a * coverage);
    const float keep = 1.0f - alpha;
    p.r = color.r * alpha + p.r * keep;
    p.g = color.g * alpha + p.g * keep;
    p.b = color.b * alpha + p.b * keep;
    p.a = alpha + p.a * keep;
}

void Canvas::AddGlow(int x, int y, const Rgba& color)
{
    if (x < 0 || y < 0 || x >= static_cast<int>(GetPixelWidth()) || y >= static_cast<int>(GetPixelHeight()))
        return;
    Rgba& p = Premultiplied(static_cast<unsigned>(x), static_cast<unsigned>(y));
    // Light is added without dimming what is already there, so channels can rise above 1 or above
    // their alpha; ToImage clamps them. Alpha still approaches 1 as in Blend: 0.5 on 0.5 gives
    // 0.75.
    p.r += color.r * color.a;
    p.g += color.g * color.a;
    p.b += color.b * color.a;
    p.a += Clamp01(color.a) * (1.0f - p.a);
}

void Canvas::FillWhere(float left, float top, float right, float bottom,
                       const std::function<bool(float, float)>& inside, const Paint& paint)
{
    const float scale = static_cast<float>(supersample);
    // The box is rounded outward and clipped to the buffer. Surplus pixels at its rim cost a test
    // but are not painted, as inside decides by the pixel centre.
    const int x0 = std::max(0, static_cast<int>(std::floor(left * scale)));
    const int y0 = std::max(0, static_cast<int>(std::floor(top * scale)));
    const int x1 = std::min(static_cast<int>(GetPixelWidth()) - 1, static_cast<int>(std::ceil(right * scale)));
    const int y1 = std::min(static_cast<int>(GetPixelHeight()) - 1, static_cast<int>(std::ceil(bottom * scale)));
    for (int y = y0; y <= y1; ++y)
    {
        const float fy = (static_cast<float>(y) + 0.5f) / scale;
        for (int x = x0; x <= x1; ++x)
        {
            const float fx = (static_cast<float>(x) + 0.5f) / scale;
            if (inside(fx, fy))
                Blend(x, y, paint(fx, fy));
        }
    }
}

void Canvas::FillPolygon(const std::vector<sf::Vector2f>& points, const Paint& paint)
{
    if (points.size() < 3)
        return;
    const float scale = static_cast<float>(supersample);
    float top = points.front().y;
    float bottom = top;
    for (const auto& p : points)
    {
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }

    // Even-odd scanline fill, sampling each stored pixel at its centre.
    std::vector<float> crossings;
    const int y0 = std::max(0, static_cast<int>(std::floor(top * scale)));
    const int y1 = std::min(static_cast<int>(GetPixelHeight()) - 1, static_cast<int>(std::ceil(bottom * scale)));
    for (int y = y0; y <= y1; ++y)
    {
        const float fy = (static_cast<float>(y) + 0.5f) / scale;
        crossings.clear();
        for (std::size_t i = 0; i < points.size(); ++i)
        {
            const sf::Vector2f a = points[i];
            const sf::Vector2f b = points[(i + 1) % points.size()];
            // One end of the edge is included and the other is not, so a corner lying exactly on
            // the scanline is not counted twice where the outline passes through it. Horizontal
            // edges never match, which also keeps the division below from meeting zero.
            if ((a.y <= fy && b.y > fy) || (b.y <= fy && a.y > fy))
                crossings.push_back(a.x + (fy - a.y) / (b.y - a.y) * (b.x - a.x));
        }
        std::sort(crossings.begin(), crossings.end());
        // Between sorted crossings the line is alternately inside and outside, so they are taken
        // in pairs.
        for (std::size_t i = 0; i + 1 < crossings.size(); i += 2)
        {
            // Fills the pixels whose centre lies from the left crossing up to, but not including,
            // the right one. At scale 1, crossings 2.0 and 5.0 fill pixels 2, 3 and 4, and a
            // neighbour starting at 5.0 begins at pixel 5, so a shared edge is not blended twice.
            const int xa = std::max(0, static_cast<int>(std::ceil(crossings[i] * scale - 0.5f)));
            const int xb = std::min(static_cast<int>(GetPixelWidth()) - 1,
                                    static_cast<int>(std::ceil(crossings[i + 1] * scale - 0.5f)) - 1);
            for (int x = xa; x <= xb; ++x)
            {
                const float fx = (static_cast<float>(x) + 0.5f) / scale;
                Blend(x, y, paint(fx, fy));
            }
        }
    }
}

void Canvas::FillEllipse(sf::Vector2f centre, sf::Vector2f radii, const Paint& paint)
{
    FillWhere(centre.x - radii.x, centre.y - radii.y, centre.x + radii.x, centre.y + radii.y,
              [&](float x, float y) {
                  const float dx = (x - centre.x) / radii.x;
                  const float dy = (y - centre.y) / radii.y;
                  return dx * dx + dy * dy <= 1.0f;
              },
              paint);
}

// Paints the points within half the width of the nearest segment, which gives round ends and round
// joints. Fewer than two points draw nothing.
void Canvas::StrokePath(const std::vector<sf::Vector2f>& points, bool closed, float width, const Paint& paint)
{
    if (points.size() < 2)
        return;
    float left = points.front().x;
    float right = left;
    float top = points.front().y;
    float bottom = top;
    for (const auto& p : points)
    {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    const float half = width * 0.5f;
    // A closed path has one more segment, from the last point back to the first; the modulo below
    // wraps to it.
    const std::size_t segments = closed ? points.size() : points.size() - 1;
    // One pass over the pixels, so joints where segments overlap are painted once.
    FillWhere(left - half, top - half, right + half, bottom + half,
              [&](float x, float y) {
                  for (std::size_t i = 0; i < segments; ++i)
                      if (SegmentDistance({x, y}, points[i], points[(i + 1) % points.size()]) <= half)
                          return true;
                  return false;
              },
              paint);
}

// Adds a bell-shaped spot of light whose strength falls to about 37% at one radius. scaleY
// stretches or flattens it vertically: 0.5 makes it half as high as wide.
void Canvas::RadialGlow(sf::Vector2f centre, float radius, const Rgba& color, float scaleY)
{
    const float scale = static_cast<float>(supersample);
    const float reach = radius * 3.0f;
    const int x0 = std::max(0, static_cast<int>(std::floor((centre.x - reach) * scale)));
    const int x1 = std::min(static_cast<int>(GetPixelWidth()) - 1, static_cast<int>(std::ceil((centre.x + reach) * scale)));
    const int y0 = std::max(0, static_cast<int>(std::floor((centre.y - reach * scaleY) * scale)));
    const int y1 = std::min(static_cast<int>(GetPixelHeight()) - 1,
                            static_cast<int>(std::ceil((centre.y + reach * scaleY) * scale)));
    for (int y = y0; y <= y1; ++y)
    {
        const float dy = ((static_cast<float>(y) + 0.5f) / scale - centre.y) / (radius * scaleY);
        for (int x = x0; x <= x1; ++x)
        {
            const float dx = ((static_cast<float>(x) + 0.5f) / scale - centre.x) / radius;
            const float d2 = dx * dx + dy * dy;
            // Beyond three radii the factor would be below exp(-9), about 0.0001, so the glow is
            // cut there; the box above uses the same reach.
            if (d2 > 9.0f)
                continue;
            Rgba c = color;
            c.a *= std::exp(-d2);
            AddGlow(x, y, c);
        }
    }
}

// Catmull-Rom spline: the curve passes through the given points, and the neighbours of a section
// set its direction. For n points it returns (n - 1) * steps + 1 points, so 4 points with 8 steps
// give 25.
std::vector<sf::Vector2f> Canvas::SmoothCurve(const std::vector<sf::Vector2f>& points, int steps)
{
    std::vector<sf::Vector2f> curve;
    if (points.size() < 2)
        return points;
    // Repeats the first and last point for indices outside the list, because the end sections lack
    // a neighbour on one side.
    const auto at = [&](std::ptrdiff_t i) {
        const auto last = static_cast<std::ptrdiff_t>(points.size()) - 1;
        return points[static_cast<std::size_t>(std::min(last, std::max<std::ptrdiff_t>(0, i)))];
    };
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
    {
        const auto k = static_cast<std::ptrdiff_t>(i);
        const sf::Vector2f p0 = at(k - 1);
        const sf::Vector2f p1 = at(k);
        const sf::Vector2f p2 = at(k + 1);
        const sf::Vector2f p3 = at(k + 2);
        for (int s = 0; s < steps; ++s)
        {
            const float t = static_cast<float>(s) / static_cast<float>(steps);
            const float t2 = t * t;
            const float t3 = t2 * t;
            curve.push_back(0.5f * (2.0f * p1 + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2
                                    + (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3));
        }
    }
    // Sections stop short of t = 1, where the next one starts, so the final point has to be added
    // by hand.
    curve.push_back(points.back());
    return curve;
}

// Averages each block of samples into one pixel and adds a small seeded dither, which breaks up
// bands in smooth gradients. The same drawing and seed give the same noise.
sf::Image Canvas::ToImage(std::uint64_t ditherSeed) const
{
    Rng rng(ditherSeed);
    sf::Image image;
    image.create(width, height, sf::Color::Transparent);
    const float samples = static_cast<float>(supersample * supersample);
    for (unsigned y = 0; y < height; ++y)
    {
        for (unsigned x = 0; x < width; ++x)
        {
            Rgba sum;
            for (unsigned sy = 0; sy < supersample; ++sy)
            {
                const Rgba* row = &pixels[static_cast<std::size_t>(y * supersample + sy) * GetPixelWidth() + x * supersample];
                for (unsigned sx = 0; sx < supersample; ++sx)
                {
                    sum.r += row[sx].r;
                    sum.g += row[sx].g;
                    sum.b += row[sx].b;
                    sum.a += row[sx].a;
                }
            }
            const float alpha = Clamp01(sum.a / samples);
            // Empty pixels keep the transparent fill and draw no random numbers, so the noise
            // pattern depends on which pixels are covered.
            if (alpha <= 0.0f)
                continue;
            // Back to straight alpha; light brighter than white saturates.
            const float toStraight = 1.0f / (sum.a > 0.0f ? sum.a : 1.0f);
            // The difference of two uniforms centres on zero; halved below, it shifts a channel by
            // less than half a level. The three channels share one offset, so the noise changes
            // brightness more than hue, and alpha gets none.
            const float dither = rng.Unit() - rng.Unit();
            const auto channel = [dither](float v) {
                const long level = std::lround(Clamp01(v) * 255.0f + dither * 0.5f);
                return static_cast<sf::Uint8>(std::min(255L, std::max(0L, level)));
            };
            const auto alphaByte = static_cast<sf::Uint8>(std::min(255L, std::lround(alpha * 255.0f)));
            image.setPixel(x, y, sf::Color(channel(sum.r * toStraight), channel(sum.g * toStraight),
                                           channel(sum.b * toStraight), alphaByte));
        }
    }
    return image;
}
