#include "ScriptedInput.hpp"

#include "core/GameWindow.hpp"
#include "input/InputQueries.hpp"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <gtest/gtest.h>

namespace {

class InputQueriesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto device = std::make_unique<ScriptedInput>();
        input = device.get();
        queries.SetDevice(std::move(device));
    }

    Vexa::GameWindow window; // never opened: the scripted device answers for it
    Vexa::InputQueries queries{window.GetInputState()};
    ScriptedInput* input = nullptr;
};

TEST_F(InputQueriesTest, SpriteRectangleIsTruncatedPositionAndBoundsSize)
{
    // 200.7 x 80.9 bounds at (100.9, 50.2): x in [100, 300), y in [50, 130).
    sf::Image image;
    image.create(2007, 809, sf::Color::White);
    sf::Texture texture;
    ASSERT_TRUE(texture.loadFromImage(image));
    sf::Sprite sprite(texture);
    sprite.setScale(0.1f, 0.1f);
    sprite.setPosition(100.9f, 50.2f);
    input->buttons = {sf::Mouse::Left};

    struct Case {
        int x, y;
        bool clicked;
    };
    const Case cases[] = {
        {100, 50, true},   {299, 129, true},  {300, 60, false}, {200, 130, false},
        {99, 60, false},   {200, 49, false},  {150, 100, true}, {-5, -5, false},
    };
    for (const Case& c : cases) {
        input->mouse = {c.x, c.y};
        EXPECT_EQ(queries.IsSpriteClicked(sprite, sf::Mouse::Left, window), c.clicked) << c.x << "," << c.y;
    }
}

TEST_F(InputQueriesTest, NothingIsClickedWithoutTheButtonHeld)
{
    sf::Image image;
    image.create(10, 10, sf::Color::White);
    sf::Texture texture;
    ASSERT_TRUE(texture.loadFromImage(image));
    sf::Sprite sprite(texture);
    input->mouse = {5, 5};

    EXPECT_FALSE(queries.IsSpriteClicked(sprite, sf::Mouse::Left, window));
    input->buttons = {sf::Mouse::Right};
    EXPECT_FALSE(queries.IsSpriteClicked(sprite, sf::Mouse::Left, window));
    input->buttons = {sf::Mouse::Left};
    EXPECT_TRUE(queries.IsSpriteClicked(sprite, sf::Mouse::Left, window));
}

TEST_F(InputQueriesTest, NegativeHalfPixelTruncatesTowardZero)
{
    sf::Image image;
    image.create(10, 10, sf::Color::White);
    sf::Texture texture;
    ASSERT_TRUE(texture.loadFromImage(image));
    sf::Sprite sprite(texture);
    sprite.setPosition(-0.5f, -0.5f); // truncates to (0, 0), not (-1, -1)
    input->buttons = {sf::Mouse::Left};

    input->mouse = {-1, 0};
    EXPECT_FALSE(queries.IsSpriteClicked(sprite, sf::Mouse::Left, window));
    input->mouse = {0, 0};
    EXPECT_TRUE(queries.IsSpriteClicked(sprite, sf::Mouse::Left, window));
    input->mouse = {9, 9};
    EXPECT_TRUE(queries.IsSpriteClicked(sprite, sf::Mouse::Left, window));
}

TEST_F(InputQueriesTest, SpriteWithoutTextureIsNeverClicked)
{
    sf::Sprite sprite;
    input->buttons = {sf::Mouse::Left};
    input->mouse = {0, 0};
    EXPECT_FALSE(queries.IsSpriteClicked(sprite, sf::Mouse::Left, window));
}

TEST_F(InputQueriesTest, TextRectangleStartsAtItsPositionNotAtItsGlyphs)
{
    sf::Font font;
    ASSERT_TRUE(font.loadFromFile("Resources/fonts/ALGER.ttf"));
    sf::Text text("Options", font, 50);
    text.setPosition(500.0f, 300.0f);
    const sf::FloatRect bounds = text.getGlobalBounds();
    ASSERT_GT(bounds.top, 300.0f) << "glyphs start below the position";
    input->buttons = {sf::Mouse::Left};

    // Just below the position, above the glyphs: clickable though not highlighted.
    input->mouse = {502, 301};
    EXPECT_TRUE(queries.IsTextClicked(text, sf::Mouse::Left, window));
    EXPECT_FALSE(bounds.contains(502.0f, 301.0f));

    // The rectangle is as tall as the bounds, measured from the position.
    input->mouse = {502, 300 + static_cast<int>(bounds.height)};
    EXPECT_FALSE(queries.IsTextClicked(text, sf::Mouse::Left, window));
}

TEST(InputQueriesWindowTest, OnAScaledWindowAPressIsJudgedInLayoutCoordinates)
{
    // A 960 x 720 window shows the layout at half scale from y = 90: a
    // button laid out at (100, 50) with 200 x 80 bounds is clicked where it
    // is drawn, and the band above the layout clicks nothing. The presses
    // reach the queries as the window's own events, in window pixels.
    Vexa::GameWindow window;
    window.create(sf::VideoMode(960, 720), "scaled test", sf::Style::Titlebar | sf::Style::Close);
    Vexa::InputQueries queries(window.GetInputState());
    sf::Image image;
    image.create(200, 80, sf::Color::White);
    sf::Texture texture;
    ASSERT_TRUE(texture.loadFromImage(image));
    sf::Sprite sprite(texture);
    sprite.setPosition(100.0f, 50.0f);

    struct Case {
        sf::Vector2i pixel;
        sf::Vector2i layout;
        bool clicked;
    };
    const Case cases[] = {
        {{50, 115}, {100, 50}, true},   {{149, 129}, {298, 78}, true}, {{150, 115}, {300, 50}, false},
        {{100, 130}, {200, 80}, true},  {{100, 155}, {200, 130}, false}, {{60, 80}, {120, -20}, false},
    };
    for (const Case& c : cases) {
        sf::Event press{};
        press.type = sf::Event::MouseButtonPressed;
        press.mouseButton = {sf::Mouse::Left, c.pixel.x, c.pixel.y};
        ASSERT_FALSE(window.FilterEvent(press));
        EXPECT_EQ(queries.GetMousePosition(window), c.layout) << c.pixel.x << "," << c.pixel.y;
        EXPECT_EQ(queries.IsSpriteClicked(sprite, sf::Mouse::Left, window), c.clicked) << c.pixel.x << "," << c.pixel.y;

        // Made from the raw pixel, as the display sends it: the press above
        // was mapped in place.
        sf::Event release{};
        release.type = sf::Event::MouseButtonReleased;
        release.mouseButton = {sf::Mouse::Left, c.pixel.x, c.pixel.y};
        ASSERT_FALSE(window.FilterEvent(release));
        EXPECT_EQ(queries.GetMousePosition(window), c.layout) << "released at " << c.pixel.x << "," << c.pixel.y;
        EXPECT_FALSE(queries.IsSpriteClicked(sprite, sf::Mouse::Left, window))
            << "released at " << c.pixel.x << "," << c.pixel.y;
    }
}

} // namespace
