#include "capture/Frame.hpp"

#include <algorithm>

namespace Vexa {

Frame::Frame(const Frame& other)
{
    *this = other;
}

Frame& Frame::operator=(const Frame& other)
{
    if (this != &other) {
        Resize(other.width, other.height);
        std::copy(other.Data(), other.Data() + other.Size(), Data());
    }
    return *this;
}

unsigned Frame::Width() const
{
    return width;
}

unsigned Frame::Height() const
{
    return height;
}

bool Frame::IsEmpty() const
{
    return width == 0 || height == 0;
}

void Frame::Resize(unsigned newWidth, unsigned newHeight)
{
    const std::size_t size = static_cast<std::size_t>(newWidth) * newHeight * kBytesPerPixel;
    if (size > capacity) {
        // Left uninitialised on purpose (see the header).
        pixels.reset(new std::uint8_t[size]);
        capacity = size;
    }
    width = newWidth;
    height = newHeight;
}

std::uint8_t* Frame::Data()
{
    return pixels.get();
}

const std::uint8_t* Frame::Data() const
{
    return pixels.get();
}

std::size_t Frame::Size() const
{
    return static_cast<std::size_t>(width) * height * kBytesPerPixel;
}

std::uint8_t* Frame::Row(unsigned y)
{
    return pixels.get() + static_cast<std::size_t>(height - 1 - y) * width * kBytesPerPixel;
}

const std::uint8_t* Frame::Row(unsigned y) const
{
    return pixels.get() + static_cast<std::size_t>(height - 1 - y) * width * kBytesPerPixel;
}

sf::Color Frame::PixelAt(unsigned x, unsigned y) const
{
    const std::uint8_t* pixel = Row(y) + static_cast<std::size_t>(x) * kBytesPerPixel;
    return {pixel[2], pixel[1], pixel[0]};
}

void Frame::SetPixel(unsigned x, unsigned y, const sf::Color& colour)
{
    std::uint8_t* pixel = Row(y) + static_cast<std::size_t>(x) * kBytesPerPixel;
    pixel[0] = colour.b;
    pixel[1] = colour.g;
    pixel[2] = colour.r;
    pixel[3] = 255;
}

} // namespace Vexa
