#pragma once

#include <SFML/Config.hpp>
#include <SFML/Graphics/Image.hpp>

#include <string>
#include <vector>

// Writes the game's raw packed formats (".dat"), little-endian:
//   image: u32 width, u32 height, then width * height RGBA bytes, top row first;
//   sound: u32 sample rate, u32 channel count, then interleaved signed 16-bit samples.
// Only this tool writes them; the game only reads them.
class PackedWriter
{
public:
    // Each returns false and fills `error` when the file cannot be written.
    static bool WriteImage(const std::string& path, const sf::Image& image, std::string& error);
    static bool WriteSound(const std::string& path, const std::vector<sf::Int16>& samples,
                           unsigned sampleRate, unsigned channelCount, std::string& error);
};
