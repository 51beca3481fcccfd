#pragma once

#include <SFML/System/Vector2.hpp>

#include <iosfwd>
#include <optional>

namespace Vexa {

// The width and height a picture file declares in its header, for the kinds
// of picture the game reads as ordinary files: PNG, JPEG, BMP, GIF, PSD and
// binary PNM. The media library allocates every pixel a header declares
// before it reads any, so a damaged or hostile header is checked first.
// Nothing for any other kind of file or a header cut short.
std::optional<sf::Vector2u> ReadPictureSize(std::istream& in);

} // namespace Vexa
