#pragma once

#include <array>
#include <cstdint>

// Seeded 2D gradient noise and its fractal sums, for nebulae, planet bands and
// hull grime. Values are roughly in [-1, 1]; sums are normalised to the same range.
class Noise
{
public:
    explicit Noise(std::uint64_t seed);

    float Sample(float x, float y) const;

    // Fractal Brownian motion: octaves of Sample, each twice the frequency and
    // `gain` times the weight of the one before.
    float Fractal(float x, float y, int octaves, float gain = 0.5f) const;

    // Ridged variant (1 - |noise|, sharpened): thin bright filaments.
    float Ridged(float x, float y, int octaves, float gain = 0.5f) const;

private:
    float Gradient(int hash, float dx, float dy) const;

    std::array<std::uint8_t, 512> permutation{};
};
