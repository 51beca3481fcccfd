/*
 * Advances a 64-bit counter by a fixed odd step and scrambles a copy of it; the other methods
 * shape that raw value, so equal seeds and equal call orders repeat the same numbers.
 */
#include "Rng.hpp"

Rng::Rng(std::uint64_t seed)
    : state(seed)
{
}

std::uint64_t Rng::Next()
{
    state += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

float Rng::Unit()
{
    // 24 random bits fill a float's mantissa exactly.
    return static_cast<float>(Next() >> 40) / 16777216.0f;
}

float Rng::Range(float low, float high)
{
    return low + (high - low) * Unit();
}

int Rng::Int(int low, int high)
{
    // Widened to 64 bits so the full int range does not overflow; high must not be below low.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(high) - low + 1);
    return low + static_cast<int>(Next() % span);
}

float Rng::Gaussian()
{
    float sum = 0.0f;
    for (int i = 0; i < 6; ++i)
        sum += Unit();
    // Six uniforms have mean 3 and variance 6/12, so the square root of 2 brings the deviation to
    // 1. Results stay within about 4.24 of zero.
    return (sum - 3.0f) * 1.41421356f;
}
