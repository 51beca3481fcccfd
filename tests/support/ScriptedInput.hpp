#pragma once

#include "input/Controls.hpp"
#include "input/InputDevice.hpp"

#include <SFML/Window/Event.hpp>

#include <array>
#include <optional>
#include <set>

// A pad button as the window hands it to the screens.
sf::Event PadPress(Vexa::PadButton button);

// A player that tests and benchmarks script by hand: the keys (named as SFML
// names them, on a US keyboard), mouse buttons and pad buttons held, the
// pointer and the focus, answered without a window or a display. What they
// do goes by `controls` (the game's defaults unless a test sets others).
class ScriptedInput : public Vexa::InputDevice {
public:
    bool IsKeyPressed(sf::Keyboard::Key key) const override;
    bool IsButtonPressed(sf::Mouse::Button button) const override;
    bool IsPadButtonPressed(Vexa::PadButton button) const override;
    sf::Vector2i GetMousePosition() const override;
    bool HasFocus() const override;
    std::optional<Vexa::Action> ActionOf(const sf::Event& event) const override;
    int CountPressed(Vexa::Action action) const override;

    void SetControls(const Vexa::Controls& newControls);

    std::set<sf::Keyboard::Key> keys;
    std::set<sf::Mouse::Button> buttons;
    std::set<Vexa::PadButton> pads;
    sf::Vector2i mouse{-1000, -1000};
    bool focused = true;

private:
    std::optional<Vexa::Action> KeyAction(sf::Keyboard::Key key) const;

    Vexa::Controls controls;
    // Each key's action, worked out once: a benchmark asks every step.
    mutable std::array<std::optional<std::optional<Vexa::Action>>, sf::Keyboard::KeyCount> keyActions;
};
