#include "core/GameWindow.hpp"

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/Window/VideoMode.hpp>

#include <gtest/gtest.h>

#include <string>

using Vexa::GameWindow;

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
    // picture the player saw is the last frame of the old one.
    window.Open(false, {640, 360}, "picture test");
    window.Clear(sf::Color(0, 0, 200));
    window.display();
    for (int i = 0; i < 2; ++i) {
        sf::Event event = KeyEvent(sf::Keyboard::F11, false);
        window.FilterEvent(event);
        const sf::Image picture = window.ShownPicture();
        ASSERT_EQ(picture.getSize(), sf::Vector2u(640, 360)) << "switch " << i + 1 << ": the size it was shown at";
        EXPECT_EQ(picture.getPixel(320, 180), sf::Color(0, 0, 200)) << "switch " << i + 1;
    }
    window.Clear(sf::Color(200, 0, 0));
    window.display();
    EXPECT_EQ(window.ShownPicture().getPixel(320, 180), sf::Color(200, 0, 0)) << "a new frame is what is shown then";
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
