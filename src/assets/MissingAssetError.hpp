#pragma once

#include <stdexcept>
#include <string>

namespace Vexa {

// Raised when a screen asks for a texture or font that never loaded. The game
// cannot draw that screen, so the entry point reports the message and stops.
class MissingAssetError : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

} // namespace Vexa
