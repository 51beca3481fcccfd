#include "ButtonPainter.hpp"

#include "Canvas.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr unsigned kSupersample = 4;

const Rgba kSymbol{0.98f, 0.99f, 1.0f, 1.0f};
const Rgba kShadow{0.0f, 0.04f, 0.08f, 0.45f};

// Offsets a shape of points relative to the button centre, in units of R.
std::vector<sf::Vector2f> Place(const std::vector<sf::Vector2f>& unitPoints, sf::Vector2f centre, float radius)
{
    std::vector<sf::Vector2f> points;
    for (const auto& p : unitPoints)
        points.push_back(centre + p * radius);
    return points;
}

std::vector<sf::Vector2f> Box(float left, float top, float right, float bottom)
{
    return {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
}

} // namespace

ButtonPainter::ButtonPainter(Symbol symbol, unsigned size)
    : symbol(symbol)
    , size(size)
{
}

sf::Image ButtonPainter::Paint() const
{
    Canvas canvas(size, size, kSupersample);
    const float s = static_cast<float>(size);
    const sf::Vector2f centre{s * 0.5f, s * 0.5f};
    const float outer = s * 0.5f - std::max(1.5f, s * 0.02f);
    const float inner = outer * 0.86f;

    // Rim: brushed silver, bright at the top and darker underneath.
    canvas.FillEllipse(centre, {outer, outer}, [&](float, float y) {
        const float t = (y - (centre.y - outer)) / (2.0f * outer);
        const float v = 0.97f - 0.42f * t;
        return Rgba{v * 0.96f, v * 0.98f, v, 1.0f};
    });
    // A thin dark groove between rim and disc.
    canvas.FillEllipse(centre, {inner + s * 0.012f, inner + s * 0.012f}, [](float, float) {
        return Rgba{0.05f, 0.09f, 0.14f, 1.0f};
    });
    // Disc: teal, lighter at the top, shading off toward its edge.
    canvas.FillEllipse(centre, {inner, inner}, [&](float x, float y) {
        const float t = (y - (centre.y - inner)) / (2.0f * inner);
        const float dx = (x - centre.x) / inner;
        const float dy = (y - centre.y) / inner;
        const float edge = 1.0f - 0.35f * std::pow(std::min(1.0f, dx * dx + dy * dy), 2.0f);
        return Rgba{(0.16f - 0.10f * t) * edge, (0.62f - 0.34f * t) * edge, (0.80f - 0.36f * t) * edge, 1.0f};
    });

    // The symbol, drawn twice: a soft shadow a little lower, then the symbol.
    // Shapes are filled and then stroked with a round pen, which rounds their corners.
    const float pen = inner * 0.12f;
    const auto drawShape = [&](const std::vector<sf::Vector2f>& unitShape, const Rgba& color, sf::Vector2f offset) {
        const auto points = Place(unitShape, centre + offset, inner);
        canvas.FillPolygon(points, [color](float, float) { return color; });
        canvas.StrokePath(points, true, pen, [color](float, float) { return color; });
    };
    const auto drawSymbol = [&](const Rgba& color, sf::Vector2f offset) {
        switch (symbol)
        {
        case Symbol::Play:
            // Shifted right so the triangle's weight, not its box, is centred.
            drawShape({{-0.26f, -0.42f}, {0.46f, 0.0f}, {-0.26f, 0.42f}}, color, offset);
            break;
        case Symbol::Pause:
            drawShape(Box(-0.36f, -0.40f, -0.12f, 0.40f), color, offset);
            drawShape(Box(0.12f, -0.40f, 0.36f, 0.40f), color, offset);
            break;
        case Symbol::Home:
            drawShape({{0.0f, -0.52f}, {0.52f, -0.06f}, {-0.52f, -0.06f}}, color, offset);
            drawShape(Box(0.22f, -0.44f, 0.34f, -0.18f), color, offset);
            drawShape(Box(-0.34f, -0.10f, 0.34f, 0.44f), color, offset);
            break;
        }
    };
    const Rgba shadow = kShadow;
    drawSymbol(shadow, {0.0f, s * 0.02f});
    drawSymbol(kSymbol, {0.0f, 0.0f});
    if (symbol == Symbol::Home)
    {
        // The door is cut back out of the house in the disc's colour.
        const auto door = Place(Box(-0.09f, 0.12f, 0.09f, 0.50f), centre, inner);
        canvas.FillPolygon(door, [](float, float) { return Rgba{0.07f, 0.32f, 0.48f, 1.0f}; });
    }

    // Gloss: a soft white highlight across the top half of the disc.
    canvas.FillEllipse({centre.x, centre.y - inner * 0.45f}, {inner * 0.78f, inner * 0.48f}, [&](float, float y) {
        const float t = (y - (centre.y - inner * 0.93f)) / (inner * 0.96f);
        return Rgba{1.0f, 1.0f, 1.0f, 0.26f * (1.0f - std::min(1.0f, std::max(0.0f, t)))};
    });

    return canvas.ToImage(0x5A4B'0300 + size);
}
