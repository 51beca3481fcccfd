#pragma once

#include "input/KeyPlace.hpp"
#include "input/KeyboardLayouts.hpp"
#include "input/PadLayout.hpp"

#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/Mouse.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace Vexa {

// What the player does in a game.
enum class Action : std::uint8_t { Up, Down, Left, Right, Fire, Boost, Pause, Capture };

constexpr std::size_t kActionCount = static_cast<std::size_t>(Action::Capture) + 1;

// One key, mouse button or pad button that can be given to an action. A key
// of the typing block is given by its place (the ship's letters by default)
// or by the character it types (P, C, and every key of the player's own
// controls); the other keys by their SFML name.
struct Binding {
    enum class Kind : std::uint8_t { Place, Character, Key, Mouse, Pad };

    static Binding AtPlace(KeyPlace place);
    // The key that types `character`: see KeyboardLayouts::PlaceOf.
    static Binding Typing(char32_t character);
    static Binding OfKey(sf::Keyboard::Key key);
    static Binding OfMouse(sf::Mouse::Button button);
    static Binding OfPad(PadButton button);

    bool operator==(const Binding& other) const;
    bool operator!=(const Binding& other) const { return !(*this == other); }

    Kind kind = Kind::Key;
    KeyPlace place = KeyPlace::Q;
    char32_t character = 0;  // folded to lower case
    sf::Keyboard::Key key = sf::Keyboard::Unknown;
    sf::Mouse::Button button = sf::Mouse::Left;
    PadButton pad = PadButton::South;
};

// Which keys, mouse buttons and pad buttons do what in a game: the defaults,
// each action's replaced by the player's own choice where they made one.
class Controls {
public:
    // The defaults: the keys at the places of W A S D on a US keyboard and the
    // arrows fly (ZQSD on a French keyboard); Space and the left mouse button
    // fire; either Shift boosts; P pauses and C captures, where the layout
    // has them. Pads: the D-pad and the left stick fly, A and the right
    // trigger fire, the left shoulder and trigger boost, Start pauses, Back
    // captures.
    Controls();

    // The player's own bindings for `action`, in place of its defaults. A
    // binding given to one action no longer works for another one that has it
    // by default only.
    void Give(Action action, const std::vector<Binding>& bindings);
    bool IsGiven(Action action) const;
    // What works for `action` now.
    const std::vector<Binding>& BindingsOf(Action action) const;

    // The action a key is for, with the keyboard's layouts as they are when it
    // went down; the player's own bindings first. None when it is for none.
    std::optional<Action> ActionOf(const KeyboardKey& key, const KeyboardLayouts& layouts) const;
    std::optional<Action> ActionOf(sf::Mouse::Button button) const;
    std::optional<Action> ActionOf(PadButton button) const;

    // "up", "fire", "capture" ... as the controls file names them.
    static const char* Name(Action action);

private:
    void Refresh();
    template <typename Matches>
    std::optional<Action> Find(Matches matches) const;

    std::array<std::vector<Binding>, kActionCount> defaults;
    std::array<std::vector<Binding>, kActionCount> given;
    std::array<bool, kActionCount> isGiven{};
    // The bindings in force: the given ones, or the defaults less what was
    // given elsewhere.
    std::array<std::vector<Binding>, kActionCount> inForce;
};

} // namespace Vexa
