#pragma once

#include "input/PadLayout.hpp"

#include <SFML/Window/Event.hpp>
#include <SFML/Window/Joystick.hpp>

#include <array>
#include <bitset>
#include <map>
#include <vector>

namespace Vexa {

// Every pad plugged in, as the window's joystick events tell: each pad's raw
// buttons and axes, read through its layout, become the game's pad buttons.
// The D-pad (on a hat, on buttons, or the left stick pushed beyond its dead
// zone) is the four Dpad buttons, and an analogue trigger pulled past half
// way is its Trigger button, so a screen knows one kind of pad event only.
class PadState {
public:
    // How far the stick must lean (of its full travel) to count as a D-pad
    // push, and how far a trigger must be pulled to count as pressed.
    static constexpr float kStickDeadZone = 0.35f;
    static constexpr float kTriggerPressed = 0.5f;
    static constexpr std::size_t kButtonCount = static_cast<std::size_t>(PadButton::DpadRight) + 1;

    // The raw state of a pad at one moment.
    struct Raw {
        std::bitset<sf::Joystick::ButtonCount> buttons;
        std::array<float, sf::Joystick::AxisCount> axes{};
    };

    // A pad is there, read through `layout`, in the state `now` (a pad
    // plugged before the window was made sends no events for what is held).
    void Connect(unsigned id, const PadLayout& layout, const Raw& now);
    // The pad is gone: whatever it held is let go, as pad events in `out`.
    void Disconnect(unsigned id, std::vector<sf::Event>& out);
    // A raw joystick button or axis event: the game's pad buttons that went
    // down or up with it, as JoystickButtonPressed / Released events whose
    // button is a PadButton, go into `out`. Events of pads not connected
    // are ignored.
    void Handle(const sf::Event& raw, std::vector<sf::Event>& out);

    // Held now on any pad.
    bool IsHeld(PadButton button) const;
    // Held now, or pressed since the last EndStep, on any pad.
    bool IsDownThisStep(PadButton button) const;
    void EndStep();
    bool IsConnected(unsigned id) const;
    std::size_t ConnectedCount() const;

    // Whether `event` is a press of the game's pad button `button`, as
    // Handle and Disconnect hand them out.
    static bool IsPress(const sf::Event& event, PadButton button);

    // The game's pad buttons that `raw` holds, read through `layout`.
    static std::bitset<kButtonCount> Logical(const PadLayout& layout, const Raw& raw);

private:
    struct Pad {
        PadLayout layout;
        Raw raw;
        std::bitset<kButtonCount> held;
    };

    void Refresh(unsigned id, Pad& pad, std::vector<sf::Event>& out);

    std::map<unsigned, Pad> pads;
    std::bitset<kButtonCount> tapped;
};

} // namespace Vexa
