#pragma once

#include <SFML/Graphics/Image.hpp>

#include <string>

namespace Vexa {

// Turns a picture into the bytes of a JPEG file in memory, so that the game
// knows every byte before any of them reaches the disk (the media library's
// own writer goes straight to a file and ignores write errors).
class JpegEncoder {
public:
    // A baseline JPEG of the picture at quality 90 with full colour
    // resolution, as the media library writes them; transparency is dropped.
    // Empty for a picture of no size, or one wider or taller than 65535
    // pixels, which the format cannot hold.
    static std::string Encode(const sf::Image& picture);
};

} // namespace Vexa
