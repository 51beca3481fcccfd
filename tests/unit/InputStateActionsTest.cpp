#include "KeyboardFixtures.hpp"

#include "input/InputState.hpp"

#include <gtest/gtest.h>

namespace {

using namespace KeyboardFixtures;
using Vexa::Action;
using Vexa::Binding;
using Vexa::InputState;
using Vexa::KeyboardKey;
using Vexa::KeyboardLayouts;
using Vexa::KeyPlace;

sf::Event Key(sf::Event::EventType type, sf::Keyboard::Key code = sf::Keyboard::Unknown)
{
    sf::Event event{};
    event.type = type;
    event.key.code = code;
    return event;
}

const sf::Event kPress = Key(sf::Event::KeyPressed);
const sf::Event kRelease = Key(sf::Event::KeyReleased);

class InputStateActions : public ::testing::Test {
protected:
    void SetUp() override { state.SetFocus(true); }

    // The key at `place` on the Russian layout: SFML has no name for it.
    bool RussianKey(const sf::Event& event, KeyPlace place)
    {
        return state.Handle(event, KeyboardKey{sf::Keyboard::Unknown, place}, russian);
    }

    InputState state;
    const KeyboardLayouts russian = Keyboard({KeyboardFixtures::Russian()});
    const KeyboardLayouts french = Keyboard({French()});
};

TEST_F(InputStateActions, AKeyWithoutAnSfmlNameFliesByItsPlace)
{
    EXPECT_TRUE(RussianKey(kPress, KeyPlace::W));
    EXPECT_EQ(state.ActionOf(kPress), Action::Up);
    EXPECT_EQ(state.CountDownThisStep(Action::Up), 1);
    // The auto-repeated press of the held key is no news.
    EXPECT_FALSE(RussianKey(kPress, KeyPlace::W));
    RussianKey(kRelease, KeyPlace::W);
    EXPECT_EQ(state.ActionOf(kRelease), Action::Up);
    // Tapped within the step: the step still reads it, the next one does not.
    EXPECT_EQ(state.CountDownThisStep(Action::Up), 1);
    state.EndStep();
    EXPECT_EQ(state.CountDownThisStep(Action::Up), 0);
}

TEST_F(InputStateActions, AHeldKeysRepeatsActForWhatItWentDownForAndAreNoNewPress)
{
    // C held, then D pressed beside it: C's repeats are still captures, and
    // neither key is down more than once for what the step reads.
    const sf::Event c = Key(sf::Event::KeyPressed, sf::Keyboard::C);
    const sf::Event d = Key(sf::Event::KeyPressed, sf::Keyboard::D);
    EXPECT_TRUE(state.Handle(c));
    EXPECT_TRUE(state.Handle(d));
    EXPECT_EQ(state.ActionOf(d), Action::Right);
    for (int repeat = 0; repeat < 3; ++repeat) {
        EXPECT_FALSE(state.Handle(c)) << "a repeat is no new press";
        EXPECT_EQ(state.ActionOf(c), Action::Capture) << "repeat " << repeat;
        EXPECT_FALSE(state.Handle(d));
        EXPECT_EQ(state.ActionOf(d), Action::Right) << "repeat " << repeat;
    }
    EXPECT_EQ(state.CountDownThisStep(Action::Capture), 1);
    EXPECT_EQ(state.CountDownThisStep(Action::Right), 1) << "one key flies the ship, however often it repeats";
    state.EndStep();
    EXPECT_EQ(state.CountDownThisStep(Action::Right), 1) << "held through the repeats, without a flicker";
    EXPECT_TRUE(state.IsKeyHeld(sf::Keyboard::D));
}

TEST_F(InputStateActions, AKeyKeepsItsActionThroughALayoutSwitchUntilLetGo)
{
    // C on a French keyboard captures; held while the player switches to
    // Dvorak, where that key types J, it still does only that.
    state.Handle(Key(sf::Event::KeyPressed, sf::Keyboard::C), {sf::Keyboard::C, KeyPlace::C}, french);
    EXPECT_EQ(state.ActionOf(kPress), Action::Capture);
    const KeyboardLayouts dvorak = Keyboard({Dvorak()});
    state.Handle(Key(sf::Event::KeyReleased, sf::Keyboard::J), {sf::Keyboard::J, KeyPlace::C}, dvorak);
    EXPECT_EQ(state.ActionOf(kRelease), Action::Capture);
    state.EndStep();
    EXPECT_EQ(state.CountDownThisStep(Action::Capture), 0);
    // Pressed again, it is Dvorak's J: nothing.
    state.Handle(Key(sf::Event::KeyPressed, sf::Keyboard::J), {sf::Keyboard::J, KeyPlace::C}, dvorak);
    EXPECT_EQ(state.ActionOf(kPress), std::nullopt);
}

// A layout switched while a key is down can change SFML's name for the key
// before its release comes: the release still lets go of the key it was.
TEST_F(InputStateActions, AKeyRenamedWhileDownIsLetGoAndPressedAgain)
{
    const KeyboardLayouts dvorak = Keyboard({Dvorak()});
    const KeyboardLayouts us = KeyboardLayouts::UsOnly();
    state.Handle(Key(sf::Event::KeyPressed, sf::Keyboard::O), {sf::Keyboard::O, KeyPlace::S}, dvorak);
    state.Handle(Key(sf::Event::KeyReleased, sf::Keyboard::S), {sf::Keyboard::S, KeyPlace::S}, us);
    state.EndStep();
    EXPECT_FALSE(state.IsKeyHeld(sf::Keyboard::O));
    EXPECT_EQ(state.CountDownThisStep(Action::Down), 0);

    EXPECT_TRUE(state.Handle(Key(sf::Event::KeyPressed, sf::Keyboard::S), {sf::Keyboard::S, KeyPlace::S}, us))
        << "a new press, not a repeat";
    EXPECT_EQ(state.CountDownThisStep(Action::Down), 1);
}

TEST_F(InputStateActions, EveryInputHeldForAnActionCounts)
{
    state.Handle(Key(sf::Event::KeyPressed, sf::Keyboard::Z), {sf::Keyboard::Z, KeyPlace::W}, french);
    state.Handle(Key(sf::Event::KeyPressed, sf::Keyboard::Up));
    EXPECT_EQ(state.CountDownThisStep(Action::Up), 2);

    sf::Event click{};
    click.type = sf::Event::MouseButtonPressed;
    click.mouseButton = {sf::Mouse::Left, 10, 10};
    state.Handle(click);
    EXPECT_EQ(state.ActionOf(click), Action::Fire);
    EXPECT_EQ(state.CountDownThisStep(Action::Fire), 1);

    // Without the keyboard nothing is held.
    state.SetFocus(false);
    EXPECT_EQ(state.CountDownThisStep(Action::Up), 0);
    EXPECT_EQ(state.CountDownThisStep(Action::Fire), 0);
}

TEST_F(InputStateActions, ThePlayersControlsDecide)
{
    Vexa::Controls controls;
    controls.Give(Action::Fire, {Binding::OfMouse(sf::Mouse::Right), Binding::Typing(U'ц')});
    state.SetControls(controls);

    RussianKey(kPress, KeyPlace::W);
    EXPECT_EQ(state.ActionOf(kPress), Action::Fire);
    EXPECT_EQ(state.CountDownThisStep(Action::Up), 0);
    EXPECT_EQ(state.CountDownThisStep(Action::Fire), 1);

    sf::Event click{};
    click.type = sf::Event::MouseButtonPressed;
    click.mouseButton = {sf::Mouse::Left, 10, 10};
    EXPECT_EQ(state.ActionOf(click), std::nullopt);
}

// A window made anew asks SFML which keys are still down; a key it has no
// name for cannot be asked about, and is let go rather than held for good.
TEST_F(InputStateActions, AWindowMadeAnewLetsGoOfKeysItCannotAskAbout)
{
    RussianKey(kPress, KeyPlace::W);
    state.Handle(Key(sf::Event::KeyPressed, sf::Keyboard::Up));
    state.EndStep();
    state.ReleaseUnless([](sf::Keyboard::Key) { return true; }, [](sf::Mouse::Button) { return true; });
    EXPECT_EQ(state.CountDownThisStep(Action::Up), 1);
}

} // namespace
