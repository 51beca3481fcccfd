#pragma once

#include <SFML/Graphics/Color.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace Vexa {

// The pixels of one frame as the graphics driver hands them back: four
// bytes a pixel (blue, green, red and one byte that means nothing: the
// order most drivers keep a window's pixels in, so that reading them back is
// closest to a plain copy), rows from the bottom of the window up. The JPEG
// encoder takes them so, in any order of rows.
class Frame {
public:
    static constexpr std::size_t kBytesPerPixel = 4;

    Frame() = default;
    Frame(const Frame& other);
    Frame& operator=(const Frame& other);
    Frame(Frame&&) noexcept = default;
    Frame& operator=(Frame&&) noexcept = default;

    unsigned Width() const;
    unsigned Height() const;
    bool IsEmpty() const;
    // Makes it `width` x `height`. The memory it has is kept where it is
    // enough; new memory is not cleared, since the driver writes every byte
    // of it anyway and clearing a frame's worth costs the step as much again.
    void Resize(unsigned width, unsigned height);
    // Every byte, rows from the bottom up; Size() of them.
    std::uint8_t* Data();
    const std::uint8_t* Data() const;
    std::size_t Size() const;
    // The first byte of the row `y` pixels from the top.
    std::uint8_t* Row(unsigned y);
    const std::uint8_t* Row(unsigned y) const;
    // The pixel at (x, y), y from the top; opaque.
    sf::Color PixelAt(unsigned x, unsigned y) const;
    void SetPixel(unsigned x, unsigned y, const sf::Color& colour);

private:
    unsigned width = 0;
    unsigned height = 0;
    std::size_t capacity = 0;
    std::unique_ptr<std::uint8_t[]> pixels;
};

} // namespace Vexa
