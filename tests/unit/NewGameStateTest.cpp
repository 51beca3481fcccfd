#include "CloseRequest.hpp"
#include "ScriptedInput.hpp"

#include "core/GameData.hpp"
#include "screens/NewGameState.hpp"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

using Vexa::GameData;
using Vexa::NewGameState;

namespace {

class NewGameStateTest : public ::testing::Test {
protected:
    void SetUp() override { OpenWindow(); }

    void OpenWindow()
    {
        data->window.create(sf::VideoMode(640, 480), "new game test", sf::Style::Titlebar | sf::Style::Close);
    }

    static sf::Event Key(sf::Event::EventType type, sf::Keyboard::Key code)
    {
        sf::Event event;
        event.type = type;
        event.key = {code, false, false, false, false};
        return event;
    }
    static sf::Event Of(sf::Event::EventType type)
    {
        sf::Event event;
        event.type = type;
        if (type == sf::Event::MouseButtonPressed)
            event.mouseButton = {sf::Mouse::Left, 10, 10};
        if (type == sf::Event::TextEntered)
            event.text = {27};
        return event;
    }

    std::shared_ptr<GameData> data = std::make_shared<GameData>();
};

TEST_F(NewGameStateTest, OnlyEscapePressAndCloseRequestCloseTheWindow)
{
    struct Case {
        const char* what;
        sf::Event event;
        bool closes;
    };
    const Case cases[] = {
        {"Escape pressed", Key(sf::Event::KeyPressed, sf::Keyboard::Escape), true},
        {"close request", Of(sf::Event::Closed), true},
        {"Escape released", Key(sf::Event::KeyReleased, sf::Keyboard::Escape), false},
        {"another key", Key(sf::Event::KeyPressed, sf::Keyboard::Space), false},
        {"mouse press", Of(sf::Event::MouseButtonPressed), false},
        {"text entry of the escape character", Of(sf::Event::TextEntered), false},
        {"a pad's B, as Escape", PadPress(Vexa::PadButton::East), true},
        {"a pad's A", PadPress(Vexa::PadButton::South), false},
    };
    for (const Case& c : cases) {
        OpenWindow();
        NewGameState screen(data);
        screen.Setup();
        screen.HandleEvent(c.event);
        screen.Update(0.0f);
        EXPECT_EQ(!data->window.isOpen(), c.closes) << c.what;
    }
}

TEST_F(NewGameStateTest, ShowsNothingButBlack)
{
    // Something else on screen first, so the clear is what makes it black.
    data->window.clear(sf::Color::Yellow);
    data->window.display();
    NewGameState screen(data);
    screen.Setup();
    screen.Update(0.0f);
    screen.Draw(0.0f);

    sf::Texture shot;
    shot.create(640, 480);
    shot.update(data->window);
    const sf::Image screenImage = shot.copyToImage();
    for (unsigned y = 0; y < 480; y += 16)
        for (unsigned x = 0; x < 640; x += 16)
            ASSERT_EQ(screenImage.getPixel(x, y), sf::Color::Black) << x << "," << y;
}

TEST_F(NewGameStateTest, RealCloseButtonRequestClosesTheWindow)
{
    NewGameState screen(data);
    screen.Setup();
    ASSERT_TRUE(SendCloseRequest(data->window.getSystemHandle()));

    for (int i = 0; i < 100 && data->window.isOpen(); ++i) {
        screen.ProcessEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_FALSE(data->window.isOpen());
}

} // namespace
