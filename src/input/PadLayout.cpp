#include "input/PadLayout.hpp"

#include <algorithm>
#include <utility>

namespace Vexa {

namespace {

using Axis = sf::Joystick::Axis;
using B = PadButton;
using Triggers = PadLayout::Triggers;
constexpr std::optional<PadButton> kUnused = std::nullopt;

// A hat reads +-100 on Linux and sin/cos of its angle times 100 on Windows
// (70.7 on a diagonal): beyond half way counts as pressed that way.
constexpr float kHatPressed = 50.0f;

// How SFML 2.5.1 reads pads on each system, from its sources
// (src/SFML/Window/Unix/JoystickImpl.cpp and Win32/JoystickImpl.cpp):
//
// Linux: the kernel's joystick interface (/dev/input/js*). Buttons are
// numbered by the joydev driver in the order of their key codes, from
// BTN_JOYSTICK (0x120) up, then BTN_MISC .. 0x11f. Axes come through
// JSIOCGAXMAP: ABS_X -> X, ABS_Y -> Y, ABS_Z -> Z, ABS_RZ -> R, ABS_RX -> U,
// ABS_RY -> V, ABS_HAT0X -> PovX, ABS_HAT0Y -> PovY, each value * 100 / 32767
// with no sign change, so the hat's "up" (-1 from the kernel) is PovY -100.
// Other axes (ABS_HAT2X ...) are dropped. A trigger at rest reads -100.
//
// Windows: DirectInput 8 (winmm only when dinput8.dll is missing). Axes:
// X -> X, Y -> Y, Z -> Z, Rz -> R, Rx -> U, Ry -> V, sliders -> U, V when
// free; the hat is an angle, PovX = sin * 100 and PovY = cos * 100, so "up"
// is PovY +100: the opposite of Linux. Buttons in DirectInput's order.

// xpad, the Linux driver of X-input pads (Xbox 360, Xbox One and Series over
// USB, 8BitDo pads in X-input mode, Steam's virtual pad). Key codes BTN_A,
// BTN_B, BTN_X, BTN_Y, BTN_TL, BTN_TR, BTN_SELECT, BTN_START, BTN_MODE,
// BTN_THUMBL, BTN_THUMBR; BTN_X is the left face button on these pads. Axes
// X Y Z(LT) RX RY RZ(RT) HAT0X HAT0Y, stick Y inverted by xpad to point down.
// Checked against the emulated pad: triggers rest at -32767 (SFML -100).
PadLayout::Scheme XpadOnLinux()
{
    PadLayout::Scheme s;
    s.buttons = {B::South, B::East, B::West, B::North, B::LeftShoulder, B::RightShoulder,
                 B::Back, B::Start, B::Guide, B::LeftStick, B::RightStick};
    s.triggers = Triggers::TwoAxes;
    s.leftTrigger = sf::Joystick::Z;
    s.rightTrigger = sf::Joystick::R;
    return s;
}

// An X-input pad as DirectInput sees it (the X-input pad's HID view): ten
// buttons A B X Y LB RB Back Start LS RS, no Guide; both triggers on Z, the
// left one towards +, the right one towards - (which way round is less
// certain than the rest: both pulled read 0 either way).
PadLayout::Scheme XinputOnWindows()
{
    PadLayout::Scheme s;
    s.buttons = {B::South, B::East, B::West, B::North, B::LeftShoulder, B::RightShoulder,
                 B::Back, B::Start, B::LeftStick, B::RightStick};
    s.hatDownSign = -1.0f;
    s.triggers = Triggers::SharedAxis;
    s.leftTrigger = sf::Joystick::Z;
    s.rightTrigger = sf::Joystick::Z;
    return s;
}

// DualShock 4 (hid-sony since Linux 4.10, hid-playstation since 6.2) and
// DualSense (hid-playstation): BTN_SOUTH cross, BTN_EAST circle, BTN_NORTH
// triangle, BTN_WEST square, BTN_TL/TR L1/R1, BTN_TL2/TR2 the L2/R2 clicks,
// BTN_SELECT share/create, BTN_START options, BTN_MODE PS, BTN_THUMBL/R. So
// unlike xpad, 2 is the top button and 3 the left one. Axes X Y Z(L2) RX RY
// RZ(R2) HAT0X HAT0Y, triggers 0..255 resting at 0 (joydev: -32767). Older
// kernels' hid-sony numbered them in HID order; those are not covered.
PadLayout::Scheme PlayStationOnLinux()
{
    PadLayout::Scheme s;
    s.buttons = {B::South, B::East, B::North, B::West, B::LeftShoulder, B::RightShoulder,
                 B::LeftTrigger, B::RightTrigger, B::Back, B::Start, B::Guide,
                 B::LeftStick, B::RightStick};
    s.triggers = Triggers::TwoAxes;
    s.leftTrigger = sf::Joystick::Z;
    s.rightTrigger = sf::Joystick::R;
    return s;
}

// DualShock 4 and DualSense under DirectInput (their own HID report): square,
// cross, circle, triangle, L1, R1, L2, R2, share/create, options, L3, R3, PS,
// touchpad click (DualSense: then mute). Axes: X Y left stick, Z Rz right
// stick, Rx L2 and Ry R2 (SFML U and V), each resting at -100.
PadLayout::Scheme PlayStationOnWindows()
{
    PadLayout::Scheme s;
    s.buttons = {B::West, B::South, B::East, B::North, B::LeftShoulder, B::RightShoulder,
                 B::LeftTrigger, B::RightTrigger, B::Back, B::Start, B::LeftStick, B::RightStick,
                 B::Guide, kUnused, kUnused};
    s.hatDownSign = -1.0f;
    s.triggers = Triggers::TwoAxes;
    s.leftTrigger = sf::Joystick::U;
    s.rightTrigger = sf::Joystick::V;
    return s;
}

// Switch Pro Controller under hid-nintendo (Linux 5.16 and later): buttons by
// place, not label: BTN_SOUTH B, BTN_EAST A, BTN_NORTH X, BTN_WEST Y, BTN_Z
// capture, BTN_TL/TR L/R, BTN_TL2/TR2 ZL/ZR (digital only), BTN_SELECT minus,
// BTN_START plus, BTN_MODE home, BTN_THUMBL/R. Axes X Y RX RY HAT0X HAT0Y.
// Less certain: whether capture is BTN_Z on every kernel (it shifts 5 and up).
PadLayout::Scheme SwitchProOnLinux()
{
    PadLayout::Scheme s;
    s.buttons = {B::South, B::East, B::North, B::West, kUnused, B::LeftShoulder, B::RightShoulder,
                 B::LeftTrigger, B::RightTrigger, B::Back, B::Start, B::Guide,
                 B::LeftStick, B::RightStick};
    return s;
}

// Switch Pro Controller under DirectInput (its plain HID report over
// Bluetooth): B A Y X L R ZL ZR minus plus LS RS home capture; sticks X Y and
// Rx Ry; D-pad on the hat. The least certain row: the order comes from the
// pad's report descriptor as commonly described, not from a pad at hand.
PadLayout::Scheme SwitchProOnWindows()
{
    PadLayout::Scheme s;
    s.buttons = {B::South, B::East, B::West, B::North, B::LeftShoulder, B::RightShoulder,
                 B::LeftTrigger, B::RightTrigger, B::Back, B::Start, B::LeftStick, B::RightStick,
                 B::Guide, kUnused};
    s.hatDownSign = -1.0f;
    return s;
}

// Steam Deck under hid-steam (Linux 6.3 and later): key codes BTN_THUMB and
// BTN_THUMB2 (trackpad clicks), BTN_BASE (quick access), BTN_A, BTN_B, BTN_X,
// BTN_Y, BTN_TL, BTN_TR, BTN_TL2, BTN_TR2 (trigger clicks), BTN_SELECT (view),
// BTN_START (menu), BTN_MODE (Steam), BTN_THUMBL/R, BTN_DPAD_UP/DOWN/LEFT/RIGHT,
// BTN_TRIGGER_HAPPY1..4 (back grips). The D-pad is buttons; HAT0 is the left
// trackpad, so PovX/PovY are not the D-pad here; the analogue triggers are
// ABS_HAT2X/HAT2Y, which SFML 2.5.1 does not read. Less certain: BTN_BASE
// (without it every number from 3 on is one lower).
PadLayout::Scheme SteamDeckOnLinux()
{
    PadLayout::Scheme s;
    s.buttons = {kUnused, kUnused, kUnused, B::South, B::East, B::West, B::North,
                 B::LeftShoulder, B::RightShoulder, B::LeftTrigger, B::RightTrigger,
                 B::Back, B::Start, B::Guide, B::LeftStick, B::RightStick,
                 B::DpadUp, B::DpadDown, B::DpadLeft, B::DpadRight,
                 kUnused, kUnused, kUnused, kUnused};
    s.dpadOnHat = false;
    return s;
}

struct KnownPad {
    unsigned vendorId;
    unsigned productId;
    const char* name;
    PadLayout::Scheme (*onLinux)();
    PadLayout::Scheme (*onWindows)();
};

// Ids as the pads report them over USB (and, for the PlayStation pads, over
// Bluetooth too). 8BitDo pads in X-input mode mostly report 045e:028e and get
// the Xbox 360 row. On Windows the Steam Deck's controls reach DirectInput
// only through Steam's virtual X-input pad: the X-input row, less certain.
const KnownPad kKnownPads[] = {
    {0x045e, 0x028e, "Xbox 360 Controller", XpadOnLinux, XinputOnWindows},
    {0x045e, 0x0719, "Xbox 360 Wireless Receiver", XpadOnLinux, XinputOnWindows},
    {0x045e, 0x02d1, "Xbox One Controller", XpadOnLinux, XinputOnWindows},
    {0x045e, 0x02dd, "Xbox One Controller", XpadOnLinux, XinputOnWindows},
    {0x045e, 0x02e3, "Xbox One Elite Controller", XpadOnLinux, XinputOnWindows},
    {0x045e, 0x02ea, "Xbox One S Controller", XpadOnLinux, XinputOnWindows},
    {0x045e, 0x0b00, "Xbox Elite Series 2 Controller", XpadOnLinux, XinputOnWindows},
    {0x045e, 0x0b12, "Xbox Series X|S Controller", XpadOnLinux, XinputOnWindows},
    {0x054c, 0x05c4, "DualShock 4", PlayStationOnLinux, PlayStationOnWindows},
    {0x054c, 0x09cc, "DualShock 4", PlayStationOnLinux, PlayStationOnWindows},
    {0x054c, 0x0ce6, "DualSense", PlayStationOnLinux, PlayStationOnWindows},
    {0x054c, 0x0df2, "DualSense Edge", PlayStationOnLinux, PlayStationOnWindows},
    {0x057e, 0x2009, "Switch Pro Controller", SwitchProOnLinux, SwitchProOnWindows},
    {0x2dc8, 0x3106, "8BitDo (X-input mode)", XpadOnLinux, XinputOnWindows},
    {0x28de, 0x1205, "Steam Deck", SteamDeckOnLinux, XinputOnWindows},
    {0x28de, 0x11ff, "Steam Virtual Gamepad", XpadOnLinux, XinputOnWindows},
};

PadLayout::Scheme DefaultScheme(PadPlatform platform)
{
    PadLayout::Scheme s = platform == PadPlatform::Linux ? XpadOnLinux() : XinputOnWindows();
    s.triggers = Triggers::None;
    return s;
}

float Clamp(float value, float low, float high)
{
    return std::min(std::max(value, low), high);
}

float HatDirection(float value)
{
    if (value > kHatPressed)
        return 1.0f;
    if (value < -kHatPressed)
        return -1.0f;
    return 0.0f;
}

} // namespace

PadLayout PadLayout::For(unsigned vendorId, unsigned productId, PadPlatform platform)
{
    for (const KnownPad& pad : kKnownPads) {
        if (pad.vendorId == vendorId && pad.productId == productId)
            return PadLayout(pad.name, true,
                             platform == PadPlatform::Linux ? pad.onLinux() : pad.onWindows());
    }
    return PadLayout("Unknown pad (default layout)", false, DefaultScheme(platform));
}

PadPlatform PadLayout::ThisPlatform()
{
#ifdef _WIN32
    return PadPlatform::Windows;
#else
    return PadPlatform::Linux;
#endif
}

PadLayout::PadLayout(std::string name, bool known, const Scheme& scheme)
    : name(std::move(name))
    , known(known)
    , scheme(scheme)
{
}

const std::string& PadLayout::GetName() const
{
    return name;
}

bool PadLayout::IsKnown() const
{
    return known;
}

std::optional<PadButton> PadLayout::ButtonFor(unsigned rawButton) const
{
    if (rawButton >= scheme.buttons.size())
        return std::nullopt;
    return scheme.buttons[rawButton];
}

PadReading PadLayout::Read(const std::array<float, sf::Joystick::AxisCount>& axes) const
{
    PadReading reading;
    reading.leftStick.x = Clamp(axes[scheme.stickX] / 100.0f, -1.0f, 1.0f);
    reading.leftStick.y = Clamp(axes[scheme.stickY] / 100.0f, -1.0f, 1.0f);

    if (scheme.dpadOnHat) {
        reading.dpad.x = HatDirection(axes[sf::Joystick::PovX]);
        reading.dpad.y = HatDirection(axes[sf::Joystick::PovY]) * scheme.hatDownSign;
    }

    switch (scheme.triggers) {
    case Triggers::None:
        break;
    case Triggers::TwoAxes:
        reading.leftTrigger = Clamp((axes[scheme.leftTrigger] + 100.0f) / 200.0f, 0.0f, 1.0f);
        reading.rightTrigger = Clamp((axes[scheme.rightTrigger] + 100.0f) / 200.0f, 0.0f, 1.0f);
        break;
    case Triggers::SharedAxis:
        reading.leftTrigger = Clamp(axes[scheme.leftTrigger] / 100.0f, 0.0f, 1.0f);
        reading.rightTrigger = Clamp(-axes[scheme.rightTrigger] / 100.0f, 0.0f, 1.0f);
        break;
    }
    return reading;
}

} // namespace Vexa
