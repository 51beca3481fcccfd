#include "PackedBytes.hpp"
#include "RecordingState.hpp"
#include "ScriptedInput.hpp"
#include "TempDir.hpp"

#include "core/GameData.hpp"
#include "screens/MainMenuState.hpp"
#include "screens/PauseState.hpp"

#include <SFML/Graphics/Texture.hpp>

#include <gtest/gtest.h>

#include <filesystem>

using Vexa::GameData;
using Vexa::PauseState;

namespace {

sf::Event KeyPress(sf::Keyboard::Key key)
{
    sf::Event event;
    event.type = sf::Event::KeyPressed;
    event.key = {key, false, false, false, false};
    return event;
}

sf::Event OfType(sf::Event::EventType type)
{
    sf::Event event;
    event.type = type;
    return event;
}

// The pause screen on a real 1920 x 1080 window, in a working folder whose
// buttons are white pictures of odd sizes (a 201 x 101 pause button, a 150 x 91
// home button) and whose menu background is a small dark-blue square, so the
// layout and the tints can be read off exactly.
class PauseStateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir.LinkResources(std::filesystem::current_path() / "Resources");
        dir.Remove("Resources/res/Pause Button.dat");
        dir.Remove("Resources/res/Home Button.dat");
        dir.Write("Resources/res/Pause Button.dat", PackedImage(201, 101, sf::Color::White));
        dir.Write("Resources/res/Home Button.dat", PackedImage(150, 91, sf::Color::White));
        cwd = std::make_unique<WorkingDirectory>(dir.path);

        data->window.create(sf::VideoMode(1920, 1080), "pause test", sf::Style::Titlebar | sf::Style::Close);
        auto device = std::make_unique<ScriptedInput>();
        input = device.get();
        data->input.SetDevice(std::move(device));

        sf::Image backdrop;
        backdrop.create(300, 200, sf::Color(0, 0, 90));
        ASSERT_TRUE(backdrop.saveToFile(dir.Path("backdrop.png")));
        data->assets.LoadTexture("Background", dir.Path("backdrop.png"), false);
    }
    void TearDown() override { data->stateStack.Clear(); }

    // A recording "game" with the pause screen pushed over it, as the game does.
    PauseState& PauseOverGame()
    {
        data->stateStack.PushState(std::make_unique<RecordingState>("game", log), true);
        data->stateStack.ApplyPendingChanges();
        data->stateStack.PushState(std::make_unique<PauseState>(data), false);
        data->stateStack.ApplyPendingChanges();
        log->clear();
        return dynamic_cast<PauseState&>(data->stateStack.ActiveState());
    }

    sf::Image Screen()
    {
        sf::Texture shot;
        shot.create(1920, 1080);
        shot.update(data->window);
        return shot.copyToImage();
    }

    TempDir dir;
    std::unique_ptr<WorkingDirectory> cwd;
    std::shared_ptr<GameData> data = std::make_shared<GameData>();
    ScriptedInput* input = nullptr;
    std::shared_ptr<RecordingState::Log> log = std::make_shared<RecordingState::Log>();
};

TEST_F(PauseStateTest, ButtonsAreCentredLeftAndRightOfTheMiddle)
{
    PauseState pause(data);
    pause.Setup();

    EXPECT_EQ(pause.GetPauseButton().getPosition(), sf::Vector2f(768.0f - 100.5f, 540.0f - 50.5f));
    EXPECT_EQ(pause.GetHomeButton().getPosition(), sf::Vector2f(1280.0f - 75.0f, 540.0f - 45.5f));
    EXPECT_EQ(pause.GetBackground().getPosition(), sf::Vector2f(0.0f, 0.0f));
    EXPECT_EQ(pause.GetBackground().getTexture(), &data->assets.GetTexture("Background"));
    EXPECT_EQ(pause.GetPauseButton().getScale(), sf::Vector2f(1.0f, 1.0f));
}

TEST_F(PauseStateTest, ButtonUnderThePointerIsTintedGreen)
{
    PauseState pause(data);
    pause.Setup();
    // Pause button covers [667.5, 868.5) x [489.5, 590.5); home [1205, 1355) x [494.5, 585.5).
    struct Case {
        sf::Vector2i mouse;
        bool pauseHovered, homeHovered;
    };
    const Case cases[] = {
        {{768, 540}, true, false},  {{1280, 540}, false, true}, {{960, 540}, false, false},
        {{668, 490}, true, false},  {{667, 540}, false, false}, {{868, 590}, true, false},
        {{869, 540}, false, false}, {{768, 591}, false, false}, {{1205, 495}, false, true},
        {{1355, 540}, false, false}, {{1280, 494}, false, false}, {{-1000, -1000}, false, false},
    };
    for (const Case& c : cases) {
        input->mouse = c.mouse;
        pause.Update(0.0f);
        const std::string where = std::to_string(c.mouse.x) + "," + std::to_string(c.mouse.y);
        EXPECT_EQ(pause.IsPauseHovered(), c.pauseHovered) << where;
        EXPECT_EQ(pause.IsHomeHovered(), c.homeHovered) << where;
        EXPECT_EQ(pause.GetPauseButton().getColor(), c.pauseHovered ? sf::Color::Green : sf::Color::White) << where;
        EXPECT_EQ(pause.GetHomeButton().getColor(), c.homeHovered ? sf::Color::Green : sf::Color::White) << where;
    }
}

TEST_F(PauseStateTest, PauseButtonResumesTheSameGameWithoutSettingItUpAgain)
{
    PauseState& pause = PauseOverGame();
    input->mouse = {768, 540};
    input->buttons = {sf::Mouse::Left};
    // Held over the button while several events arrive: still one pop.
    pause.HandleEvent(OfType(sf::Event::MouseButtonPressed));
    pause.HandleEvent(OfType(sf::Event::MouseMoved));
    pause.HandleEvent(OfType(sf::Event::MouseButtonPressed));
    data->stateStack.ApplyPendingChanges();

    ASSERT_EQ(data->stateStack.Size(), 1u);
    EXPECT_EQ(*log, (RecordingState::Log{"game.Restore"})) << "pause screen gone, the game neither rebuilt nor dropped";
    data->stateStack.ActiveState().Update(0.0f);
    EXPECT_EQ(log->back(), "game.Update");
}

TEST_F(PauseStateTest, HomeButtonLeavesOneFreshMenuInPlaceOfTheGame)
{
    PauseState& pause = PauseOverGame();
    input->mouse = {1280, 540};
    input->buttons = {sf::Mouse::Left};
    for (int i = 0; i < 3; ++i)
        pause.HandleEvent(OfType(sf::Event::MouseButtonPressed));
    data->stateStack.ApplyPendingChanges();

    ASSERT_EQ(data->stateStack.Size(), 1u);
    EXPECT_NE(dynamic_cast<Vexa::MainMenuState*>(&data->stateStack.ActiveState()), nullptr);
    EXPECT_EQ(*log, (RecordingState::Log{"game.Restore", "game.destroyed"}));
}

TEST_F(PauseStateTest, ButtonHeldElsewhereActsOnceMovedOntoAButton)
{
    PauseState& pause = PauseOverGame();
    input->buttons = {sf::Mouse::Left};
    input->mouse = {960, 900};
    pause.HandleEvent(OfType(sf::Event::MouseButtonPressed));
    data->stateStack.ApplyPendingChanges();
    ASSERT_EQ(data->stateStack.Size(), 2u) << "a press away from the buttons does nothing";

    input->mouse = {700, 500};
    pause.HandleEvent(OfType(sf::Event::MouseMoved));
    data->stateStack.ApplyPendingChanges();
    EXPECT_EQ(data->stateStack.Size(), 1u);
    EXPECT_EQ(*log, (RecordingState::Log{"game.Restore"}));
}

TEST_F(PauseStateTest, KeysAndUnheldPointersDoNothing)
{
    PauseState& pause = PauseOverGame();
    input->mouse = {768, 540};
    pause.HandleEvent(KeyPress(sf::Keyboard::P));
    pause.HandleEvent(KeyPress(sf::Keyboard::Escape));
    pause.HandleEvent(OfType(sf::Event::MouseButtonPressed));
    input->buttons = {sf::Mouse::Right};
    pause.HandleEvent(OfType(sf::Event::MouseButtonPressed));
    data->stateStack.ApplyPendingChanges();

    EXPECT_EQ(data->stateStack.Size(), 2u);
    EXPECT_TRUE(log->empty());
    EXPECT_TRUE(data->window.isOpen());
}

TEST_F(PauseStateTest, APadResumesWithStartOrBAndReachesHomeThroughTheHighlight)
{
    using Vexa::PadButton;
    const sf::Vector2i nowhere{-1000, -1000};
    const sf::Vector2i overResume{768, 540};
    const sf::Event moved = OfType(sf::Event::MouseMoved);
    struct Case {
        const char* what;
        sf::Vector2i pointer;
        std::vector<sf::Event> events;
        bool pauseLit, homeLit;
        std::size_t stackSize;
        bool home;
    };
    const Case cases[] = {
        {"Start resumes", nowhere, {PadPress(PadButton::Start)}, false, false, 1, false},
        {"B resumes", nowhere, {PadPress(PadButton::East)}, false, false, 1, false},
        {"right lights resume", nowhere, {PadPress(PadButton::DpadRight)}, true, false, 2, false},
        {"right, right lights home", nowhere, {PadPress(PadButton::DpadRight), PadPress(PadButton::DpadRight)}, false,
         true, 2, false},
        {"left, A: home", nowhere, {PadPress(PadButton::DpadLeft), PadPress(PadButton::South)}, false, true, 1, true},
        {"right, A: resumed", nowhere, {PadPress(PadButton::DpadRight), PadPress(PadButton::South)}, true, false, 1,
         false},
        {"A alone does nothing", nowhere, {PadPress(PadButton::South)}, false, false, 2, false},
        {"a push goes on from the button under the pointer", overResume, {PadPress(PadButton::DpadRight)}, false, true,
         2, false},
        {"the pointer moved after the pushes: its button is lit again", overResume,
         {PadPress(PadButton::DpadRight), moved}, true, false, 2, false},
    };
    for (const Case& c : cases) {
        data->stateStack.Clear();
        PauseState& pause = PauseOverGame();
        input->mouse = c.pointer;
        for (const sf::Event& event : c.events)
            pause.HandleEvent(event);
        pause.Update(0.0f);
        EXPECT_EQ(pause.IsPauseHovered(), c.pauseLit) << c.what;
        EXPECT_EQ(pause.IsHomeHovered(), c.homeLit) << c.what;
        EXPECT_EQ(pause.GetHomeButton().getColor(), c.homeLit ? sf::Color::Green : sf::Color::White) << c.what;
        data->stateStack.ApplyPendingChanges();
        EXPECT_EQ(data->stateStack.Size(), c.stackSize) << c.what;
        EXPECT_EQ(dynamic_cast<Vexa::MainMenuState*>(&data->stateStack.ActiveState()) != nullptr, c.home) << c.what;
    }
}

TEST_F(PauseStateTest, CloseRequestClosesTheWindow)
{
    PauseState& pause = PauseOverGame();
    pause.HandleEvent(OfType(sf::Event::Closed));
    EXPECT_FALSE(data->window.isOpen());
    data->stateStack.ApplyPendingChanges();
    EXPECT_EQ(data->stateStack.Size(), 2u);
}

TEST_F(PauseStateTest, DrawsBackgroundAndButtonsOnBlackWithoutTheGame)
{
    PauseState& pause = PauseOverGame();
    input->mouse = {768, 540};
    pause.Update(0.0f);
    data->window.clear(sf::Color::Magenta); // left over from a game frame
    pause.Draw(0.0f);

    const sf::Image screen = Screen();
    EXPECT_EQ(screen.getPixel(100, 100), sf::Color(0, 0, 90)) << "menu background";
    EXPECT_EQ(screen.getPixel(960, 900), sf::Color::Black) << "cleared to black beyond the background";
    EXPECT_EQ(screen.getPixel(768, 540), sf::Color::Green) << "hovered pause button";
    EXPECT_EQ(screen.getPixel(1280, 540), sf::Color::White) << "home button";
    EXPECT_EQ(*log, RecordingState::Log{}) << "the game under the pause screen is not drawn";
}

} // namespace
