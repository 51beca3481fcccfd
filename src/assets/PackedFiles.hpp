#pragma once

#include <SFML/Audio/SoundBuffer.hpp>
#include <SFML/Graphics/Image.hpp>

#include <cstdint>
#include <string>

namespace Vexa {

// The game's raw packed formats (".dat"), little-endian:
//   image: u32 width, u32 height, then width * height RGBA pixels, top row first;
//   sound: u32 sample rate, u32 channel count, then interleaved signed 16-bit samples.

// Largest side a packed image may declare. No texture of any GL driver the game
// runs on is larger, so a header beyond it can only be damage.
constexpr std::uint32_t kMaxPackedImageSide = 16384;

// The picture of a packed image file. A header cut short reads its missing bytes
// as 0, and a short pixel block leaves the missing pixels transparent black.
// Returns an empty (0 x 0) image when the file cannot be opened or declares a
// zero or oversized side.
sf::Image ReadPackedImage(const std::string& path);

// The sound of a packed sound file; the sample count follows from the file size
// (a trailing odd byte is ignored). Returns an empty buffer when the file cannot
// be opened, is shorter than its header, or holds data the audio library refuses.
sf::SoundBuffer ReadPackedSound(const std::string& path);

} // namespace Vexa
