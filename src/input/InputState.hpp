#pragma once

#include "input/Controls.hpp"
#include "input/KeyPlace.hpp"
#include "input/KeyboardLayouts.hpp"
#include "input/PadState.hpp"

#include <SFML/System/Vector2.hpp>
#include <SFML/Window/Event.hpp>
#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/Mouse.hpp>

#include <array>
#include <bitset>
#include <functional>
#include <optional>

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
//
// It also knows what the game makes of them: which action of the player's
// controls each key, button and pad button is for. A key's action is decided
// when it goes down, with the keyboard's layouts as they are then, and stays
// with the key until it is let go.
class InputState {
public:
    // Takes in one event as the window hands it out, mouse positions already
    // in layout coordinates. False for the auto-repeated press of a key that
    // is already held: it changes nothing held, and what acts while a key is
    // held (flying, fire, boost) takes it as no new press; what acts on each
    // press (a capture) may take it as one. A key is taken as SFML named it,
    // at that name's place on a US keyboard.
    bool Handle(const sf::Event& event);
    // The same for a key event the system has told more of: where its key
    // sits, and the keyboard's layouts with the one in force as it went down.
    bool Handle(const sf::Event& event, const KeyboardKey& key, const KeyboardLayouts& layouts);

    // What the keys, buttons and pad buttons do in a game; the defaults until
    // set. Keys already down keep the action they were pressed for.
    void SetControls(const Controls& newControls);
    const Controls& GetControls() const;
    // The action of the key, mouse button or pad button event being handled
    // (for a key event, the last one handed in; for a key's auto-repeat, the
    // action it went down for); none when it is for none.
    std::optional<Action> ActionOf(const sf::Event& event) const;
    // How many of the keys, mouse buttons and pad buttons given to `action`
    // are held now or were pressed since the last EndStep: each flies the
    // ship on its own, as each key always has.
    int CountDownThisStep(Action action) const;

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
    // Keys are told apart by place where it is known, by SFML's name
    // otherwise (the keys outside the typing block).
    static constexpr std::size_t kKeyIds = kKeyPlaceCount + sf::Keyboard::KeyCount;

    static bool IsKnown(sf::Keyboard::Key key);
    static bool IsKnown(sf::Mouse::Button button);
    static std::optional<std::size_t> IdOf(const KeyboardKey& key);
    void SetKey(sf::Keyboard::Key key, bool down);
    void SetButton(sf::Mouse::Button button, bool down);
    void CountKeyActions();

    std::bitset<sf::Keyboard::KeyCount> keysHeld;
    std::bitset<sf::Keyboard::KeyCount> keysTapped;
    std::bitset<sf::Mouse::ButtonCount> buttonsHeld;
    std::bitset<sf::Mouse::ButtonCount> buttonsTapped;
    std::bitset<kKeyIds> idsHeld;
    std::bitset<kKeyIds> idsTapped;
    // For each key down this step: SFML's name for it and the action it was pressed for.
    std::array<sf::Keyboard::Key, kKeyIds> idCodes{};
    std::array<std::optional<Action>, kKeyIds> idActions{};
    // The keys down this step for each action.
    std::array<int, kActionCount> keysDownFor{};
    std::optional<Action> lastKeyAction;
    Controls controls;
    PadState pads;
    sf::Vector2i pointer{kNowhere, kNowhere};
    bool focus = false;
};

} // namespace Vexa
