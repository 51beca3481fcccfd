#include "RecordingState.hpp"
#include "ScriptedInput.hpp"

#include "core/GameData.hpp"
#include "screens/OptionState.hpp"

#include <SFML/Audio/Music.hpp>
#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Vexa::GameData;
using Vexa::OptionState;

namespace {

// The options screen on a real window over a recording stand-in for the
// menu. The music entry needs no file: its volume reads back as set.
class OptionStateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        OpenWindow(1920, 1080);
        data->assets.LoadFont("Alger Font", "Resources/fonts/ALGER.ttf");
        auto device = std::make_unique<ScriptedInput>();
        input = device.get();
        data->input.SetDevice(std::move(device));
    }

    void TearDown() override
    {
        data->stateStack.Clear();
        data->assets.CleanUp();
    }

    void OpenWindow(unsigned width, unsigned height)
    {
        data->window.create(sf::VideoMode(width, height), "options test", sf::Style::Titlebar | sf::Style::Close);
    }

    // The menu below, then the options pushed over it, as the menu does.
    OptionState& OpenOptions()
    {
        data->stateStack.Clear();
        data->stateStack.PushState(std::make_unique<RecordingState>("menu", log), true);
        data->stateStack.ApplyPendingChanges();
        data->stateStack.PushState(std::make_unique<OptionState>(data), false);
        data->stateStack.ApplyPendingChanges();
        return dynamic_cast<OptionState&>(data->stateStack.ActiveState());
    }

    sf::Music& Music() { return data->assets.GetMusic("BackgroundMusic"); }
    std::string Shown(const OptionState& options) { return options.MusicText().getString().toAnsiString(); }

    static sf::Event Key(sf::Event::EventType type, sf::Keyboard::Key code)
    {
        sf::Event event;
        event.type = type;
        event.key = {code, false, false, false, false};
        return event;
    }
    static sf::Event Mouse(sf::Event::EventType type, sf::Mouse::Button button = sf::Mouse::Left)
    {
        sf::Event event;
        event.type = type;
        if (type == sf::Event::MouseMoved)
            event.mouseMove = {0, 0};
        else
            event.mouseButton = {button, 0, 0};
        return event;
    }

    // One press and release of the left button over the text.
    void ClickText(OptionState& options)
    {
        input->mouse = OnText(options);
        input->buttons = {sf::Mouse::Left};
        options.HandleEvent(Mouse(sf::Event::MouseButtonPressed));
        input->buttons.clear();
        options.HandleEvent(Mouse(sf::Event::MouseButtonReleased));
    }

    // Inside both the drawn glyphs and the click rectangle.
    static sf::Vector2i OnText(const OptionState& options)
    {
        const sf::Text& text = options.MusicText();
        const sf::FloatRect lit = text.getGlobalBounds();
        return {static_cast<int>(lit.left + lit.width / 2.0f),
                static_cast<int>((lit.top + text.getPosition().y + lit.height) / 2.0f)};
    }

    std::shared_ptr<GameData> data = std::make_shared<GameData>();
    std::shared_ptr<RecordingState::Log> log = std::make_shared<RecordingState::Log>();
    ScriptedInput* input = nullptr;
};

TEST_F(OptionStateTest, TextSitsAtAThirdOfTheLayoutWhateverTheWindowSize)
{
    // The layout is scaled into the window, so the text stays at a third of
    // the 1920 x 1080 area on every screen.
    struct Case {
        unsigned width, height;
    };
    const Case cases[] = {{1920, 1080}, {1000, 701}, {800, 600}, {2560, 1440}};
    for (const Case& c : cases) {
        OpenWindow(c.width, c.height);
        OptionState& options = OpenOptions();
        EXPECT_EQ(options.MusicText().getPosition(), sf::Vector2f(640.0f, 360.0f)) << c.width << "x" << c.height;
        EXPECT_EQ(options.MusicText().getCharacterSize(), 60u);
        EXPECT_EQ(options.MusicText().getFont(), &data->assets.GetFont("Alger Font"));
        EXPECT_EQ(Shown(options), "Music: Off") << "until the first step reads the volume";
    }
}

TEST_F(OptionStateTest, ClicksToggleTheVolumeFromWhereverItWas)
{
    // A silenced music that comes back to a new options screen reads "Off",
    // and the first click leaves it silent: the screen's own toggle starts
    // unmuted on every visit.
    struct Case {
        float volumeOnOpening;
        std::string shownFirst;
        float volumeAfterFirst;
        std::string shownAfterFirst;
        float volumeAfterSecond;
        std::string shownAfterSecond;
    };
    const Case cases[] = {
        {100.0f, "Music: ON", 0.0f, "Music: Off", 100.0f, "Music: ON"},
        {0.0f, "Music: Off", 0.0f, "Music: Off", 100.0f, "Music: ON"},
        {35.0f, "Music: ON", 0.0f, "Music: Off", 100.0f, "Music: ON"},
    };
    for (const Case& c : cases) {
        Music().setVolume(c.volumeOnOpening);
        OptionState& options = OpenOptions();
        options.Update(0.0f);
        EXPECT_EQ(Shown(options), c.shownFirst) << "opened at " << c.volumeOnOpening;

        ClickText(options);
        EXPECT_FLOAT_EQ(Music().getVolume(), c.volumeAfterFirst) << "opened at " << c.volumeOnOpening;
        options.Update(0.0f);
        EXPECT_EQ(Shown(options), c.shownAfterFirst) << "opened at " << c.volumeOnOpening;

        ClickText(options);
        EXPECT_FLOAT_EQ(Music().getVolume(), c.volumeAfterSecond) << "opened at " << c.volumeOnOpening;
        options.Update(0.0f);
        EXPECT_EQ(Shown(options), c.shownAfterSecond) << "opened at " << c.volumeOnOpening;
    }
}

TEST_F(OptionStateTest, OnlyALeftPressOverTheTextToggles)
{
    Music().setVolume(100.0f);
    OptionState& options = OpenOptions();
    const sf::Vector2i onText = OnText(options);
    const sf::Vector2i offText{10, 10};

    // Each row is one event with the pointer and buttons as given; the
    // volume is what the music has after it.
    struct Step {
        const char* what;
        sf::Vector2i pointer;
        bool leftHeld;
        sf::Event event;
        float volume;
    };
    const Step steps[] = {
        {"press beside the text", offText, true, Mouse(sf::Event::MouseButtonPressed), 100.0f},
        {"drag onto the text", onText, true, Mouse(sf::Event::MouseMoved), 100.0f},
        {"release on the text", onText, false, Mouse(sf::Event::MouseButtonReleased), 100.0f},
        {"right press on the text", onText, false, Mouse(sf::Event::MouseButtonPressed, sf::Mouse::Right), 100.0f},
        {"left press on the text", onText, true, Mouse(sf::Event::MouseButtonPressed), 0.0f},
        {"held and moved", onText, true, Mouse(sf::Event::MouseMoved), 0.0f},
        {"held, another event", onText, true, Key(sf::Event::KeyPressed, sf::Keyboard::A), 0.0f},
        {"release", onText, false, Mouse(sf::Event::MouseButtonReleased), 0.0f},
        {"next press", onText, true, Mouse(sf::Event::MouseButtonPressed), 100.0f},
    };
    for (const Step& s : steps) {
        input->mouse = s.pointer;
        input->buttons.clear();
        if (s.leftHeld)
            input->buttons.insert(sf::Mouse::Left);
        options.HandleEvent(s.event);
        EXPECT_FLOAT_EQ(Music().getVolume(), s.volume) << s.what;
    }
}

TEST_F(OptionStateTest, EscapePressReturnsToTheMenuAndNothingElseDoes)
{
    struct Case {
        const char* what;
        sf::Event event;
        bool pops;
    };
    const Case cases[] = {
        {"Escape pressed", Key(sf::Event::KeyPressed, sf::Keyboard::Escape), true},
        {"Escape released", Key(sf::Event::KeyReleased, sf::Keyboard::Escape), false},
        {"another key", Key(sf::Event::KeyPressed, sf::Keyboard::Return), false},
        {"a click beside the text", Mouse(sf::Event::MouseButtonPressed), false},
        {"a pad's B, as Escape", PadPress(Vexa::PadButton::East), true},
        {"a pad's Start", PadPress(Vexa::PadButton::Start), false},
    };
    for (const Case& c : cases) {
        OptionState& options = OpenOptions();
        input->mouse = {5, 5};
        input->buttons = {sf::Mouse::Left};
        log->clear();
        options.HandleEvent(c.event);
        data->stateStack.ApplyPendingChanges();

        EXPECT_EQ(data->stateStack.Size(), c.pops ? 1u : 2u) << c.what;
        const RecordingState::Log restored{"menu.Restore"};
        EXPECT_EQ(*log, c.pops ? restored : RecordingState::Log{}) << c.what;
        EXPECT_TRUE(data->window.isOpen()) << c.what;
    }
}

TEST_F(OptionStateTest, APadsATogglesTheMusicWhereverThePointerIs)
{
    OptionState& options = OpenOptions();
    Music().setVolume(100.0f);
    input->mouse = {5, 5};
    options.HandleEvent(PadPress(Vexa::PadButton::South));
    EXPECT_FLOAT_EQ(Music().getVolume(), 0.0f);
    options.HandleEvent(PadPress(Vexa::PadButton::South));
    EXPECT_FLOAT_EQ(Music().getVolume(), 100.0f);
}

TEST_F(OptionStateTest, CloseRequestClosesTheWindow)
{
    OptionState& options = OpenOptions();
    sf::Event closed;
    closed.type = sf::Event::Closed;
    options.HandleEvent(closed);
    EXPECT_FALSE(data->window.isOpen());
}

TEST_F(OptionStateTest, DrawsTheWhiteTextOnBlue)
{
    Music().setVolume(100.0f);
    OptionState& options = OpenOptions();
    options.Update(0.0f);
    options.Draw(0.0f);

    sf::Texture shot;
    shot.create(data->window.getSize().x, data->window.getSize().y);
    shot.update(data->window);
    const sf::Image screen = shot.copyToImage();

    EXPECT_EQ(screen.getPixel(100, 100), sf::Color::Blue);
    EXPECT_EQ(screen.getPixel(1800, 1000), sf::Color::Blue);
    const sf::FloatRect lit = options.MusicText().getGlobalBounds();
    int white = 0;
    for (unsigned y = static_cast<unsigned>(lit.top); y < lit.top + lit.height; ++y)
        for (unsigned x = static_cast<unsigned>(lit.left); x < lit.left + lit.width; ++x)
            if (screen.getPixel(x, y) == sf::Color::White)
                ++white;
    EXPECT_GT(white, 500) << "the text is drawn white";
}

} // namespace
