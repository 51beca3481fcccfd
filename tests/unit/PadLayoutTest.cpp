#include "input/PadLayout.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

using Vexa::PadButton;
using Vexa::PadLayout;
using Vexa::PadPlatform;
using Vexa::PadReading;

namespace {

struct Pad {
    unsigned vendorId;
    unsigned productId;
    PadPlatform platform;
    const char* name;
};

constexpr PadPlatform kLinux = PadPlatform::Linux;
constexpr PadPlatform kWindows = PadPlatform::Windows;

const Pad kXbox360Linux{0x045e, 0x028e, kLinux, "Xbox 360 Controller"};
const Pad kXbox360Windows{0x045e, 0x028e, kWindows, "Xbox 360 Controller"};
const Pad kSeriesLinux{0x045e, 0x0b12, kLinux, "Xbox Series X|S Controller"};
const Pad kSeriesWindows{0x045e, 0x0b12, kWindows, "Xbox Series X|S Controller"};
const Pad kDualShock4Linux{0x054c, 0x09cc, kLinux, "DualShock 4"};
const Pad kDualShock4Windows{0x054c, 0x05c4, kWindows, "DualShock 4"};
const Pad kDualSenseLinux{0x054c, 0x0ce6, kLinux, "DualSense"};
const Pad kDualSenseWindows{0x054c, 0x0ce6, kWindows, "DualSense"};
const Pad kSwitchProLinux{0x057e, 0x2009, kLinux, "Switch Pro Controller"};
const Pad kSwitchProWindows{0x057e, 0x2009, kWindows, "Switch Pro Controller"};
const Pad k8BitDoLinux{0x2dc8, 0x3106, kLinux, "8BitDo (X-input mode)"};
const Pad k8BitDoWindows{0x2dc8, 0x3106, kWindows, "8BitDo (X-input mode)"};
const Pad kSteamDeckLinux{0x28de, 0x1205, kLinux, "Steam Deck"};
const Pad kSteamDeckWindows{0x28de, 0x1205, kWindows, "Steam Deck"};
const Pad kUnknownLinux{0x1234, 0x5678, kLinux, "Unknown pad (default layout)"};
const Pad kUnknownWindows{0x1234, 0x5678, kWindows, "Unknown pad (default layout)"};
// Known product ids under another maker's vendor id: other pads.
const Pad kXbox360IdOtherMaker{0x1234, 0x028e, kLinux, "Unknown pad (default layout)"};
const Pad kSwitchProIdFromMicrosoft{0x045e, 0x2009, kLinux, "Unknown pad (default layout)"};

using Axes = std::vector<std::pair<sf::Joystick::Axis, float>>;

// One raw input of one pad and what the game must make of it: either a
// button number, or SFML axis positions (every axis not listed at 0).
struct Case {
    std::string what;
    Pad pad;
    std::optional<unsigned> rawButton;
    std::optional<PadButton> button;
    Axes axes;
    PadReading reading;
};

Case Button(std::string what, Pad pad, unsigned raw, std::optional<PadButton> button)
{
    return {std::move(what), pad, raw, button, {}, {}};
}

Case Axis(std::string what, Pad pad, Axes axes, sf::Vector2f stick, sf::Vector2f dpad, float left,
          float right)
{
    PadReading reading;
    reading.leftStick = stick;
    reading.dpad = dpad;
    reading.leftTrigger = left;
    reading.rightTrigger = right;
    return {std::move(what), pad, std::nullopt, std::nullopt, std::move(axes), reading};
}

} // namespace

TEST(PadLayout, RawButtonsAndAxesOfEachPadGiveTheSameGameInput)
{
    using J = sf::Joystick;
    const std::optional<PadButton> none;
    // Triggers at rest on Linux: the kernel's lowest value, which SFML reads
    // as -100 (and -32768 as a hair below it).
    const float rest = -100.0f;
    const Case cases[] = {
        // Xbox 360 under xpad: BTN_X (2) is the left face button, Y (3) the top one.
        Button("A", kXbox360Linux, 0, PadButton::South),
        Button("B", kXbox360Linux, 1, PadButton::East),
        Button("X", kXbox360Linux, 2, PadButton::West),
        Button("Y", kXbox360Linux, 3, PadButton::North),
        Button("LB", kXbox360Linux, 4, PadButton::LeftShoulder),
        Button("Back", kXbox360Linux, 6, PadButton::Back),
        Button("Start", kXbox360Linux, 7, PadButton::Start),
        Button("Guide", kXbox360Linux, 8, PadButton::Guide),
        Button("right stick click", kXbox360Linux, 10, PadButton::RightStick),
        Button("no 12th button", kXbox360Linux, 11, none),
        // The same pad under DirectInput has no Guide: the stick clicks move up.
        Button("Start", kXbox360Windows, 7, PadButton::Start),
        Button("left stick click", kXbox360Windows, 8, PadButton::LeftStick),
        Button("no Guide", kXbox360Windows, 10, none),
        Button("A", kSeriesLinux, 0, PadButton::South),
        Button("View", kSeriesLinux, 6, PadButton::Back),
        Button("Menu", kSeriesWindows, 7, PadButton::Start),
        // PlayStation pads on Linux: 2 is the triangle on top, 3 the square.
        Button("cross", kDualShock4Linux, 0, PadButton::South),
        Button("circle", kDualShock4Linux, 1, PadButton::East),
        Button("triangle", kDualShock4Linux, 2, PadButton::North),
        Button("square", kDualShock4Linux, 3, PadButton::West),
        Button("R2 click", kDualShock4Linux, 7, PadButton::RightTrigger),
        Button("Share", kDualShock4Linux, 8, PadButton::Back),
        Button("Options", kDualShock4Linux, 9, PadButton::Start),
        Button("PS", kDualShock4Linux, 10, PadButton::Guide),
        // ... and under DirectInput the square comes first.
        Button("square", kDualShock4Windows, 0, PadButton::West),
        Button("cross", kDualShock4Windows, 1, PadButton::South),
        Button("Options", kDualShock4Windows, 9, PadButton::Start),
        Button("touchpad click", kDualShock4Windows, 13, none),
        Button("cross", kDualSenseLinux, 0, PadButton::South),
        Button("Create", kDualSenseLinux, 8, PadButton::Back),
        Button("circle", kDualSenseWindows, 2, PadButton::East),
        Button("PS", kDualSenseWindows, 12, PadButton::Guide),
        // Switch Pro: buttons by place, so the bottom one (labelled B) is South.
        Button("B, at the bottom", kSwitchProLinux, 0, PadButton::South),
        Button("A, on the right", kSwitchProLinux, 1, PadButton::East),
        Button("capture", kSwitchProLinux, 4, none),
        Button("ZR", kSwitchProLinux, 8, PadButton::RightTrigger),
        Button("minus", kSwitchProLinux, 9, PadButton::Back),
        Button("plus", kSwitchProLinux, 10, PadButton::Start),
        Button("B, at the bottom", kSwitchProWindows, 0, PadButton::South),
        Button("Y, on the left", kSwitchProWindows, 2, PadButton::West),
        Button("X, on top", kSwitchProWindows, 3, PadButton::North),
        Button("plus", kSwitchProWindows, 9, PadButton::Start),
        Button("A", k8BitDoLinux, 0, PadButton::South),
        Button("Start", k8BitDoLinux, 7, PadButton::Start),
        Button("Back", k8BitDoWindows, 6, PadButton::Back),
        // Steam Deck under hid-steam: trackpad clicks first, the D-pad as buttons.
        Button("left trackpad click", kSteamDeckLinux, 0, none),
        Button("A", kSteamDeckLinux, 3, PadButton::South),
        Button("View", kSteamDeckLinux, 11, PadButton::Back),
        Button("Menu", kSteamDeckLinux, 12, PadButton::Start),
        Button("D-pad up", kSteamDeckLinux, 16, PadButton::DpadUp),
        Button("D-pad right", kSteamDeckLinux, 19, PadButton::DpadRight),
        Button("Menu", kSteamDeckWindows, 7, PadButton::Start),
        // Any other pad: the X-input order of its system.
        Button("bottom", kUnknownLinux, 0, PadButton::South),
        Button("Start", kUnknownLinux, 7, PadButton::Start),
        Button("far beyond", kUnknownLinux, 31, none),
        Button("Start", kUnknownWindows, 7, PadButton::Start),
        Button("right stick click", kUnknownWindows, 9, PadButton::RightStick),
        Button("X, on the left", kXbox360IdOtherMaker, 2, PadButton::West),
        Button("X, on the left, not the Switch's top", kSwitchProIdFromMicrosoft, 2, PadButton::West),

        Axis("at rest", kXbox360Linux, {{J::Z, rest}, {J::R, rest}}, {0, 0}, {0, 0}, 0, 0),
        Axis("-32768 on a trigger", kXbox360Linux, {{J::Z, -100.003f}, {J::R, rest}}, {0, 0}, {0, 0}, 0, 0),
        Axis("RT pulled", kXbox360Linux, {{J::Z, rest}, {J::R, 100}}, {0, 0}, {0, 0}, 0, 1),
        Axis("LT half", kXbox360Linux, {{J::Z, 0}, {J::R, rest}}, {0, 0}, {0, 0}, 0.5f, 0),
        Axis("stick left and down", kXbox360Linux, {{J::X, -100}, {J::Y, 50}, {J::Z, rest}, {J::R, rest}},
             {-1, 0.5f}, {0, 0}, 0, 0),
        Axis("right stick alone", kXbox360Linux, {{J::U, 100}, {J::V, -100}, {J::Z, rest}, {J::R, rest}},
             {0, 0}, {0, 0}, 0, 0),
        Axis("D-pad up", kXbox360Linux, {{J::PovY, -100}, {J::Z, rest}, {J::R, rest}}, {0, 0}, {0, -1}, 0, 0),
        Axis("D-pad down right", kXbox360Linux, {{J::PovX, 100}, {J::PovY, 100}, {J::Z, rest}, {J::R, rest}},
             {0, 0}, {1, 1}, 0, 0),
        // DirectInput: the hat's up is PovY +100, a diagonal 70.7 on each.
        Axis("D-pad up", kXbox360Windows, {{J::PovY, 100}}, {0, 0}, {0, -1}, 0, 0),
        Axis("D-pad down right", kXbox360Windows, {{J::PovX, 70.7f}, {J::PovY, -70.7f}}, {0, 0}, {1, 1}, 0, 0),
        // DirectInput: both triggers on Z, from its centre.
        Axis("at rest", kXbox360Windows, {}, {0, 0}, {0, 0}, 0, 0),
        Axis("LT pulled", kXbox360Windows, {{J::Z, 100}}, {0, 0}, {0, 0}, 1, 0),
        Axis("RT pulled", kXbox360Windows, {{J::Z, -100}}, {0, 0}, {0, 0}, 0, 1),
        Axis("both pulled cancel out", kXbox360Windows, {{J::Z, 0}}, {0, 0}, {0, 0}, 0, 0),
        Axis("stick up", kSeriesWindows, {{J::Y, -100}}, {0, -1}, {0, 0}, 0, 0),
        Axis("RT pulled", kSeriesLinux, {{J::Z, rest}, {J::R, 100}}, {0, 0}, {0, 0}, 0, 1),
        Axis("L2 pulled", kDualShock4Linux, {{J::Z, 100}, {J::R, rest}}, {0, 0}, {0, 0}, 1, 0),
        // DirectInput PlayStation pads: Z and R are the right stick, L2/R2 are U/V.
        Axis("right stick, R2 pulled", kDualShock4Windows, {{J::Z, 100}, {J::R, 100}, {J::U, rest}, {J::V, 100}},
             {0, 0}, {0, 0}, 0, 1),
        Axis("D-pad up", kDualSenseWindows, {{J::PovY, 100}, {J::U, rest}, {J::V, rest}}, {0, 0}, {0, -1}, 0, 0),
        Axis("D-pad up", kDualSenseLinux, {{J::PovY, -100}, {J::Z, rest}, {J::R, rest}}, {0, 0}, {0, -1}, 0, 0),
        // Digital triggers only: axes never count as triggers.
        Axis("right stick", kSwitchProLinux, {{J::U, 100}, {J::PovX, -100}}, {0, 0}, {-1, 0}, 0, 0),
        Axis("D-pad up", kSwitchProWindows, {{J::PovY, 100}}, {0, 0}, {0, -1}, 0, 0),
        Axis("LT pulled", k8BitDoWindows, {{J::Z, 100}}, {0, 0}, {0, 0}, 1, 0),
        // The Deck's HAT0 is its left trackpad, not the D-pad.
        Axis("left trackpad", kSteamDeckLinux, {{J::PovX, 100}, {J::PovY, -100}, {J::X, 30}}, {0.3f, 0}, {0, 0}, 0, 0),
        // Unknown pads: Z and R may be a second stick at rest, not triggers.
        Axis("second stick at rest", kUnknownLinux, {{J::Z, 0}, {J::R, 0}}, {0, 0}, {0, 0}, 0, 0),
        Axis("D-pad up", kUnknownLinux, {{J::PovY, -100}}, {0, 0}, {0, -1}, 0, 0),
        Axis("D-pad up", kUnknownWindows, {{J::PovY, 100}, {J::Z, 100}}, {0, 0}, {0, -1}, 0, 0),
    };

    for (const Case& c : cases) {
        const PadLayout layout = PadLayout::For(c.pad.vendorId, c.pad.productId, c.pad.platform);
        const std::string where = std::string(c.pad.name)
                                  + (c.pad.platform == kLinux ? " on Linux: " : " on Windows: ") + c.what;
        EXPECT_EQ(layout.GetName(), c.pad.name) << where;
        EXPECT_EQ(layout.IsKnown(), std::string(c.pad.name) != kUnknownLinux.name) << where;
        if (c.rawButton) {
            EXPECT_EQ(layout.ButtonFor(*c.rawButton), c.button) << where;
            continue;
        }
        std::array<float, sf::Joystick::AxisCount> axes{};
        for (const auto& [axis, value] : c.axes)
            axes[axis] = value;
        const PadReading reading = layout.Read(axes);
        EXPECT_NEAR(reading.leftStick.x, c.reading.leftStick.x, 1e-4f) << where;
        EXPECT_NEAR(reading.leftStick.y, c.reading.leftStick.y, 1e-4f) << where;
        EXPECT_EQ(reading.dpad, c.reading.dpad) << where;
        EXPECT_NEAR(reading.leftTrigger, c.reading.leftTrigger, 1e-4f) << where;
        EXPECT_NEAR(reading.rightTrigger, c.reading.rightTrigger, 1e-4f) << where;
    }
}
