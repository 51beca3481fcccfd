#include "input/PadState.hpp"
#include "screens/MenuCursor.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Vexa::MenuCursor;
using Vexa::PadButton;
using Vexa::PadLayout;
using Vexa::PadState;

constexpr unsigned kPad = 0;

sf::Event RawButton(bool down, unsigned button, unsigned id = kPad)
{
    sf::Event event{};
    event.type = down ? sf::Event::JoystickButtonPressed : sf::Event::JoystickButtonReleased;
    event.joystickButton = {id, button};
    return event;
}

sf::Event RawAxis(sf::Joystick::Axis axis, float position, unsigned id = kPad)
{
    sf::Event event{};
    event.type = sf::Event::JoystickMoved;
    event.joystickMove = {id, axis, position};
    return event;
}

// An Xbox 360 pad on Linux, at rest: its triggers read -100 there.
PadState::Raw AtRest()
{
    PadState::Raw raw;
    raw.axes[sf::Joystick::Z] = -100.0f;
    raw.axes[sf::Joystick::R] = -100.0f;
    return raw;
}

std::string Describe(const std::vector<sf::Event>& events)
{
    std::string text;
    for (const sf::Event& event : events) {
        text += event.type == sf::Event::JoystickButtonPressed ? "+" : "-";
        text += std::to_string(event.joystickButton.button) + " ";
    }
    return text;
}

std::string Press(PadButton button)
{
    return "+" + std::to_string(static_cast<unsigned>(button)) + " ";
}

std::string Release(PadButton button)
{
    return "-" + std::to_string(static_cast<unsigned>(button)) + " ";
}

TEST(PadState, RawButtonsAndAxesBecomeTheGamesPadButtons)
{
    struct Case {
        std::string name;
        std::vector<sf::Event> raw;
        std::string events;  // what the screens are handed, in order
        PadButton held;
        bool isHeld;
    };
    const Case cases[] = {
        {"A pressed", {RawButton(true, 0)}, Press(PadButton::South), PadButton::South, true},
        {"A pressed and released", {RawButton(true, 0), RawButton(false, 0)},
         Press(PadButton::South) + Release(PadButton::South), PadButton::South, false},
        {"Start", {RawButton(true, 7)}, Press(PadButton::Start), PadButton::Start, true},
        {"a button the game has no use for, beyond the pad's", {RawButton(true, 20)}, "", PadButton::South, false},
        {"the stick inside its dead zone", {RawAxis(sf::Joystick::X, 30.0f)}, "", PadButton::DpadRight, false},
        {"the stick beyond it", {RawAxis(sf::Joystick::X, 60.0f)}, Press(PadButton::DpadRight), PadButton::DpadRight,
         true},
        // The dead zone is 35 of the stick's 100, on each side of each axis.
        {"right, just inside", {RawAxis(sf::Joystick::X, 34.0f)}, "", PadButton::DpadRight, false},
        {"right, just beyond", {RawAxis(sf::Joystick::X, 36.0f)}, Press(PadButton::DpadRight), PadButton::DpadRight,
         true},
        {"left, just inside", {RawAxis(sf::Joystick::X, -34.0f)}, "", PadButton::DpadLeft, false},
        {"left, just beyond", {RawAxis(sf::Joystick::X, -36.0f)}, Press(PadButton::DpadLeft), PadButton::DpadLeft,
         true},
        {"up, just inside", {RawAxis(sf::Joystick::Y, -34.0f)}, "", PadButton::DpadUp, false},
        {"down, just inside", {RawAxis(sf::Joystick::Y, 34.0f)}, "", PadButton::DpadDown, false},
        // Stick Y grows downwards, as the layout's y does: pushed up, the
        // ship flies up.
        {"the stick pushed up", {RawAxis(sf::Joystick::Y, -36.0f)}, Press(PadButton::DpadUp), PadButton::DpadUp, true},
        {"the stick pulled down", {RawAxis(sf::Joystick::Y, 36.0f)}, Press(PadButton::DpadDown), PadButton::DpadDown,
         true},
        {"the hat alone, left", {RawAxis(sf::Joystick::PovX, -100.0f)}, Press(PadButton::DpadLeft), PadButton::DpadLeft,
         true},
        {"the hat alone, right", {RawAxis(sf::Joystick::PovX, 100.0f)}, Press(PadButton::DpadRight),
         PadButton::DpadRight, true},
        {"the hat alone, down", {RawAxis(sf::Joystick::PovY, 100.0f)}, Press(PadButton::DpadDown), PadButton::DpadDown,
         true},
        {"the stick swung from left to right in one event",
         {RawAxis(sf::Joystick::X, -100.0f), RawAxis(sf::Joystick::X, 100.0f)},
         Press(PadButton::DpadLeft) + Release(PadButton::DpadLeft) + Press(PadButton::DpadRight),
         PadButton::DpadRight, true},
        {"stick and hat both left, the hat let go: still left",
         {RawAxis(sf::Joystick::X, -100.0f), RawAxis(sf::Joystick::PovX, -100.0f), RawAxis(sf::Joystick::PovX, 0.0f)},
         Press(PadButton::DpadLeft), PadButton::DpadLeft, true},
        {"hat up on Linux reads PovY -100", {RawAxis(sf::Joystick::PovY, -100.0f)}, Press(PadButton::DpadUp),
         PadButton::DpadUp, true},
        {"the right trigger pulled past half way", {RawAxis(sf::Joystick::R, 20.0f)}, Press(PadButton::RightTrigger),
         PadButton::RightTrigger, true},
        {"the right trigger at a quarter", {RawAxis(sf::Joystick::R, -50.0f)}, "", PadButton::RightTrigger, false},
        {"the right trigger exactly half way: not yet", {RawAxis(sf::Joystick::R, 0.0f)}, "", PadButton::RightTrigger,
         false},
        {"the left trigger exactly half way: not yet", {RawAxis(sf::Joystick::Z, 0.0f)}, "", PadButton::LeftTrigger,
         false},
        {"the left trigger just past it", {RawAxis(sf::Joystick::Z, 1.0f)}, Press(PadButton::LeftTrigger),
         PadButton::LeftTrigger, true},
        {"another pad's events, never plugged", {RawButton(true, 0, 3)}, "", PadButton::South, false},
    };
    for (const Case& c : cases) {
        PadState pads;
        pads.Connect(kPad, PadLayout::For(0x045e, 0x028e, Vexa::PadPlatform::Linux), AtRest());
        std::vector<sf::Event> out;
        for (const sf::Event& raw : c.raw)
            pads.Handle(raw, out);
        EXPECT_EQ(Describe(out), c.events) << c.name;
        EXPECT_EQ(pads.IsHeld(c.held), c.isHeld) << c.name;
    }
}

TEST(PadState, APadTakenOutLetsGoOfWhatItHeldAndATapLastsItsStep)
{
    PadState pads;
    pads.Connect(kPad, PadLayout::For(0x045e, 0x028e, Vexa::PadPlatform::Linux), AtRest());
    std::vector<sf::Event> out;
    pads.Handle(RawButton(true, 0), out);
    pads.Handle(RawButton(false, 0), out);
    EXPECT_FALSE(pads.IsHeld(PadButton::South));
    EXPECT_TRUE(pads.IsDownThisStep(PadButton::South)) << "a tap between two steps still fires";
    pads.EndStep();
    EXPECT_FALSE(pads.IsDownThisStep(PadButton::South));

    out.clear();
    pads.Handle(RawAxis(sf::Joystick::X, 100.0f), out);
    out.clear();
    pads.Disconnect(kPad, out);
    EXPECT_EQ(Describe(out), Release(PadButton::DpadRight));
    EXPECT_FALSE(pads.IsHeld(PadButton::DpadRight));
    EXPECT_EQ(pads.ConnectedCount(), 0u);

    // Plugged in again with the stick held: held from the start, no press event.
    PadState::Raw leaning = AtRest();
    leaning.axes[sf::Joystick::X] = -100.0f;
    pads.Connect(kPad, PadLayout::For(0x045e, 0x028e, Vexa::PadPlatform::Linux), leaning);
    EXPECT_TRUE(pads.IsHeld(PadButton::DpadLeft));
}

TEST(MenuCursor, ThePadAndThePointerLightWhicheverMovedLast)
{
    struct Case {
        std::string name;
        std::vector<PadButton> pushes;
        std::optional<std::size_t> underPointer;
        bool pointerMovedLast;
        std::optional<std::size_t> lit;
    };
    const Case cases[] = {
        {"nothing pushed: the pointer's item", {}, 2, false, 2},
        {"nothing pushed, nothing under the pointer", {}, std::nullopt, false, std::nullopt},
        {"first push down lights the first item", {PadButton::DpadDown}, std::nullopt, false, 0},
        {"first push up lights the last item", {PadButton::DpadUp}, std::nullopt, false, 3},
        {"a push goes on from the pointer's item", {PadButton::DpadRight}, 1, false, 2},
        {"down past the last wraps to the first", {PadButton::DpadUp, PadButton::DpadDown}, std::nullopt, false, 0},
        {"up, up", {PadButton::DpadUp, PadButton::DpadLeft}, std::nullopt, false, 2},
        {"A is not a direction", {PadButton::South}, std::nullopt, false, std::nullopt},
        {"the pointer moved after the pad", {PadButton::DpadDown, PadButton::DpadDown}, 3, true, 3},
    };
    for (const Case& c : cases) {
        MenuCursor cursor(4);
        for (const PadButton push : c.pushes)
            cursor.Push(push, c.underPointer);
        if (c.pointerMovedLast)
            cursor.PointerMoved();
        EXPECT_EQ(cursor.Lit(c.underPointer), c.lit) << c.name;
    }
}

} // namespace
