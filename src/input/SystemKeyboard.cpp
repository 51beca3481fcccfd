#include "input/SystemKeyboard.hpp"

#include "platform/Keyboard.hpp"

#include <algorithm>

namespace Vexa {

KeyboardKey SystemKeyboard::Describe(sf::WindowHandle window, const sf::Event& event)
{
    const bool pressed = event.type == sf::Event::KeyPressed;
    const sf::Keyboard::Key code = event.key.code;
    const bool named = code >= 0 && code < sf::Keyboard::KeyCount;
    const std::optional<Platform::KeyOrigin> origin = Platform::TakeKeyOrigin(window, pressed, code);
    KeyboardKey key{code, std::nullopt};
    if (origin) {
        // A key outside the typing block keeps SFML's name alone.
        key.place = PlaceOfNativeCode(origin->code);
    } else if (!pressed && named) {
        // Let go where it went down.
        key.place = placesDown[static_cast<std::size_t>(code)];
    } else {
        key.place = KeyPlaces::FromUsKey(code);
    }
    if (named)
        placesDown[static_cast<std::size_t>(code)] = key.place;
    // Only a key going down is matched against the layouts; a key coming up
    // ends what it did when it went down.
    if (pressed) {
        if (origin)
            ReadLayouts(origin->layout);
        else
            layouts = KeyboardLayouts::UsOnly();
    }
    return key;
}

const KeyboardLayouts& SystemKeyboard::Layouts() const
{
    return layouts;
}

void SystemKeyboard::Forget(sf::WindowHandle window)
{
    Platform::ForgetKeyOrigins(window);
}

void SystemKeyboard::ReadLayouts(unsigned inForce)
{
    // Read afresh for every key that goes down: the player may have switched
    // the layout or loaded another keyboard map since the last one, and a few
    // hundred look-ups in the system library's own table cost microseconds.
    const unsigned count = std::min<unsigned>(Platform::KeyboardLayoutCount(), KeyboardLayouts::kMaxLayouts);
    if (count == 0) {
        layouts = KeyboardLayouts::UsOnly();
        return;
    }
    layouts = KeyboardLayouts();
    for (unsigned index = 0; index < count; ++index) {
        KeyboardLayout layout;
        for (std::size_t i = 0; i < kKeyPlaceCount; ++i) {
            const auto place = static_cast<KeyPlace>(i);
            const unsigned code = NativeCode(place);
            layout.Set(place, Platform::KeyTypes(code, index, false), Platform::KeyTypes(code, index, true));
        }
        layouts.Add(layout);
    }
    layouts.SetInForce(inForce);
}

unsigned SystemKeyboard::NativeCode(KeyPlace place)
{
#ifdef _WIN32
    return KeyPlaces::ScanCode(place);
#else
    return KeyPlaces::X11KeyCode(place);
#endif
}

std::optional<KeyPlace> SystemKeyboard::PlaceOfNativeCode(unsigned code)
{
#ifdef _WIN32
    return KeyPlaces::FromScanCode(code);
#else
    return KeyPlaces::FromX11KeyCode(code);
#endif
}

} // namespace Vexa
