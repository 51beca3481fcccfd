#pragma once

#include <cstdint>

// A small seeded random source (SplitMix64). Written out here rather than taken
// from <random> so the generated art is bit-identical on every standard library.
class Rng
{
public:
    explicit Rng(std::uint64_t seed);

    // Next raw 64-bit value.
    std::uint64_t Next();

    // Uniform in [0, 1).
    float Unit();

    // Uniform in [low, high).
    float Range(float low, float high);

    // Uniform integer in [low, high] (inclusive).
    int Int(int low, int high);

    // Roughly normal (sum of uniforms), mean 0, deviation 1.
    float Gaussian();

private:
    std::uint64_t state = 0;
};
