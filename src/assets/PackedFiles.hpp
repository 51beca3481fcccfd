#pragma once

#include <SFML/Audio/SoundBuffer.hpp>
#include <SFML/Graphics/Image.hpp>

#include <cstdint>
#include <iosfwd>
#include <string>

namespace Vexa {

// The game's raw packed formats (".dat"), little-endian:
//   image: u32 width, u32 height, then width * height RGBA pixels, top row first;
//   sound: u32 sample rate, u32 channel count, then interleaved signed 16-bit samples.

// Largest side a packed image may declare. No texture of any GL driver the game
// runs on is larger, so a header beyond it can only be damage.
constexpr std::uint32_t kMaxPackedImageSide = 16384;
// Largest pixel count a packed image may declare: 4096 x 4096, a 64 MiB pixel
// block. The game's own pictures are at most 1920 x 1080 (2 Mi pixels) and a
// 4K backdrop (3840 x 2160) still fits, while an 8-byte header can no longer
// make the game zero-fill a gigabyte before it finds the file is short.
constexpr std::uint64_t kMaxPackedImagePixels = 4096ull * 4096ull;
// Longest packed sound: 32 Mi samples (64 MiB), over six minutes of stereo at
// 44.1 kHz. The sample count follows from the file size, and a sparse or
// endless file must not decide how much the game allocates.
constexpr std::uint64_t kMaxPackedSoundSamples = 32ull * 1024ull * 1024ull;

// The picture of a packed image file. A header cut short reads its missing bytes
// as 0, and a short pixel block leaves the missing pixels transparent black.
// Returns an empty (0 x 0) image when the file cannot be opened, is not a
// regular file, or declares a zero or oversized side or pixel count.
sf::Image ReadPackedImage(const std::string& path);
// The same from an open binary stream, read from its current position.
sf::Image ReadPackedImage(std::istream& in);

// The sound of a packed sound file; the sample count follows from the file size
// (a trailing odd byte is ignored). Returns an empty buffer when the file cannot
// be opened, is not a regular file, is shorter than its header, holds more
// samples than kMaxPackedSoundSamples, or holds data the audio library refuses.
sf::SoundBuffer ReadPackedSound(const std::string& path);
// The same from a seekable binary stream that starts at its beginning.
sf::SoundBuffer ReadPackedSound(std::istream& in);

} // namespace Vexa
