#pragma once

#include "input/PadLayout.hpp"

#include <cstddef>
#include <optional>

namespace Vexa {

// Which item of a screen is lit: the one under the pointer, or the one a
// pad's D-pad (or stick) moved to, whichever of the two moved last. Items are
// counted in reading order; a player who never touches a pad sees the mouse
// hover alone.
class MenuCursor {
public:
    explicit MenuCursor(std::size_t itemCount);

    // A pad button went down. Down and right light the next item, up and
    // left the one before, wrapping round; the first push goes on from the
    // item under the pointer, or lights the first (or, going back, the last)
    // item. True when the button was a direction.
    bool Push(PadButton button, std::optional<std::size_t> underPointer);
    // The pointer moved: the mouse decides again.
    void PointerMoved();

    // The item to light, given the one under the pointer.
    std::optional<std::size_t> Lit(std::optional<std::size_t> underPointer) const;

private:
    std::size_t count;
    std::optional<std::size_t> padItem;
};

} // namespace Vexa
