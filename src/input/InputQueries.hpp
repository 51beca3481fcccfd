#pragma once

#include "input/InputDevice.hpp"

#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Text.hpp>

#include <memory>

namespace sf {
class RenderWindow;
}

namespace Vexa {

class InputState;

// The mouse questions the screens ask about their buttons, and the actions of
// the player's controls that the game screen reads, for one window. Everything goes through one
// InputDevice: the window's own input state unless a test installs its own.
// Pointer positions are in the window's layout coordinates, whatever size
// the window has.
class InputQueries {
public:
    // Answers from a window's input state, which must outlive this.
    explicit InputQueries(const InputState& state);

    sf::Vector2i GetMousePosition(const sf::RenderWindow& window) const;
    // True while `button` is held and the pointer lies in the rectangle made of
    // the object's position and the size of its global bounds (truncated to
    // whole pixels), both as of the event being handled: a press is judged
    // where it happened, however late it is handled. A level, not an edge:
    // true on every event while held.
    bool IsSpriteClicked(sf::Sprite object, sf::Mouse::Button button, const sf::RenderWindow& window) const;
    bool IsTextClicked(sf::Text object, sf::Mouse::Button button, const sf::RenderWindow& window) const;

    // Whether `event` is a press (of a key, a mouse button or a pad button)
    // that the player's controls give to `action`.
    bool IsPress(const sf::Event& event, Action action) const;
    // How many of the inputs given to `action` are held during the step
    // being run (a tap since the last step counts); 0 when none is.
    int CountPressed(Action action) const;
    // Whether the window has the keyboard: while another program has it, the
    // game is not being played.
    bool HasFocus(const sf::RenderWindow& window) const;

    // Replaces where the input comes from; tests use it to script a player.
    void SetDevice(std::unique_ptr<InputDevice> newDevice);
    InputDevice& GetDevice() const;

private:
    bool IsHeldOver(const sf::Vector2f& position, const sf::FloatRect& bounds, sf::Mouse::Button button,
                    const sf::RenderWindow& window) const;

    std::unique_ptr<InputDevice> device;
};

} // namespace Vexa
