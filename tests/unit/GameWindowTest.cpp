#include "core/GameWindow.hpp"

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/Window/VideoMode.hpp>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using Vexa::GameWindow;
using Vexa::PadButton;

namespace {

sf::Image Screen(const GameWindow& window)
{
    sf::Texture shot;
    shot.create(window.getSize().x, window.getSize().y);
    shot.update(window);
    return shot.copyToImage();
}

sf::Event MouseEvent(sf::Event::EventType type, int x, int y)
{
    sf::Event event;
    event.type = type;
    if (type == sf::Event::MouseMoved)
        event.mouseMove = {x, y};
    else if (type == sf::Event::MouseWheelScrolled)
        event.mouseWheelScroll = {sf::Mouse::VerticalWheel, 1.0f, x, y};
    else
        event.mouseButton = {sf::Mouse::Left, x, y};
    return event;
}

sf::Vector2i EventPosition(const sf::Event& event)
{
    if (event.type == sf::Event::MouseMoved)
        return {event.mouseMove.x, event.mouseMove.y};
    if (event.type == sf::Event::MouseWheelScrolled)
        return {event.mouseWheelScroll.x, event.mouseWheelScroll.y};
    return {event.mouseButton.x, event.mouseButton.y};
}

sf::Event KeyEvent(sf::Keyboard::Key key, bool alt)
{
    sf::Event event;
    event.type = sf::Event::KeyPressed;
    event.key = {key, alt, false, false, false};
    return event;
}

// Real windows of several shapes on the test display: what the player sees
// is the 1920 x 1080 layout, scaled and centred, with black bands around it.
class GameWindowTest : public ::testing::Test {
protected:
    void Open(unsigned width, unsigned height)
    {
        window.create(sf::VideoMode(width, height), "window test", sf::Style::Titlebar | sf::Style::Close);
    }

    GameWindow window;
};

TEST_F(GameWindowTest, DrawsTheLayoutScaledIntoTheWindowWithBlackBands)
{
    struct Case {
        unsigned width, height;
        sf::IntRect area; // where the layout lands, in window pixels
    };
    const Case cases[] = {
        {1920, 1080, {0, 0, 1920, 1080}},
        {960, 720, {0, 90, 960, 540}},
        {1000, 450, {100, 0, 800, 450}},
    };
    for (const Case& c : cases) {
        Open(c.width, c.height);
        window.Clear(sf::Color::Blue);
        // A marker on the layout's bottom-right quarter: it must land on the
        // matching quarter of the drawn area.
        sf::RectangleShape marker({960.0f, 540.0f});
        marker.setPosition(960.0f, 540.0f);
        marker.setFillColor(sf::Color::Green);
        window.draw(marker);
        const sf::Image screen = Screen(window);
        const std::string size = std::to_string(c.width) + "x" + std::to_string(c.height);

        const int right = c.area.left + c.area.width - 1;
        const int bottom = c.area.top + c.area.height - 1;
        const int midX = c.area.left + c.area.width / 2;
        const int midY = c.area.top + c.area.height / 2;
        EXPECT_EQ(screen.getPixel(c.area.left, c.area.top), sf::Color::Blue) << size << " layout's top-left";
        EXPECT_EQ(screen.getPixel(midX - 2, midY - 2), sf::Color::Blue) << size << " just above the marker";
        EXPECT_EQ(screen.getPixel(midX + 1, midY + 1), sf::Color::Green) << size << " marker's corner";
        EXPECT_EQ(screen.getPixel(right, bottom), sf::Color::Green) << size << " layout's bottom-right";
        if (c.area.top > 0) {
            EXPECT_EQ(screen.getPixel(midX, 0), sf::Color::Black) << size << " top band";
            EXPECT_EQ(screen.getPixel(midX, c.height - 1), sf::Color::Black) << size << " bottom band";
        }
        if (c.area.left > 0) {
            EXPECT_EQ(screen.getPixel(0, midY), sf::Color::Black) << size << " left band";
            EXPECT_EQ(screen.getPixel(c.width - 1, midY), sf::Color::Black) << size << " right band";
        }
    }
}

TEST_F(GameWindowTest, WhatIsDrawnOutsideTheLayoutStaysOutOfTheBands)
{
    // A rock above the layout or the ship pushed past its edge must not show
    // in the bands.
    Open(1000, 450);
    window.Clear(sf::Color::Black);
    sf::RectangleShape wide({4000.0f, 200.0f});
    wide.setPosition(-1000.0f, 500.0f);
    wide.setFillColor(sf::Color::White);
    window.draw(wide);
    const sf::Image screen = Screen(window);
    EXPECT_EQ(screen.getPixel(500, 225), sf::Color::White);
    EXPECT_EQ(screen.getPixel(50, 225), sf::Color::Black) << "left band";
    EXPECT_EQ(screen.getPixel(950, 225), sf::Color::Black) << "right band";
}

TEST_F(GameWindowTest, MouseEventsAndThePointerComeInLayoutCoordinates)
{
    struct Case {
        sf::Vector2u window;
        sf::Vector2i pixel;
        sf::Vector2i layout;
    };
    const Case cases[] = {
        // Half scale, the layout from y = 90.
        {{960, 720}, {445, 360}, {890, 540}},
        {{960, 720}, {0, 90}, {0, 0}},
        {{960, 720}, {959, 629}, {1918, 1078}},
        {{960, 720}, {480, 10}, {960, -160}}, // in the top band: above the layout
        // Larger than the layout (2133 x 1200 from x = 213): the band's last
        // pixel is less than one layout pixel left of it, and still outside.
        {{2560, 1200}, {212, 600}, {-1, 540}},
        {{2560, 1200}, {213, 600}, {0, 540}},
        {{2560, 1200}, {2346, 0}, {1920, 0}}, // the right band's first pixel
    };
    for (const Case& c : cases) {
        if (window.getSize() != c.window)
            Open(c.window.x, c.window.y);
        const std::string at = std::to_string(c.pixel.x) + "," + std::to_string(c.pixel.y) + " in " +
                               std::to_string(c.window.x) + "x" + std::to_string(c.window.y);
        EXPECT_EQ(window.MapPixelToLayout(c.pixel), c.layout) << at;
        // SFML's own inverse of the view agrees, so what is clicked is what is drawn.
        const sf::Vector2f drawn = window.mapPixelToCoords(c.pixel);
        EXPECT_NEAR(drawn.x, static_cast<float>(c.layout.x), 1.0f) << at;
        EXPECT_NEAR(drawn.y, static_cast<float>(c.layout.y), 1.0f) << at;
        for (const auto type : {sf::Event::MouseMoved, sf::Event::MouseButtonPressed, sf::Event::MouseButtonReleased,
                                sf::Event::MouseWheelScrolled}) {
            sf::Event event = MouseEvent(type, c.pixel.x, c.pixel.y);
            EXPECT_FALSE(window.FilterEvent(event)) << "handed on";
            EXPECT_EQ(EventPosition(event), c.layout) << "event " << type << " at " << at;
        }
    }
}

TEST_F(GameWindowTest, F11TwiceGivesBackTheSizeThePlayerGaveTheWindow)
{
    window.Open(false, {640, 360}, "size test");
    window.setSize({800, 500});
    sf::Event resized;
    while (window.pollEvent(resized)) {
    }
    ASSERT_EQ(window.getSize(), sf::Vector2u(800, 500));
    for (int i = 0; i < 2; ++i) {
        sf::Event event = KeyEvent(sf::Keyboard::F11, false);
        window.FilterEvent(event);
    }
    EXPECT_FALSE(window.IsFullscreen());
    EXPECT_EQ(window.getSize(), sf::Vector2u(800, 500));
    EXPECT_EQ(window.GetLetterbox().Area(), sf::IntRect(0, 25, 800, 450)) << "the layout fits the size it came back at";
}

TEST_F(GameWindowTest, TheShownPictureOutlivesASwitchUntilTheNextFrame)
{
    // A switch makes a new window, empty until the next frame is drawn: the
    // picture the player saw is the last frame of the old one. Its top is a
    // green band, so a picture upside down shows.
    window.Open(false, {640, 360}, "picture test");
    window.Clear(sf::Color(0, 0, 200));
    sf::RectangleShape band({1920.0f, 120.0f});
    band.setFillColor(sf::Color(0, 200, 0));
    window.draw(band);
    window.display();
    for (int i = 0; i < 2; ++i) {
        sf::Event event = KeyEvent(sf::Keyboard::F11, false);
        window.FilterEvent(event);
        Vexa::Frame picture;
        ASSERT_EQ(window.ReadShownFrame(picture), "") << "switch " << i + 1;
        ASSERT_EQ(sf::Vector2u(picture.Width(), picture.Height()), sf::Vector2u(640, 360))
            << "switch " << i + 1 << ": the size it was shown at";
        EXPECT_EQ(picture.PixelAt(320, 180), sf::Color(0, 0, 200)) << "switch " << i + 1;
        EXPECT_EQ(picture.PixelAt(320, 10), sf::Color(0, 200, 0)) << "switch " << i + 1 << ": the top at the top";
    }
    window.Clear(sf::Color(200, 0, 0));
    window.display();
    Vexa::Frame picture;
    ASSERT_EQ(window.ReadShownFrame(picture), "");
    EXPECT_EQ(picture.PixelAt(320, 180), sf::Color(200, 0, 0)) << "a new frame is what is shown then";
    window.close();
    EXPECT_EQ(window.ReadShownFrame(picture), "the window is closed");
}

TEST_F(GameWindowTest, F11AndAltEnterSwitchFullscreenAndBackWithoutReachingTheScreens)
{
    const sf::VideoMode desktop = sf::VideoMode::getDesktopMode();
    window.Open(false, {640, 360}, "switch test");
    ASSERT_EQ(window.getSize(), sf::Vector2u(640, 360));

    struct Case {
        sf::Event event;
        bool fullscreen;
    };
    const Case cases[] = {
        {KeyEvent(sf::Keyboard::F11, false), true},
        {KeyEvent(sf::Keyboard::F11, false), false},
        {KeyEvent(sf::Keyboard::Enter, true), true},
        {KeyEvent(sf::Keyboard::Enter, true), false},
    };
    for (const Case& c : cases) {
        sf::Event event = c.event;
        EXPECT_TRUE(window.FilterEvent(event)) << "the switch is not a key of any screen";
        EXPECT_EQ(window.IsFullscreen(), c.fullscreen);
        const sf::Vector2u size = c.fullscreen ? sf::Vector2u(desktop.width, desktop.height) : sf::Vector2u(640, 360);
        EXPECT_EQ(window.getSize(), size);
        EXPECT_EQ(window.GetLetterbox().Area().width, static_cast<int>(size.x)) << "the layout follows the new size";
    }

    sf::Event enter = KeyEvent(sf::Keyboard::Enter, false);
    EXPECT_FALSE(window.FilterEvent(enter)) << "Enter alone is an ordinary key";
    EXPECT_FALSE(window.IsFullscreen());
}

TEST_F(GameWindowTest, APlayersWindowIsCentredOnTheDesktop)
{
    // Centred both ways, and back there after a turn in fullscreen; a
    // desktop-sized window from the top-left corner, wholly on the screen.
    const sf::VideoMode desktop = sf::VideoMode::getDesktopMode();
    const sf::Vector2i centred((static_cast<int>(desktop.width) - 640) / 2, (static_cast<int>(desktop.height) - 360) / 2);
    window.Open(false, {640, 360}, "position test");
    EXPECT_EQ(window.getPosition(), centred);
    window.ToggleFullscreen();
    window.ToggleFullscreen();
    EXPECT_EQ(window.getPosition(), centred) << "after fullscreen and back";

    window.Open(false, {0, 0}, "position test");
    EXPECT_EQ(window.getPosition(), sf::Vector2i(0, 0));
}

TEST_F(GameWindowTest, AWindowNotOpenedForThePlayerDoesNotSwitch)
{
    // The developer window keeps its size whatever keys reach it.
    window.SetLayoutSize({450, 400});
    Open(450, 400);
    sf::Event event = KeyEvent(sf::Keyboard::F11, false);
    window.FilterEvent(event);
    EXPECT_FALSE(window.IsFullscreen());
    EXPECT_EQ(window.getSize(), sf::Vector2u(450, 400));
    EXPECT_TRUE(window.GetLetterbox().IsExact());
}

// --- the window's event filter -------------------------------------------------------

sf::Event OfType(sf::Event::EventType type)
{
    sf::Event event{};
    event.type = type;
    return event;
}

sf::Event Key(sf::Event::EventType type, sf::Keyboard::Key code)
{
    sf::Event event = OfType(type);
    event.key.code = code;
    return event;
}

constexpr unsigned kPad = 5;

sf::Event PadPlug(sf::Event::EventType type)
{
    sf::Event event = OfType(type);
    event.joystickConnect.joystickId = kPad;
    return event;
}

sf::Event RawPadButton(sf::Event::EventType type, unsigned button)
{
    sf::Event event = OfType(type);
    event.joystickButton = {kPad, button};
    return event;
}

// One event as a screen is handed it: "D+", "LostFocus", "South-" ...
std::string Describe(const sf::Event& event)
{
    const auto key = [&event] {
        switch (event.key.code) {
        case sf::Keyboard::D: return std::string("D");
        case sf::Keyboard::F11: return std::string("F11");
        default: return std::to_string(event.key.code);
        }
    };
    const auto pad = [&event] {
        const auto button = static_cast<PadButton>(event.joystickButton.button);
        return button == PadButton::South ? std::string("South") : "pad" + std::to_string(event.joystickButton.button);
    };
    switch (event.type) {
    case sf::Event::KeyPressed: return key() + "+";
    case sf::Event::KeyReleased: return key() + "-";
    case sf::Event::GainedFocus: return "GainedFocus";
    case sf::Event::LostFocus: return "LostFocus";
    case sf::Event::JoystickConnected: return "Plugged";
    case sf::Event::JoystickDisconnected: return "Unplugged";
    case sf::Event::JoystickButtonPressed: return pad() + "+";
    case sf::Event::JoystickButtonReleased: return pad() + "-";
    default: return "event" + std::to_string(event.type);
    }
}

// One entry of a sequence: a raw event through the filter, as PollEvent takes
// each one the display gives it, or a poll (nullopt): PollEvent until it is
// dry, as a step's ProcessEvents does. Raw events go in before a step's polls.
using Entry = std::optional<sf::Event>;
const Entry kPoll = std::nullopt;

TEST(GameWindowFilter, HandsOnWhatTheScreensMustSeeOnceAndKeepsTheInputStateBesideIt)
{
    // A window never opened: its filter works all the same, and nothing but
    // the sequence reaches it. It has not got the keyboard until a focus
    // event says so; its pad is one of no known make, which reads raw button
    // 0 as A.
    const sf::Event gained = OfType(sf::Event::GainedFocus);
    const sf::Event lost = OfType(sf::Event::LostFocus);
    const sf::Event dDown = Key(sf::Event::KeyPressed, sf::Keyboard::D);
    const sf::Event dUp = Key(sf::Event::KeyReleased, sf::Keyboard::D);
    const sf::Event f11Down = Key(sf::Event::KeyPressed, sf::Keyboard::F11);
    const sf::Event f11Up = Key(sf::Event::KeyReleased, sf::Keyboard::F11);
    const sf::Event plugged = PadPlug(sf::Event::JoystickConnected);
    const sf::Event unplugged = PadPlug(sf::Event::JoystickDisconnected);
    const sf::Event aDown = RawPadButton(sf::Event::JoystickButtonPressed, 0);
    const sf::Event aUp = RawPadButton(sf::Event::JoystickButtonReleased, 0);
    struct Case {
        std::string name;
        std::vector<Entry> sequence;
        std::string handedOn;  // every event the screens were given, in order
        bool focus;            // whether the window has the keyboard, at the end
        bool dThisStep;        // what the step after the last poll reads
        bool southThisStep;
    };
    const Case cases[] = {
        {"a tap of D before the step's polls: the step reads it",
         {gained, dDown, dUp, kPoll}, "GainedFocus D+ D- ", true, true, false},
        {"the next step's first poll forgets it", {gained, dDown, dUp, kPoll, kPoll}, "GainedFocus D+ D- ", true, false,
         false},
        {"D held stays held across steps", {gained, dDown, kPoll, kPoll}, "GainedFocus D+ ", true, true, false},
        {"D auto-repeated: each repeat is handed on as a press, D held as before", {gained, dDown, dDown, dDown, kPoll},
         "GainedFocus D+ D+ D+ ", true, true, false},
        {"F11 held: neither the press nor its repeats are handed on, only its release",
         {gained, f11Down, f11Down, f11Down, f11Up, kPoll}, "GainedFocus F11- ", true, false, false},
        {"D released and pressed again: a new press", {gained, dDown, dUp, dDown}, "GainedFocus D+ D- D+ ", true, true,
         false},
        {"the keyboard lost in a window: handed on, and D let go", {gained, dDown, lost}, "GainedFocus D+ LostFocus ",
         false, false, false},
        {"a pad plugged in: its raw buttons come out as the game's, once each",
         {gained, plugged, aDown, aUp, kPoll}, "GainedFocus Plugged South+ South- ", true, false, true},
        {"the pad's tap is forgotten by the next step", {gained, plugged, aDown, aUp, kPoll, kPoll},
         "GainedFocus Plugged South+ South- ", true, false, false},
        {"a pad's buttons without the keyboard: not the game's", {plugged, aDown, kPoll}, "Plugged ", false, false,
         false},
        {"a pad's buttons once the keyboard went elsewhere", {gained, plugged, lost, aDown, aUp, kPoll},
         "GainedFocus Plugged LostFocus ", false, false, false},
        {"a pad pulled out with A held: handed on, then A let go",
         {gained, plugged, aDown, kPoll, unplugged, kPoll}, "GainedFocus Plugged South+ Unplugged South- ", true, false,
         false},
    };
    for (const Case& c : cases) {
        GameWindow window;
        std::string handedOn;
        for (const Entry& entry : c.sequence) {
            sf::Event event;
            if (!entry) {
                while (window.PollEvent(event))
                    handedOn += Describe(event) + " ";
                continue;
            }
            event = *entry;
            if (!window.FilterEvent(event))
                handedOn += Describe(event) + " ";
        }
        EXPECT_EQ(handedOn, c.handedOn) << c.name;
        EXPECT_EQ(window.HasKeyboardFocus(), c.focus) << c.name;
        EXPECT_EQ(window.GetInputState().IsKeyDownThisStep(sf::Keyboard::D), c.dThisStep) << c.name;
        EXPECT_EQ(window.GetInputState().IsPadButtonDownThisStep(PadButton::South), c.southThisStep) << c.name;
    }
}

TEST(GameWindowFocus, ALossIsNewsUnlessItIsAFullscreenWindowsOwnGrab)
{
    // A window made here takes the keyboard (there is no window manager); a
    // second window made after it takes it away. Another test running beside
    // this one may make a window too: a case that needs the keyboard kept is
    // tried again until the window had it all through.
    struct Case {
        const char* name;
        bool fullscreen;
        bool anotherWindowHasIt;
        bool handedOn;
        bool focusAfter;
    };
    const Case cases[] = {
        {"in a window, a loss is always real (a screen locker's grab too)", false, false, true, false},
        {"fullscreen, the loss its own grab causes is no news", true, false, false, true},
        {"fullscreen, another window has the keyboard", true, true, true, false},
    };
    for (const Case& c : cases) {
        bool tried = false;
        for (int attempt = 0; attempt < 10 && !tried; ++attempt) {
            GameWindow window;
            window.Open(c.fullscreen, {640, 360}, "focus test");
            // Nothing gives a window the keyboard back but this test: had it
            // now, it had it all along.
            if (!window.hasFocus())
                continue;
            EXPECT_TRUE(window.HasKeyboardFocus()) << c.name << ": a window made with the keyboard knows it has it";
            std::optional<sf::Window> other;
            if (c.anotherWindowHasIt)
                other.emplace(sf::VideoMode(200, 100), "other", sf::Style::None);
            sf::Event event = OfType(sf::Event::LostFocus);
            const bool handedOn = !window.FilterEvent(event);
            if (window.hasFocus() == c.anotherWindowHasIt)
                continue;
            EXPECT_EQ(handedOn, c.handedOn) << c.name;
            EXPECT_EQ(window.HasKeyboardFocus(), c.focusAfter) << c.name;
            tried = true;
        }
        EXPECT_TRUE(tried) << c.name << ": the keyboard never stayed where the case needs it";
    }
}

TEST_F(GameWindowTest, TheSystemsEndComesAsOneCloseRequestAtTheStepAfterTheNext)
{
    Open(450, 400);
    window.RequestClose();
    sf::Event event;
    // The next step reads what the window had, with no close among it.
    while (window.PollEvent(event))
        EXPECT_NE(event.type, sf::Event::Closed) << "the close before the player's input";
    ASSERT_TRUE(window.PollEvent(event));
    EXPECT_EQ(event.type, sf::Event::Closed);
    EXPECT_TRUE(window.isOpen()) << "the screen closes its window, as after the close button";

    // A screen that ignores close requests, as the developer window's does.
    while (window.PollEvent(event))
        EXPECT_NE(event.type, sf::Event::Closed) << "a second close request";
    EXPECT_FALSE(window.isOpen());
}

} // namespace
