#include "ShipPainter.hpp"

#include "Canvas.hpp"
#include "Noise.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr unsigned kSupersample = 4;
constexpr float kCentre = 100.0f;
constexpr std::uint64_t kGrimeSeed = 0x5A4B'0101;

// Key light from the upper left, toward the viewer.
struct Vec3
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

Vec3 Normalised(Vec3 v)
{
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return {v.x / length, v.y / length, v.z / length};
}

float Dot(const Vec3& a, const Vec3& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

const Vec3 kLight = Normalised({-0.55f, -0.45f, 0.70f});
const Vec3 kHalfway = Normalised({kLight.x, kLight.y, kLight.z + 1.0f});

const Rgba kHull{0.84f, 0.87f, 0.92f, 1.0f};
const Rgba kWing{0.76f, 0.79f, 0.86f, 1.0f};
const Rgba kAccent{0.93f, 0.26f, 0.18f, 1.0f};
const Rgba kMetal{0.30f, 0.32f, 0.38f, 1.0f};
const Rgba kOutline{0.05f, 0.06f, 0.09f, 1.0f};

// Simple Blinn-Phong shading of a base colour for a surface normal.
Rgba Shade(const Rgba& base, const Vec3& normal, float shine)
{
    const Vec3 n = Normalised(normal);
    const float diffuse = std::max(0.0f, Dot(n, kLight));
    const float specular = shine * std::pow(std::max(0.0f, Dot(n, kHalfway)), 36.0f);
    const float light = 0.30f + 0.80f * diffuse;
    return {base.r * light + specular, base.g * light + specular, base.b * light + specular, base.a};
}

Rgba Scaled(const Rgba& c, float k)
{
    return {c.r * k, c.g * k, c.b * k, c.a};
}

std::vector<sf::Vector2f> Mirrored(const std::vector<sf::Vector2f>& points)
{
    std::vector<sf::Vector2f> mirror;
    for (const auto& p : points)
        mirror.push_back({2.0f * kCentre - p.x, p.y});
    return mirror;
}

// Right half of the fuselage, nose to tail: (y, half width).
const std::vector<sf::Vector2f> kFuselageProfile = {
    {6.0f, 0.0f},    {12.0f, 3.4f},   {22.0f, 6.6f},   {36.0f, 9.6f},   {55.0f, 12.6f},  {80.0f, 15.2f},
    {105.0f, 17.0f}, {130.0f, 17.6f}, {150.0f, 17.0f}, {165.0f, 15.6f}, {174.0f, 14.0f},
};

class Fuselage
{
public:
    Fuselage()
    {
        std::vector<sf::Vector2f> right;
        for (const auto& p : kFuselageProfile)
            right.push_back({kCentre + p.y, p.x});
        rightEdge = Canvas::SmoothCurve(right, 8);
    }

    std::vector<sf::Vector2f> Outline() const
    {
        std::vector<sf::Vector2f> outline = rightEdge;
        for (auto it = rightEdge.rbegin(); it != rightEdge.rend(); ++it)
            outline.push_back({2.0f * kCentre - it->x, it->y});
        return outline;
    }

    // Half width at height y (0 outside the hull).
    float HalfWidth(float y) const
    {
        for (std::size_t i = 0; i + 1 < rightEdge.size(); ++i)
        {
            const sf::Vector2f a = rightEdge[i];
            const sf::Vector2f b = rightEdge[i + 1];
            if (y >= a.y && y <= b.y && b.y > a.y)
                return a.x - kCentre + (b.x - a.x) * (y - a.y) / (b.y - a.y);
        }
        return 0.0f;
    }

private:
    std::vector<sf::Vector2f> rightEdge;
};

// Distance of p from the line through a and b, positive on the left of a->b.
float LineDistance(sf::Vector2f p, sf::Vector2f a, sf::Vector2f b)
{
    const sf::Vector2f d = b - a;
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    return ((p.x - a.x) * d.y - (p.y - a.y) * d.x) / length;
}

} // namespace

sf::Image ShipPainter::Paint() const
{
    Canvas canvas(kSize, kSize, kSupersample);
    const Noise grime(kGrimeSeed);
    const Fuselage fuselage;
    const auto solid = [](const Rgba& c) { return [c](float, float) { return c; }; };

    // Right-hand parts; the left ones are mirror images.
    const std::vector<sf::Vector2f> wing = {
        {112.0f, 84.0f}, {150.0f, 116.0f}, {184.0f, 138.0f}, {187.0f, 158.0f}, {150.0f, 161.0f}, {113.0f, 157.0f},
    };
    const std::vector<sf::Vector2f> pod = {
        {181.0f, 114.0f}, {183.0f, 108.0f}, {189.0f, 108.0f}, {191.0f, 114.0f}, {191.0f, 162.0f}, {181.0f, 162.0f},
    };
    const std::vector<sf::Vector2f> barrel = {{184.8f, 94.0f}, {187.2f, 94.0f}, {187.2f, 110.0f}, {184.8f, 110.0f}};
    const std::vector<sf::Vector2f> fin = {{109.0f, 132.0f}, {114.0f, 131.0f}, {127.0f, 166.0f}, {121.0f, 170.0f}};
    const std::vector<sf::Vector2f> canard = {{111.0f, 60.0f}, {127.0f, 78.0f}, {124.0f, 82.0f}, {111.0f, 78.0f}};

    // 1. Dark outlines first: the fills below cover their inner half, leaving a
    //    thin rim that keeps the silhouette crisp on any backdrop.
    for (const auto* part : {&fin, &wing, &pod, &barrel, &canard})
    {
        canvas.StrokePath(*part, true, 3.2f, solid(kOutline));
        canvas.StrokePath(Mirrored(*part), true, 3.2f, solid(kOutline));
    }
    canvas.StrokePath(fuselage.Outline(), true, 3.2f, solid(kOutline));

    // 2. Twin tail fins, seen edge-on and canted outward.
    canvas.FillPolygon(fin, [](float, float) { return Shade(kMetal, {0.5f, 0.0f, 0.85f}, 0.2f); });
    canvas.FillPolygon(Mirrored(fin), [](float, float) { return Shade(kMetal, {-0.5f, 0.0f, 0.85f}, 0.2f); });

    // 3. Wings with a slight dihedral, a red stripe behind the leading edge,
    //    a panel line and a darker tip.
    const auto wingPaint = [&](float side) {
        return [&, side](float x, float y) {
            const float rx = side > 0.0f ? x : 2.0f * kCentre - x;
            const sf::Vector2f p{rx, y};
            const float fromLeading = -LineDistance(p, wing[0], wing[2]);
            const float span = (rx - 112.0f) / 75.0f;
            Rgba base = kWing;
            if (fromLeading > 5.0f && fromLeading < 10.0f && rx > 128.0f && rx < 178.0f)
                base = kAccent;
            if (std::fabs(fromLeading - 21.0f) < 0.6f && rx > 120.0f && rx < 176.0f)
                base = Scaled(base, 0.72f);
            base = Scaled(base, (1.0f - 0.18f * span) * (0.96f + 0.04f * grime.Fractal(x * 0.15f, y * 0.15f, 3)));
            return Shade(base, {0.18f * side, 0.0f, 0.98f}, 0.25f);
        };
    };
    canvas.FillPolygon(wing, wingPaint(1.0f));
    canvas.FillPolygon(Mirrored(wing), wingPaint(-1.0f));

    // 4. Canards near the nose.
    canvas.FillPolygon(canard, [](float, float) { return Shade(kWing, {0.25f, -0.1f, 0.96f}, 0.25f); });
    canvas.FillPolygon(Mirrored(canard), [](float, float) { return Shade(kWing, {-0.25f, -0.1f, 0.96f}, 0.25f); });

    // 5. Wing-tip gun pods: small cylinders with red noses.
    const auto podPaint = [](float centreX) {
        return [centreX](float x, float y) {
            const float n = std::max(-0.95f, std::min(0.95f, (x - centreX) / 5.0f));
            const Rgba base = y < 116.0f ? kAccent : kWing;
            return Shade(base, {n, 0.0f, std::sqrt(1.0f - n * n)}, 0.5f);
        };
    };
    canvas.FillPolygon(pod, podPaint(186.0f));
    canvas.FillPolygon(Mirrored(pod), podPaint(2.0f * kCentre - 186.0f));
    canvas.FillPolygon(barrel, solid(Scaled(kMetal, 0.8f)));
    canvas.FillPolygon(Mirrored(barrel), solid(Scaled(kMetal, 0.8f)));

    // 6. The fuselage: its rim drawn again over the wing roots, then a rounded
    //    (cylinder-shaded) hull.
    canvas.StrokePath(fuselage.Outline(), true, 2.4f, solid(kOutline));
    canvas.FillPolygon(fuselage.Outline(), [&](float x, float y) {
        const float half = std::max(1.0f, fuselage.HalfWidth(y));
        const float n = std::max(-0.97f, std::min(0.97f, (x - kCentre) / half));
        const float noseTilt = y < 40.0f ? -0.45f * (1.0f - y / 40.0f) : 0.0f;
        Rgba base = y < 15.0f ? kAccent : kHull;
        if (std::fabs(x - kCentre) < 0.8f && y > 82.0f && y < 166.0f)
            base = Scaled(base, 0.82f);
        // Panel seams across the back.
        if (std::fabs(y - 112.0f) < 0.5f || std::fabs(y - 142.0f) < 0.5f)
            base = Scaled(base, 0.75f);
        // A red band behind the cockpit.
        if (y > 120.0f && y < 126.0f)
            base = kAccent;
        base = Scaled(base, 0.96f + 0.04f * grime.Fractal(x * 0.2f, y * 0.2f, 3));
        return Shade(base, {n, noseTilt, std::sqrt(1.0f - n * n)}, 0.55f);
    });

    // 7. Air intakes beside the cockpit.
    for (const float side : {-1.0f, 1.0f})
        canvas.FillEllipse({kCentre + side * 12.5f, 92.0f}, {2.6f, 9.0f}, solid({0.08f, 0.09f, 0.12f, 1.0f}));

    // 8. Cockpit: framed glass, dark blue shading to cyan where the light falls,
    //    with a bright streak of reflection.
    canvas.FillEllipse({kCentre, 58.0f}, {9.0f, 19.5f}, solid(Scaled(kMetal, 0.6f)));
    canvas.FillEllipse({kCentre, 58.0f}, {7.2f, 17.5f}, [](float x, float y) {
        const float nx = (x - kCentre) / 7.2f;
        const float ny = (y - 58.0f) / 17.5f;
        const float lit = std::max(0.0f, std::min(1.0f, 0.5f - 0.6f * nx - 0.5f * ny));
        return Rgba{0.04f + 0.30f * lit, 0.12f + 0.62f * lit, 0.30f + 0.62f * lit, 1.0f};
    });
    canvas.FillEllipse({kCentre - 2.6f, 50.0f}, {1.6f, 6.5f}, solid({1.0f, 1.0f, 1.0f, 0.75f}));

    // 9. Engine nozzles and their flames.
    for (const float side : {-1.0f, 1.0f})
    {
        const float x = kCentre + side * 8.0f;
        const std::vector<sf::Vector2f> nozzle = {
            {x - 6.0f, 168.0f}, {x + 6.0f, 168.0f}, {x + 5.0f, 179.0f}, {x - 5.0f, 179.0f}};
        canvas.StrokePath(nozzle, true, 2.4f, solid(kOutline));
        canvas.FillPolygon(nozzle, [x](float px, float) {
            const float n = std::max(-0.95f, std::min(0.95f, (px - x) / 6.0f));
            return Shade(kMetal, {n, 0.0f, std::sqrt(1.0f - n * n)}, 0.6f);
        });
        // A tapering flame, white-hot at the nozzle and burning out to orange,
        // inside a soft blue glow.
        canvas.RadialGlow({x, 186.0f}, 6.5f, {0.25f, 0.45f, 1.0f, 0.6f}, 1.7f);
        const std::vector<sf::Vector2f> flame = Canvas::SmoothCurve(
            {{x - 4.6f, 178.0f}, {x - 3.6f, 184.0f}, {x - 1.6f, 191.0f}, {x, 198.0f}, {x + 1.6f, 191.0f},
             {x + 3.6f, 184.0f}, {x + 4.6f, 178.0f}},
            6);
        canvas.FillPolygon(flame, [x](float px, float py) {
            const float t = std::min(1.0f, std::max(0.0f, (py - 178.0f) / 20.0f));
            const float centre = 1.0f - std::min(1.0f, std::fabs(px - x) / 4.6f);
            const float heat = std::max(0.0f, 1.0f - t * 1.3f) * (0.5f + 0.5f * centre);
            return Rgba{1.0f, 0.45f + 0.55f * heat, 0.12f + 0.8f * heat * heat, std::max(0.0f, 1.0f - std::pow(t, 1.6f))};
        });
        canvas.RadialGlow({x, 180.0f}, 2.6f, {1.0f, 0.95f, 0.85f, 0.9f}, 1.4f);
    }

    // 10. Navigation lights: red to port, green to starboard.
    canvas.RadialGlow({2.0f * kCentre - 186.0f, 164.5f}, 2.2f, {1.0f, 0.2f, 0.15f, 1.0f});
    canvas.RadialGlow({186.0f, 164.5f}, 2.2f, {0.2f, 1.0f, 0.35f, 1.0f});

    return canvas.ToImage(0x5A4B'0102);
}
