#include "platform/Keyboard.hpp"

#include "platform/KeysymsX11.hpp"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <dlfcn.h>

#include <algorithm>
#include <array>
#include <cstddef>

// SFML 2.5 turns each X key event into a KeyPressed or KeyReleased by asking
// Xlib's XLookupKeysym about it (the keysym of index 0, then 1 to 3 while it
// finds none it knows), and drops an auto-repeat's release before that. So
// the X key events behind the key events it hands out, in their order, pass
// through XLookupKeysym with index 0, once each. Defined here, in the game's
// own executable, it stands in for Xlib's own in SFML's library: it notes the
// key code and the keyboard group of each event, then asks Xlib's. The
// window's event filter takes the notes in the same order as SFML hands the
// events out. Were SFML linked into the game statically, nothing would be
// noted, and the game would go by SFML's key names alone.

namespace {

// One X key event SFML turned into a key event.
struct Noted {
    Display* display = nullptr;
    Window window = 0;
    bool pressed = false;
    unsigned keyCode = 0;
    unsigned group = 0;
};

// Far more than the events of one poll: a window that never takes its
// notes (one that is not the game's) only pushes its oldest ones out.
constexpr std::size_t kNotes = 64;
std::array<Noted, kNotes> notes;
std::size_t noteCount = 0;
// The connection SFML reads the keyboard through, as its events tell.
Display* keyboardDisplay = nullptr;

void Note(const XKeyEvent& event)
{
    if (noteCount == kNotes) {
        std::move(notes.begin() + 1, notes.end(), notes.begin());
        --noteCount;
    }
    // The event's state carries the keyboard group in force in bits 13 and 14.
    notes[noteCount++] = {event.display, event.window, event.type == KeyPress, event.keycode,
                          (event.state >> 13) & 0x3u};
    keyboardDisplay = event.display;
}

void Remove(std::size_t index)
{
    std::move(notes.begin() + static_cast<std::ptrdiff_t>(index) + 1,
              notes.begin() + static_cast<std::ptrdiff_t>(noteCount), notes.begin() + static_cast<std::ptrdiff_t>(index));
    --noteCount;
}

KeySym KeysymAt(unsigned code, unsigned group, unsigned level)
{
    if (keyboardDisplay == nullptr || code > 255)
        return NoSymbol;
    const auto keyCode = static_cast<KeyCode>(code);
    KeySym keysym = XkbKeycodeToKeysym(keyboardDisplay, keyCode, static_cast<int>(group), static_cast<int>(level));
    // A key with fewer groups than the one in force types what its first
    // group has, as the server makes it.
    if (keysym == NoSymbol && group > 0)
        keysym = XkbKeycodeToKeysym(keyboardDisplay, keyCode, 0, static_cast<int>(level));
    return keysym;
}

} // namespace

extern "C" KeySym XLookupKeysym(XKeyEvent* event, int index)
{
    using Lookup = KeySym (*)(XKeyEvent*, int);
    static const auto xlib = reinterpret_cast<Lookup>(dlsym(RTLD_NEXT, "XLookupKeysym"));
    if (event != nullptr && index == 0 && (event->type == KeyPress || event->type == KeyRelease))
        Note(*event);
    return xlib != nullptr ? xlib(event, index) : NoSymbol;
}

namespace Vexa::Platform {

std::optional<KeyOrigin> TakeKeyOrigin(sf::WindowHandle window, bool pressed, int /*sfmlKey*/)
{
    for (std::size_t i = 0; i < noteCount;) {
        if (notes[i].window != window) {
            ++i;
            continue;
        }
        // The window's oldest note is its event's. One of the other kind
        // belongs to no event handed out (which cannot happen as SFML 2.5
        // works): it goes, so that one lost note cannot shift all the others.
        const Noted noted = notes[i];
        Remove(i);
        if (noted.pressed == pressed)
            return KeyOrigin{noted.keyCode, noted.group};
    }
    return std::nullopt;
}

void ForgetKeyOrigins(sf::WindowHandle window)
{
    for (std::size_t i = 0; i < noteCount;) {
        if (notes[i].window == window)
            Remove(i);
        else
            ++i;
    }
}

unsigned KeyboardLayoutCount()
{
    if (keyboardDisplay == nullptr)
        return 0;
    // A group is there when the letter keys (Q to M, by the evdev key codes)
    // have something in it; XKB allows four.
    constexpr unsigned kFirstLetter = 24;
    constexpr unsigned kLastLetter = 58;
    constexpr unsigned kMaxGroups = 4;
    unsigned groups = 0;
    for (unsigned group = 0; group < kMaxGroups; ++group) {
        bool any = false;
        for (unsigned code = kFirstLetter; code <= kLastLetter && !any; ++code)
            any = XkbKeycodeToKeysym(keyboardDisplay, static_cast<KeyCode>(code), static_cast<int>(group), 0) !=
                  NoSymbol;
        if (!any)
            break;
        groups = group + 1;
    }
    return groups;
}

char32_t KeyTypes(unsigned code, unsigned layout, bool shifted)
{
    return KeysymToCharacter(KeysymAt(code, layout, shifted ? 1 : 0));
}

} // namespace Vexa::Platform
