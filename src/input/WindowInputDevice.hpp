#pragma once

#include "input/InputDevice.hpp"

namespace Vexa {

class InputState;

// The player's input as one window's events delivered it: answered from the
// window's input state, without a question to the display.
class WindowInputDevice : public InputDevice {
public:
    // The window's input state, which must outlive the device.
    explicit WindowInputDevice(const InputState& state);

    bool IsKeyPressed(sf::Keyboard::Key key) const override;
    bool IsButtonPressed(sf::Mouse::Button button) const override;
    bool IsButtonHeld(sf::Mouse::Button button) const override;
    bool IsPadButtonPressed(PadButton button) const override;
    std::optional<Action> ActionOf(const sf::Event& event) const override;
    int CountPressed(Action action) const override;
    sf::Vector2i GetMousePosition() const override;
    bool HasFocus() const override;

private:
    const InputState& state;
};

} // namespace Vexa
