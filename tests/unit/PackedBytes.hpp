#pragma once

#include <SFML/Graphics/Color.hpp>

#include <cstdint>
#include <string>

// The bytes of a packed image file of one colour: little-endian width and
// height, then the RGBA pixels.
inline std::string PackedImage(std::uint32_t width, std::uint32_t height, const sf::Color& colour)
{
    std::string bytes;
    for (std::uint32_t value : {width, height})
        for (int shift = 0; shift < 32; shift += 8)
            bytes += static_cast<char>((value >> shift) & 0xFF);
    for (std::uint32_t i = 0; i < width * height; ++i)
        bytes += {static_cast<char>(colour.r), static_cast<char>(colour.g), static_cast<char>(colour.b),
                  static_cast<char>(colour.a)};
    return bytes;
}
