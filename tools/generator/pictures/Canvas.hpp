#pragma once

#include <SFML/Graphics/Image.hpp>
#include <SFML/System/Vector2.hpp>

#include <cstdint>
#include <functional>
#include <vector>

// A colour with straight (not premultiplied) alpha; channels are 0..1.
struct Rgba
{
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;
};

// A float RGBA picture that the generator paints on the CPU. Shapes are given in
// design units (the final picture's pixels); the canvas stores `supersample`
// times as many pixels per side and averages them in ToImage, which is what
// smooths every edge. Pixels are kept premultiplied so glows and blends add up
// the way light does.
class Canvas
{
public:
    // Colour of a shape at a point in design units.
    using Paint = std::function<Rgba(float x, float y)>;

    Canvas(unsigned width, unsigned height, unsigned supersample = 1);

    // Size of the stored pixel grid (design size times supersample).
    unsigned GetPixelWidth() const;
    unsigned GetPixelHeight() const;
    unsigned GetSupersample() const;

    // Direct access to one stored pixel, premultiplied, for painters that fill
    // every pixel themselves.
    Rgba& Premultiplied(unsigned x, unsigned y);

    // Source-over blend of a straight colour into one stored pixel; `coverage`
    // scales its alpha. Pixels outside the grid are ignored.
    void Blend(int x, int y, const Rgba& color, float coverage = 1.0f);

    // Adds the colour as light (rgb times alpha) and raises the alpha to match,
    // so a glow shows both on opaque ground and on a transparent sprite.
    void AddGlow(int x, int y, const Rgba& color);

    void FillPolygon(const std::vector<sf::Vector2f>& points, const Paint& paint);
    void FillEllipse(sf::Vector2f centre, sf::Vector2f radii, const Paint& paint);
    void StrokePath(const std::vector<sf::Vector2f>& points, bool closed, float width, const Paint& paint);

    // A soft round glow with a Gaussian falloff; `radius` is where it has
    // dropped to about a third. `scaleY` stretches it vertically.
    void RadialGlow(sf::Vector2f centre, float radius, const Rgba& color, float scaleY = 1.0f);

    // A smooth curve through `points` (Catmull-Rom), `steps` points per span;
    // handy for outlining hulls and planets.
    static std::vector<sf::Vector2f> SmoothCurve(const std::vector<sf::Vector2f>& points, int steps);

    // The picture at its design size, 8 bits per channel. A fixed-seed dither
    // of half a step keeps dark gradients free of bands.
    sf::Image ToImage(std::uint64_t ditherSeed = 1) const;

private:
    // Paints every stored pixel whose centre (in design units) passes `inside`
    // within the design-unit box.
    void FillWhere(float left, float top, float right, float bottom,
                   const std::function<bool(float, float)>& inside, const Paint& paint);

    unsigned width = 0;
    unsigned height = 0;
    unsigned supersample = 1;
    std::vector<Rgba> pixels;
};
