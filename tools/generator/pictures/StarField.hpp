#pragma once

#include "Canvas.hpp"

class Rng;

// Scatters stars over an opaque canvas (one design unit per pixel): many faint
// pin-pricks, fewer brighter ones, a handful with a soft halo and a few with
// four-point spikes. Both backdrops use it, each with its own seed and mask.
class StarField
{
public:
    // How likely a star is kept at a point, 0..1 (e.g. denser inside a band).
    using Density = std::function<float(float x, float y)>;

    struct Counts
    {
        int faint = 0;
        int medium = 0;
        int bright = 0;
        int hero = 0;
    };

    StarField(Counts counts, float brightness);

    void Scatter(Canvas& canvas, Rng& rng, const Density& density) const;

    // One star: a Gaussian dot of `sigma` px, an optional halo and optional spikes.
    static void DrawStar(Canvas& canvas, float x, float y, const Rgba& color, float sigma,
                         float haloRadius, float spikeLength);

private:
    static Rgba StarColor(Rng& rng);

    Counts counts;
    float brightness = 1.0f;
};
