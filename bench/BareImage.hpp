#pragma once

#include <SFML/Graphics/Image.hpp>

#include <string>

namespace Bench {

// The least any reader of a packed image must do: one read of the whole file
// into memory and the one copy into an sf::Image. It trusts the file, so it is
// only the yardstick the game's own reader is measured against.
sf::Image ReadWholeFileIntoImage(const std::string& path);

} // namespace Bench
