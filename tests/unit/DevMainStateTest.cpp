#include "CloseRequest.hpp"
#include "ScriptedInput.hpp"

#include "core/GameData.hpp"
#include "screens/DevMainState.hpp"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/Window/Event.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>
#include <thread>

using Vexa::DevMainState;
using Vexa::GameData;

namespace {

// The developer screen on its own 450 x 400 window with its own context, as
// the application would make it when the developer window is switched on.
class DevMainStateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        data->window.SetLayoutSize({450, 400});
        data->window.create(sf::VideoMode(450, 400, 32), "DEVELOPER WINDOW", sf::Style::Titlebar | sf::Style::Close);
        auto device = std::make_unique<ScriptedInput>();
        input = device.get();
        data->input.SetDevice(std::move(device));
        screen.Setup();
    }

    sf::Image Screen()
    {
        sf::Texture shot;
        shot.create(450, 400);
        shot.update(data->window);
        return shot.copyToImage();
    }

    int CountInLabel(const sf::Image& image, sf::Color colour)
    {
        const sf::FloatRect lit = screen.Label().getGlobalBounds();
        int count = 0;
        for (unsigned y = static_cast<unsigned>(lit.top); y < lit.top + lit.height; ++y)
            for (unsigned x = static_cast<unsigned>(lit.left); x < lit.left + lit.width; ++x)
                if (image.getPixel(x, y) == colour)
                    ++count;
        return count;
    }

    std::shared_ptr<GameData> data = std::make_shared<GameData>();
    DevMainState screen{data};
    ScriptedInput* input = nullptr;
};

TEST_F(DevMainStateTest, SetupMakesARedNewGameLabel)
{
    const sf::Text& label = screen.Label();
    EXPECT_EQ(label.getString().toAnsiString(), "New Game");
    EXPECT_EQ(label.getCharacterSize(), 40u);
    EXPECT_EQ(label.getPosition(), sf::Vector2f(150.0f, 10.0f));
    EXPECT_EQ(label.getFillColor(), sf::Color::Red);
    EXPECT_EQ(label.getFont(), &data->assets.GetFont("Party_font"));
    EXPECT_FALSE(screen.IsHovered());
    EXPECT_THROW(data->assets.GetFont("Alger Font"), std::exception) << "the developer store holds only its font";
}

TEST_F(DevMainStateTest, LabelIsLitWhileThePointerIsInsideItsBounds)
{
    // Left and top bound edges count as inside, right and bottom ones do not;
    // the pointer is in whole pixels, so the edges are probed at the first
    // and last whole pixel on each side of them.
    const sf::FloatRect b = screen.Label().getGlobalBounds();
    const int left = static_cast<int>(std::ceil(b.left));
    const int top = static_cast<int>(std::ceil(b.top));
    const int right = static_cast<int>(std::ceil(b.left + b.width)); // first pixel outside
    const int bottom = static_cast<int>(std::ceil(b.top + b.height));
    const int midX = (left + right) / 2, midY = (top + bottom) / 2;

    struct Case {
        const char* where;
        sf::Vector2i pointer;
        bool over;
    };
    const Case cases[] = {
        {"middle", {midX, midY}, true},
        {"top-left corner", {left, top}, true},
        {"left of the left edge", {left - 1, midY}, false},
        {"above the top edge", {midX, top - 1}, false},
        {"last column", {right - 1, midY}, true},
        {"right edge", {right, midY}, false},
        {"last row", {midX, bottom - 1}, true},
        {"bottom edge", {midX, bottom}, false},
        {"outside the window", {-5, -5}, false},
        {"back in the middle", {midX, midY}, true},
        {"moved off", {400, 300}, false},
    };
    for (const Case& c : cases) {
        input->mouse = c.pointer;
        screen.Update(0.0f);
        EXPECT_EQ(screen.IsHovered(), c.over) << c.where;
        EXPECT_EQ(screen.Label().getFillColor(), c.over ? sf::Color::Green : sf::Color::White) << c.where;
    }
}

TEST_F(DevMainStateTest, ClickingTheLabelChangesNothing)
{
    const sf::FloatRect b = screen.Label().getGlobalBounds();
    input->mouse = {static_cast<int>(b.left + b.width / 2.0f), static_cast<int>(b.top + b.height / 2.0f)};
    input->buttons = {sf::Mouse::Left};
    screen.ProcessEvents();
    screen.Update(0.0f);
    screen.Update(0.0f);
    data->stateStack.ApplyPendingChanges();

    EXPECT_TRUE(data->stateStack.IsEmpty());
    EXPECT_TRUE(data->window.isOpen());
    EXPECT_EQ(screen.Label().getFillColor(), sf::Color::Green);
}

TEST_F(DevMainStateTest, DrawsTheLabelOnBlackRedUntilTheFirstStep)
{
    screen.Draw(0.0f);
    const sf::Image before = Screen();
    EXPECT_EQ(before.getPixel(10, 390), sf::Color::Black);
    EXPECT_GT(CountInLabel(before, sf::Color::Red), 100);

    const sf::FloatRect b = screen.Label().getGlobalBounds();
    input->mouse = {static_cast<int>(b.left + 2.0f), static_cast<int>(b.top + 2.0f)};
    screen.Update(0.0f);
    screen.Draw(0.0f);
    const sf::Image lit = Screen();
    EXPECT_GT(CountInLabel(lit, sf::Color::Green), 100);
    EXPECT_EQ(CountInLabel(lit, sf::Color::Red), 0);
}

TEST_F(DevMainStateTest, CloseButtonDoesNotCloseTheDeveloperWindow)
{
    // The request a close button sends; the same request closes the new-game
    // screen's window (NewGameStateTest), so it does arrive.
    ASSERT_TRUE(SendCloseRequest(data->window.getSystemHandle()));

    for (int i = 0; i < 30; ++i) {
        screen.ProcessEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    sf::Event left;
    EXPECT_FALSE(data->window.pollEvent(left)) << "the queue is drained";
    EXPECT_TRUE(data->window.isOpen());
}

} // namespace
