#pragma once

#include <SFML/System/Vector2.hpp>
#include <SFML/Window/Joystick.hpp>

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace Vexa {

// A pad's buttons by where they sit, whatever the label on them says: South is
// the bottom face button (A on Xbox pads, the cross on PlayStation pads, B on a
// Switch pad).
enum class PadButton {
    South,
    East,
    West,
    North,
    LeftShoulder,
    RightShoulder,
    Back,   // Back, View, Share, Create, Select, Minus
    Start,  // Start, Menu, Options, Plus
    Guide,  // the maker's logo button
    LeftStick,
    RightStick,
    // A trigger that the driver reports as a button: the only report of a
    // digital trigger, the full-pull click of some analogue ones.
    LeftTrigger,
    RightTrigger,
    // A D-pad that the driver reports as four buttons instead of a hat.
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
};

// Where SFML reads the pad: the two systems number buttons and axes differently.
enum class PadPlatform { Linux, Windows };

// One look at a pad's axes, the same whatever the pad and the system.
struct PadReading {
    sf::Vector2f leftStick;    // each in [-1, 1], y down positive, no dead zone
    sf::Vector2f dpad;         // each -1, 0 or 1, y down positive
    float leftTrigger = 0.0f;  // 0 at rest .. 1 fully pulled
    float rightTrigger = 0.0f;
};

// How one pad model's buttons and axes reach SFML on one system: the raw
// button numbers and SFML axes of the known pads, by vendor and product id,
// and a stated default for every other pad.
class PadLayout {
public:
    // The known pad of these ids on that system, or the default layout: the
    // X-input button order of that system, the left stick on X and Y, the
    // D-pad on the hat (PovX, PovY) and no triggers (on a pad we do not know,
    // Z and R are as often a second stick as the triggers).
    static PadLayout For(unsigned vendorId, unsigned productId, PadPlatform platform);
    // The system this game was built for: Windows when built for _WIN32.
    static PadPlatform ThisPlatform();

    // e.g. "Xbox 360 Controller", or "Unknown pad (default layout)".
    const std::string& GetName() const;
    bool IsKnown() const;

    // SFML's button index to the logical button; nothing for the buttons the
    // game has no use for (touchpad clicks, capture buttons, back grips) and
    // for numbers the pad does not have.
    std::optional<PadButton> ButtonFor(unsigned rawButton) const;
    // SFML's axis positions (-100 .. 100, indexed by sf::Joystick::Axis) as a
    // reading. A trigger or D-pad that the layout has no axis for reads 0.
    PadReading Read(const std::array<float, sf::Joystick::AxisCount>& axes) const;

    // How a pad's two analogue triggers reach SFML.
    enum class Triggers {
        None,        // no analogue triggers, or none SFML reads
        TwoAxes,     // one axis each, -100 at rest, 100 fully pulled
        SharedAxis,  // both on one axis from the centre: left towards 100, right towards -100
    };

    // The parts of a layout, shared by the pads that report alike.
    struct Scheme {
        std::vector<std::optional<PadButton>> buttons;  // indexed by SFML's button number
        sf::Joystick::Axis stickX = sf::Joystick::X;
        sf::Joystick::Axis stickY = sf::Joystick::Y;
        bool dpadOnHat = true;     // the D-pad is PovX / PovY
        float hatDownSign = 1.0f;  // PovY's sign for "down": 1 on Linux, -1 on Windows
        Triggers triggers = Triggers::None;
        sf::Joystick::Axis leftTrigger = sf::Joystick::Z;
        sf::Joystick::Axis rightTrigger = sf::Joystick::R;
    };

private:
    PadLayout(std::string name, bool known, const Scheme& scheme);

    std::string name;
    bool known = false;
    Scheme scheme;
};

} // namespace Vexa
