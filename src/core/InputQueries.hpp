#pragma once

#include "core/InputDevice.hpp"

#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Text.hpp>

#include <memory>

namespace Vexa {

class GameWindow;

// The mouse questions the screens ask about their buttons, and the real-time
// keys the ship control reads. Everything goes through one InputDevice, the
// real one unless a test installs its own. Pointer positions are in the
// window's layout coordinates, whatever size the window has.
class InputQueries {
public:
    InputQueries();

    sf::Vector2i GetMousePosition(const GameWindow& window) const;
    // True while `button` is held and the pointer lies in the rectangle made of
    // the object's position and the size of its global bounds (truncated to
    // whole pixels). A level, not an edge: true on every call while held.
    bool IsSpriteClicked(sf::Sprite object, sf::Mouse::Button button, const GameWindow& window) const;
    bool IsTextClicked(sf::Text object, sf::Mouse::Button button, const GameWindow& window) const;

    bool IsKeyPressed(sf::Keyboard::Key key) const;
    bool IsButtonPressed(sf::Mouse::Button button) const;
    // Whether keys and buttons are the player's at all: while another program
    // has the keyboard, what is held there is not meant for the game.
    bool HasFocus(const GameWindow& window) const;

    // Replaces where the input comes from; tests use it to script a player.
    void SetDevice(std::unique_ptr<InputDevice> newDevice);
    InputDevice& GetDevice() const;

private:
    bool IsHeldOver(const sf::Vector2f& position, const sf::FloatRect& bounds, sf::Mouse::Button button,
                    const GameWindow& window) const;

    std::unique_ptr<InputDevice> device;
};

} // namespace Vexa
