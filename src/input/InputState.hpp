#pragma once

#include "input/PadState.hpp"

#include <SFML/System/Vector2.hpp>
#include <SFML/Window/Event.hpp>
#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/Mouse.hpp>

#include <bitset>
#include <functional>

namespace Vexa {

// What the player has given one window, as its events told it: the keys and
// mouse buttons held, the pointer's last place (layout coordinates) and
// whether the window has the keyboard. Nothing here asks the display: a key
// held in another program, a click on another window or a password typed
// into a screen locker never reaches it.
//
// The game reads it once per step, so a key or button that went down and up
// again between two steps (a tap during a slow frame) still counts as held
// for the next step; the latch is cleared by EndStep. Pads are the whole
// machine's, like the keyboard: they count only while the window has it.
class InputState {
public:
    // Takes in one event as the window hands it out, mouse positions already
    // in layout coordinates. False for the auto-repeated press of a key that
    // is already held: it is no news, and nothing should act on it.
    bool Handle(const sf::Event& event);

    // Held as of the last event handled: what a button under the pointer
    // is judged on.
    bool IsKeyHeld(sf::Keyboard::Key key) const;
    bool IsButtonHeld(sf::Mouse::Button button) const;
    // Held now, or pressed at any time since the last EndStep: what a step reads.
    bool IsKeyDownThisStep(sf::Keyboard::Key key) const;
    bool IsButtonDownThisStep(sf::Mouse::Button button) const;

    // Where the pointer was last seen over this window; far outside the
    // layout until it has been seen, and once it has left the window.
    sf::Vector2i GetPointer() const;
    void SetPointer(sf::Vector2i layoutPoint);

    // A pad button of the game held now, or pressed since the last EndStep,
    // on any pad; nothing while the window is without the keyboard.
    bool IsPadButtonDownThisStep(PadButton button) const;
    // Every pad plugged in, as the joystick events have told.
    PadState& GetPads();
    const PadState& GetPads() const;

    bool HasFocus() const;
    // The focus as the window found it on its creation; losing it lets go of
    // everything held.
    void SetFocus(bool focused);

    // Everything counts as let go: what happens in another program is not
    // the game's.
    void ReleaseAll();
    // Lets go of every key and button held here that `stillDown` says is
    // up: for a window made anew, whose old self may have missed a release.
    void ReleaseUnless(const std::function<bool(sf::Keyboard::Key)>& keyStillDown,
                       const std::function<bool(sf::Mouse::Button)>& buttonStillDown);
    // The step that read the input is over: taps it has seen are forgotten.
    void EndStep();

    // A place no layout item is under.
    static constexpr int kNowhere = -100000;

private:
    static bool IsKnown(sf::Keyboard::Key key);
    static bool IsKnown(sf::Mouse::Button button);
    void SetKey(sf::Keyboard::Key key, bool down);
    void SetButton(sf::Mouse::Button button, bool down);

    std::bitset<sf::Keyboard::KeyCount> keysHeld;
    std::bitset<sf::Keyboard::KeyCount> keysTapped;
    std::bitset<sf::Mouse::ButtonCount> buttonsHeld;
    std::bitset<sf::Mouse::ButtonCount> buttonsTapped;
    PadState pads;
    sf::Vector2i pointer{kNowhere, kNowhere};
    bool focus = false;
};

} // namespace Vexa
