#include "input/InputState.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using Vexa::InputState;

sf::Event Key(sf::Event::EventType type, sf::Keyboard::Key code)
{
    sf::Event event{};
    event.type = type;
    event.key.code = code;
    return event;
}

sf::Event Button(sf::Event::EventType type, int x, int y)
{
    sf::Event event{};
    event.type = type;
    event.mouseButton = {sf::Mouse::Left, x, y};
    return event;
}

sf::Event Move(int x, int y)
{
    sf::Event event{};
    event.type = sf::Event::MouseMoved;
    event.mouseMove = {x, y};
    return event;
}

sf::Event Plain(sf::Event::EventType type)
{
    sf::Event event{};
    event.type = type;
    return event;
}

const sf::Event kDDown = Key(sf::Event::KeyPressed, sf::Keyboard::D);
const sf::Event kDUp = Key(sf::Event::KeyReleased, sf::Keyboard::D);
const sf::Event kLost = Plain(sf::Event::LostFocus);
const sf::Event kGained = Plain(sf::Event::GainedFocus);
const sf::Event kLeft = Plain(sf::Event::MouseLeft);

// One entry of a sequence: an event, or the end of a step (nullopt).
using Entry = std::optional<sf::Event>;
const Entry kStepEnds = std::nullopt;

struct Case {
    std::string name;
    std::vector<Entry> sequence;
    bool dHeld;            // as of the last event
    bool dThisStep;        // what the next step reads
    bool buttonHeld;       // as of the last event
    bool buttonThisStep;   // what the next step reads
    sf::Vector2i pointer;
    bool focus;
    bool lastHandled;      // what Handle said of the last event
};

constexpr int kNowhere = InputState::kNowhere;

TEST(InputState, AnswersWhatTheWindowsEventsSaid)
{
    const Case cases[] = {
        {"D pressed and released before a step reads it: a tap the step still sees",
         {kGained, kDDown, kDUp}, false, true, false, false, {kNowhere, kNowhere}, true, true},
        {"the tap is forgotten once its step is over",
         {kGained, kDDown, kDUp, kStepEnds}, false, false, false, false, {kNowhere, kNowhere}, true, true},
        {"D held across steps stays held",
         {kGained, kDDown, kStepEnds, kStepEnds}, true, true, false, false, {kNowhere, kNowhere}, true, true},
        {"D auto-repeated: the second press is no news",
         {kGained, kDDown, kStepEnds, kDDown}, true, true, false, false, {kNowhere, kNowhere}, true, false},
        {"D released and pressed again: a new press",
         {kGained, kDDown, kDUp, kDDown}, true, true, false, false, {kNowhere, kNowhere}, true, true},
        {"focus lost with D and the button held: everything let go, taps too",
         {kGained, kDDown, Button(sf::Event::MouseButtonPressed, 10, 20), kLost}, false, false, false, false,
         {10, 20}, false, true},
        {"focus back: nothing held until it is pressed again here",
         {kGained, kDDown, kLost, kGained}, false, false, false, false, {kNowhere, kNowhere}, true, true},
        {"a press in another window sends nothing but the pointer passing over",
         {kGained, Move(300, 400), kLeft}, false, false, false, false, {kNowhere, kNowhere}, true, true},
        {"a press here, a move with the button held",
         {kGained, Button(sf::Event::MouseButtonPressed, 10, 20), Move(50, 60)}, false, false, true, true, {50, 60},
         true, true},
        {"a press here, the pointer leaves with the button held: its moves still come",
         {kGained, Button(sf::Event::MouseButtonPressed, 10, 20), Move(-5, 30), kLeft}, false, false, true, true,
         {-5, 30}, true, true},
        {"a release outside the window: let go, where it happened",
         {kGained, Button(sf::Event::MouseButtonPressed, 10, 20), Button(sf::Event::MouseButtonReleased, -40, 2000)},
         false, false, false, true, {-40, 2000}, true, true},
        {"a click between two steps: the step still fires",
         {kGained, Button(sf::Event::MouseButtonPressed, 10, 20), Button(sf::Event::MouseButtonReleased, 10, 20)},
         false, false, false, true, {10, 20}, true, true},
        {"a key the system cannot name changes nothing",
         {kGained, Key(sf::Event::KeyPressed, sf::Keyboard::Unknown)}, false, false, false, false,
         {kNowhere, kNowhere}, true, true},
    };
    for (const Case& c : cases) {
        InputState state;
        bool handled = true;
        for (const Entry& entry : c.sequence) {
            if (entry)
                handled = state.Handle(*entry);
            else
                state.EndStep();
        }
        EXPECT_EQ(state.IsKeyHeld(sf::Keyboard::D), c.dHeld) << c.name;
        EXPECT_EQ(state.IsKeyDownThisStep(sf::Keyboard::D), c.dThisStep) << c.name;
        EXPECT_EQ(state.IsButtonHeld(sf::Mouse::Left), c.buttonHeld) << c.name;
        EXPECT_EQ(state.IsButtonDownThisStep(sf::Mouse::Left), c.buttonThisStep) << c.name;
        EXPECT_EQ(state.GetPointer(), c.pointer) << c.name;
        EXPECT_EQ(state.HasFocus(), c.focus) << c.name;
        EXPECT_EQ(handled, c.lastHandled) << c.name;
    }
}

TEST(InputState, AWindowMadeAnewLetsGoOfWhatWasReleasedMeanwhile)
{
    // F11 went down in the old window and came up while the new one was made.
    InputState state;
    state.Handle(kGained);
    state.Handle(Key(sf::Event::KeyPressed, sf::Keyboard::F11));
    state.Handle(kDDown);
    state.Handle(Button(sf::Event::MouseButtonPressed, 10, 20));
    sf::Event right = Button(sf::Event::MouseButtonPressed, 10, 20);
    right.mouseButton.button = sf::Mouse::Right;
    state.Handle(right);
    state.ReleaseUnless([](sf::Keyboard::Key key) { return key == sf::Keyboard::D; },
                        [](sf::Mouse::Button button) { return button == sf::Mouse::Right; });
    EXPECT_FALSE(state.IsKeyHeld(sf::Keyboard::F11));
    EXPECT_TRUE(state.IsKeyHeld(sf::Keyboard::D));
    EXPECT_FALSE(state.IsButtonHeld(sf::Mouse::Left)) << "the left button came up meanwhile";
    EXPECT_TRUE(state.IsButtonHeld(sf::Mouse::Right));
    EXPECT_TRUE(state.Handle(Key(sf::Event::KeyPressed, sf::Keyboard::F11))) << "the next F11 is a new press";
}

TEST(InputState, EveryKeyTheSystemNamesCountsAndNoOther)
{
    struct Case {
        sf::Keyboard::Key key;
        bool counts;
    };
    // A is key code 0, Pause the last one; Unknown is -1.
    const Case cases[] = {
        {sf::Keyboard::A, true},
        {sf::Keyboard::Pause, true},
        {sf::Keyboard::Unknown, false},
    };
    for (const Case& c : cases) {
        InputState state;
        state.Handle(kGained);
        state.Handle(Key(sf::Event::KeyPressed, c.key));
        EXPECT_EQ(state.IsKeyHeld(c.key), c.counts) << c.key;
        EXPECT_EQ(state.IsKeyDownThisStep(c.key), c.counts) << c.key;
        EXPECT_FALSE(state.IsKeyHeld(sf::Keyboard::D)) << c.key << ": no other key";
        state.Handle(Key(sf::Event::KeyReleased, c.key));
        EXPECT_FALSE(state.IsKeyHeld(c.key)) << c.key;
    }
}

TEST(InputState, APadCountsOnlyWithTheKeyboardAndItsTapLastsOneStep)
{
    // A pad of no known make: raw button 0 is A.
    const auto rawA = [](bool down) {
        sf::Event event{};
        event.type = down ? sf::Event::JoystickButtonPressed : sf::Event::JoystickButtonReleased;
        event.joystickButton = {0, 0};
        return event;
    };
    InputState state;
    state.GetPads().Connect(0, Vexa::PadLayout::For(0, 0, Vexa::PadPlatform::Linux), {});
    std::vector<sf::Event> out;

    state.Handle(kGained);
    state.GetPads().Handle(rawA(true), out);
    state.GetPads().Handle(rawA(false), out);
    EXPECT_TRUE(state.IsPadButtonDownThisStep(Vexa::PadButton::South)) << "a tap between two steps";
    state.EndStep();
    EXPECT_FALSE(state.IsPadButtonDownThisStep(Vexa::PadButton::South)) << "the step after the tap";

    state.GetPads().Handle(rawA(true), out);
    state.Handle(kLost);
    EXPECT_FALSE(state.IsPadButtonDownThisStep(Vexa::PadButton::South))
        << "held while another program has the keyboard";
}

} // namespace
