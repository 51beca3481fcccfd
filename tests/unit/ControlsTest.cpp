#include "KeyboardFixtures.hpp"

#include "input/Controls.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace KeyboardFixtures;
using Vexa::Action;
using Vexa::Binding;
using Vexa::Controls;
using Vexa::KeyboardKey;
using Vexa::KeyboardLayout;
using Vexa::KeyboardLayouts;
using Vexa::KeyPlace;
using Vexa::PadButton;

// A key of the typing block as the system reports it: SFML names it after
// the Latin letter it types, and not at all on a Russian layout.
KeyboardKey At(KeyPlace place, sf::Keyboard::Key code = sf::Keyboard::Unknown)
{
    return {code, place};
}

KeyboardKey Named(sf::Keyboard::Key code)
{
    return {code, std::nullopt};
}

// The default controls on the keyboards players have: the ship flies with
// the keys at the places of W A S D whatever they type; P and C are the
// letters where the layout has them, their places where it has none.
TEST(Controls, TheDefaultsOnEachLayout)
{
    const KeyboardLayouts us = KeyboardLayouts::UsOnly();
    const KeyboardLayouts french = Keyboard({French()});
    const KeyboardLayouts german = Keyboard({German()});
    const KeyboardLayouts dvorak = Keyboard({Dvorak()});
    const KeyboardLayouts russian = Keyboard({Russian()});
    const KeyboardLayouts usRussian = Keyboard({KeyboardLayout::Us(), Russian()}, 1);
    struct Case {
        const char* what;
        const KeyboardLayouts& keyboard;
        KeyboardKey key;
        std::optional<Action> action;
    };
    const Case cases[] = {
        {"US: W", us, At(KeyPlace::W, sf::Keyboard::W), Action::Up},
        {"US: A S D", us, At(KeyPlace::D, sf::Keyboard::D), Action::Right},
        {"French: Z at W's place flies up", french, At(KeyPlace::W, sf::Keyboard::Z), Action::Up},
        {"French: Q at A's place flies left", french, At(KeyPlace::A, sf::Keyboard::Q), Action::Left},
        {"French: W at Z's place does nothing", french, At(KeyPlace::Z, sf::Keyboard::W), std::nullopt},
        {"German: Z at Y's place does nothing", german, At(KeyPlace::Y, sf::Keyboard::Z), std::nullopt},
        {"Dvorak: the comma at W's place flies up", dvorak, At(KeyPlace::W, sf::Keyboard::Comma), Action::Up},
        {"Dvorak: O at S's place flies down", dvorak, At(KeyPlace::S, sf::Keyboard::O), Action::Down},
        {"Dvorak: P at R's place pauses", dvorak, At(KeyPlace::R, sf::Keyboard::P), Action::Pause},
        {"Dvorak: L at P's place does not", dvorak, At(KeyPlace::P, sf::Keyboard::L), std::nullopt},
        {"Dvorak: C at I's place captures", dvorak, At(KeyPlace::I, sf::Keyboard::C), Action::Capture},
        {"Russian: Ц at W's place flies up", russian, At(KeyPlace::W), Action::Up},
        {"Russian: З at P's place pauses", russian, At(KeyPlace::P), Action::Pause},
        {"Russian: С at C's place captures", russian, At(KeyPlace::C), Action::Capture},
        {"US and Russian in Russian: З pauses", usRussian, At(KeyPlace::P, sf::Keyboard::P), Action::Pause},
        {"the arrows on any layout", russian, Named(sf::Keyboard::Up), Action::Up},
        {"Space fires", french, Named(sf::Keyboard::Space), Action::Fire},
        {"right Shift boosts", dvorak, Named(sf::Keyboard::RShift), Action::Boost},
        {"Escape does nothing in a game", us, Named(sf::Keyboard::Escape), std::nullopt},
        {"a key the system could not place", russian, Named(sf::Keyboard::Unknown), std::nullopt},
    };
    const Controls controls;
    for (const Case& c : cases)
        EXPECT_EQ(controls.ActionOf(c.key, c.keyboard), c.action) << c.what;
}

TEST(Controls, TheDefaultsOfMouseAndPads)
{
    const Controls controls;
    EXPECT_EQ(controls.ActionOf(sf::Mouse::Left), Action::Fire);
    EXPECT_EQ(controls.ActionOf(sf::Mouse::Right), std::nullopt);
    EXPECT_EQ(controls.ActionOf(PadButton::DpadUp), Action::Up);
    EXPECT_EQ(controls.ActionOf(PadButton::RightTrigger), Action::Fire);
    EXPECT_EQ(controls.ActionOf(PadButton::LeftShoulder), Action::Boost);
    EXPECT_EQ(controls.ActionOf(PadButton::Start), Action::Pause);
    EXPECT_EQ(controls.ActionOf(PadButton::Back), Action::Capture);
    EXPECT_EQ(controls.ActionOf(PadButton::Guide), std::nullopt);
}

// What the player gives an action replaces its defaults, and takes the keys
// it names from the actions that had them by default only.
TEST(Controls, ThePlayersChoiceComesBeforeTheDefaults)
{
    const KeyboardLayouts french = Keyboard({French()});
    Controls controls;
    controls.Give(Action::Fire, {Binding::Typing(U'z'), Binding::OfKey(sf::Keyboard::RControl),
                                 Binding::OfPad(PadButton::Start)});
    controls.Give(Action::Pause, {Binding::OfKey(sf::Keyboard::Escape)});

    // French Z sits at W's place, which flies up by default.
    EXPECT_EQ(controls.ActionOf(At(KeyPlace::W, sf::Keyboard::Z), french), Action::Fire);
    EXPECT_EQ(controls.ActionOf(Named(sf::Keyboard::RControl), french), Action::Fire);
    EXPECT_EQ(controls.ActionOf(Named(sf::Keyboard::Space), french), std::nullopt);
    EXPECT_EQ(controls.ActionOf(sf::Mouse::Left), std::nullopt);
    EXPECT_EQ(controls.ActionOf(PadButton::Start), Action::Fire);
    EXPECT_EQ(controls.ActionOf(Named(sf::Keyboard::Escape), french), Action::Pause);
    EXPECT_EQ(controls.ActionOf(At(KeyPlace::P, sf::Keyboard::P), french), std::nullopt);
    // The actions without a choice keep the rest of their defaults.
    EXPECT_EQ(controls.ActionOf(Named(sf::Keyboard::Up), french), Action::Up);
    EXPECT_EQ(controls.ActionOf(At(KeyPlace::C, sf::Keyboard::C), french), Action::Capture);
    EXPECT_EQ(controls.ActionOf(PadButton::Back), Action::Capture);
    EXPECT_TRUE(controls.IsGiven(Action::Fire));
    EXPECT_FALSE(controls.IsGiven(Action::Up));
}

// A button the player gives one action stops doing what other actions make
// of it by default: held, it must not fly the ship and fire at once.
TEST(Controls, AButtonThePlayerGivesLeavesTheOtherActionsDefaults)
{
    struct Case {
        const char* what;
        Action given;
        Binding binding;
        Action defaultOwner;
    };
    const Case cases[] = {
        {"fire = Pad Up", Action::Fire, Binding::OfPad(PadButton::DpadUp), Action::Up},
        {"boost = Mouse Left", Action::Boost, Binding::OfMouse(sf::Mouse::Left), Action::Fire},
        {"pause = Pad Back", Action::Pause, Binding::OfPad(PadButton::Back), Action::Capture},
        {"up = Space", Action::Up, Binding::OfKey(sf::Keyboard::Space), Action::Fire},
    };
    for (const Case& c : cases) {
        Controls controls;
        const std::vector<Binding>& before = controls.BindingsOf(c.defaultOwner);
        ASSERT_NE(std::find(before.begin(), before.end(), c.binding), before.end()) << c.what << ": a default";
        const std::size_t defaults = before.size();
        controls.Give(c.given, {c.binding});
        const std::vector<Binding>& after = controls.BindingsOf(c.defaultOwner);
        EXPECT_EQ(std::find(after.begin(), after.end(), c.binding), after.end()) << c.what;
        EXPECT_EQ(after.size(), defaults - 1) << c.what << ": the other defaults stay";
    }
}

} // namespace
