#include "screens/MenuCursor.hpp"

namespace Vexa {

MenuCursor::MenuCursor(std::size_t itemCount)
    : count(itemCount)
{
}

bool MenuCursor::Push(PadButton button, std::optional<std::size_t> underPointer)
{
    const bool forward = button == PadButton::DpadDown || button == PadButton::DpadRight;
    const bool back = button == PadButton::DpadUp || button == PadButton::DpadLeft;
    if (!forward && !back)
        return false;
    if (count == 0)
        return true;

    const std::optional<std::size_t> from = padItem ? padItem : underPointer;
    if (!from || *from >= count)
        padItem = forward ? 0 : count - 1;
    else
        padItem = forward ? (*from + 1) % count : (*from + count - 1) % count;
    return true;
}

void MenuCursor::PointerMoved()
{
    padItem.reset();
}

std::optional<std::size_t> MenuCursor::Lit(std::optional<std::size_t> underPointer) const
{
    return padItem ? padItem : underPointer;
}

} // namespace Vexa
