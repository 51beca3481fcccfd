/*
 * These tests drive one game screen step by step on a real window and check what it shows, moves,
 * fires and asks of the state stack. The fixture builds a private resource directory, makes it the
 * working directory, and installs a scripted input device that the tests alter between steps. A
 * typical test writes a modifier file, starts the game, sets held keys, runs fixed steps or hands
 * in events, then reads back positions, counters or pixels. The modifier file has to be in place
 * before the game starts. A change of screen shows only after the stack has applied its pending
 * changes.
 */
#include "PackedBytes.hpp"
#include "ScriptedInput.hpp"
#include "TempDir.hpp"

#include "core/GameData.hpp"
#include "input/WindowInputDevice.hpp"
#include "game/GameState.hpp"
#include "game/PlayerMod.hpp"
#include "screens/MainMenuState.hpp"
#include "screens/PauseState.hpp"

#include <SFML/Audio/Music.hpp>
#include <SFML/Audio/OutputSoundFile.hpp>
#include <SFML/Audio/Sound.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

using Vexa::GameData;
using Vexa::GameState;

namespace {

// Steps passes this same time to every update, so results can be stated in steps: 20 steps, the
// gap between two shots, are a sixth of a second.
constexpr float kStep = 1.0f / 120.0f;
const sf::Color kBackdrop(0, 0, 40);
const sf::Color kHomeButton(200, 200, 0);

// Sets the type and the key code and leaves all modifier flags false. Shift is therefore not
// simulated here; the tests for boost hold it in the scripted key set instead.
sf::Event KeyEvent(sf::Event::EventType type, sf::Keyboard::Key key)
{
    sf::Event event;
    event.type = type;
    event.key = {key, false, false, false, false};
    return event;
}

// A close event carries no data, so only the type is set and the rest of the event must not be
// read.
sf::Event ClosedEvent()
{
    sf::Event event;
    event.type = sf::Event::Closed;
    return event;
}

// The game on a real 1920 x 1080 window, in a copy of the generated Resources
// whose pictures are swapped for flat ones a test can recognise: a 400 x 400
// backdrop, a 200 x 100 cyan ship (120 x 60 on screen) and a 100 x 100 home
// button. There is no modifier file unless a test writes one. The keys and
// the pointer are scripted.
class GameStateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The source path is taken from the current directory, so this has to run before
        // WorkingDirectory changes it below.
        dir.LinkResources(std::filesystem::current_path() / "Resources");
        Replace("Resources/res/Game Background.dat", PackedImage(400, 400, kBackdrop));
        Replace("Resources/res/Ship.dat", PackedImage(200, 100, sf::Color::Cyan));
        Replace("Resources/res/Home Button.dat", PackedImage(100, 100, kHomeButton));
        // Without this file the game uses its defaults. The tests rely on two of them: a speed of
        // 4.05 and an energy ceiling of 0.
        dir.Remove("Resources/Data/playerData.vexamod");
        // From here on relative paths resolve inside the temporary directory, which is why the
        // game's own Resources/ paths find the flat pictures.
        cwd = std::make_unique<WorkingDirectory>(dir.path);

        auto device = std::make_unique<ScriptedInput>();
        // The raw pointer is taken before the move, because device is null afterwards. The input
        // object in data owns the device; the tests only borrow it to change what is held.
        input = device.get();
        data->input.SetDevice(std::move(device));
        OpenWindow(1920, 1080);
        OpenMusic();
    }
    void TearDown() override
    {
        // Some tests ask for a capture, so it is finished first, while the window, the screens and
        // the temporary directory all still exist.
        data->capture.Finish();
        data->stateStack.Clear();
    }

    // The old entry is removed before writing, so the new bytes go into a file of their own and
    // not into the one that LinkResources put there.
    void Replace(const std::string& file, const std::string& bytes)
    {
        dir.Remove(file);
        dir.Write(file, bytes);
    }
    // The lines of the text are read in order; the first is the speed, the third the health and
    // the fourth the energy. It can be called again for every case of a test, and also when no
    // file is there yet. A game already started is not expected to notice the change.
    void WriteModifier(const std::string& text) { Replace("Resources/Data/playerData.vexamod", text); }
    void OpenWindow(unsigned int width, unsigned int height)
    {
        data->window.create(sf::VideoMode(width, height), "game test", sf::Style::Titlebar | sf::Style::Close);
    }

    // The game as the menu starts it: pushed on the stack, which runs its Setup.
    GameState& StartGame()
    {
        // The push only queues the screen; ApplyPendingChanges on the next line makes it the
        // active one, so the order matters.
        data->stateStack.PushState(std::make_unique<GameState>(data), true);
        data->stateStack.ApplyPendingChanges();
        // The stack owns the game, so the returned reference is good only while that screen stays
        // on it. A cast to a reference throws if another kind of screen is active, which ends the
        // test at once instead of letting it run on the wrong object.
        return dynamic_cast<GameState&>(data->stateStack.ActiveState());
    }

    // Updates the game directly, without the stack. A pause or a change of screen asked for during
    // these steps thus stays pending until the test applies it.
    static void Steps(GameState& game, int count)
    {
        for (int i = 0; i < count; ++i)
            game.Update(kStep);
    }

    // Copies the window's picture into a texture of the same size and then into an image in
    // ordinary memory, since single pixels can be read only from an image. It has to follow Draw,
    // with no other drawing in between.
    sf::Image Screen()
    {
        sf::Texture shot;
        shot.create(data->window.getSize().x, data->window.getSize().y);
        shot.update(data->window);
        return shot.copyToImage();
    }

    // A second of quiet sound as the music the menu opened, so play and stop can be seen.
    void OpenMusic()
    {
        const std::string file = dir.Path("music.wav");
        {
            // The inner block closes the sound file before the music is opened from it; a file
            // still being written could lack samples or a finished header.
            sf::OutputSoundFile out;
            // A failed assertion returns from this helper only. As it is reached from SetUp,
            // GoogleTest then skips the test body. The assertion is also why the helper must
            // return void.
            ASSERT_TRUE(out.openFromFile(file, 44100, 1));
            // 44100 samples at 44100 a second on one channel make one second, and 100 out of a
            // possible 32767 keeps it faint.
            const std::vector<sf::Int16> samples(44100, 100);
            out.write(samples.data(), samples.size());
        }
        data->assets.OpenMusic("BackgroundMusic", file);
    }

    // Members are destroyed in reverse order: data with its window and assets goes first, then
    // cwd, and the directory itself last, when nothing above still works inside it.
    TempDir dir;
    std::unique_ptr<WorkingDirectory> cwd;
    std::shared_ptr<GameData> data = std::make_shared<GameData>();
    ScriptedInput* input = nullptr;
};

// --- the HUD -----------------------------------------------------------------

TEST_F(GameStateTest, ScoreLineReadsTestUntilTheFirstStep)
{
    GameState& game = StartGame();
    EXPECT_EQ(game.GetPointsText().getString(), "TEST");
    Steps(game, 1);
    EXPECT_EQ(game.GetPointsText().getString(), "Points: 0");
    EXPECT_EQ(game.GetPoints(), 0);
}

TEST_F(GameStateTest, BarsShowTheirShareOfTheFullLength)
{
    // The modifier is null when the case wants no file. The two amounts are taken off after the
    // game has started and before the one step that brings the bars up to date.
    struct Case {
        const char* what;
        const char* modifier;
        int healthLost;
        int energyUsed;
        float hpWidth;
        float energyWidth;
    };
    // The case without a file must come first: the later ones write a modifier file that stays in
    // the directory for the rest of the test. In the part-used case 60 of 80 health gives 300 *
    // 0.75 = 225, and 30 of 40 energy gives 250 * 0.75 = 187.5.
    const Case cases[] = {
        {"defaults: an energy ceiling of 0 gives an empty bar, not NaN", nullptr, 0, 0, 300.0f, 0.0f},
        {"full", "4.05\n10\n80\n40\n", 0, 0, 300.0f, 250.0f},
        {"part used", "4.05\n10\n80\n40\n", 20, 10, 225.0f, 187.5f},
        {"health ceiling of 1", "4.05\n10\n1\n3\n", 0, 3, 300.0f, 0.0f},
    };
    for (const Case& c : cases) {
        if (c.modifier)
            WriteModifier(c.modifier);
        GameState& game = StartGame();
        game.GetPlayer().LoseHealth(c.healthLost);
        game.GetPlayer().UseEnergy(c.energyUsed);
        Steps(game, 1);
        EXPECT_EQ(game.GetHpBar().getSize(), sf::Vector2f(c.hpWidth, 25.0f)) << c.what;
        EXPECT_EQ(game.GetEnergyBar().getSize(), sf::Vector2f(c.energyWidth, 20.0f)) << c.what;
    }
}

TEST_F(GameStateTest, DrawsTheBackdropTheShipAndTheBarsOverTheirBackings)
{
    WriteModifier("4.05\n10\n100\n100\n");
    GameState& game = StartGame();
    // Half of the 100 energy leaves a blue bar 125 long out of 250, so x 100 further down falls on
    // the bar and x 200 on its backing.
    game.GetPlayer().UseEnergy(50);
    Steps(game, 1);
    game.Draw(0.0f);
    const sf::Image screen = Screen();

    EXPECT_EQ(screen.getPixel(350, 350), kBackdrop);
    EXPECT_EQ(screen.getPixel(1000, 900), sf::Color::Black) << "beyond the backdrop";
    // The health bar is full, 300 x 25 with its corner at 20,20. Its last pixel is therefore
    // 319,44, and x 321 already shows the backdrop.
    EXPECT_EQ(screen.getPixel(20, 20), sf::Color::Red);
    EXPECT_EQ(screen.getPixel(319, 44), sf::Color::Red);
    EXPECT_EQ(screen.getPixel(321, 30), kBackdrop);
    EXPECT_EQ(screen.getPixel(100, 60), sf::Color::Blue);
    const sf::Color backing = screen.getPixel(200, 60);
    EXPECT_NEAR(backing.r, 20, 2) << "half the energy: the dark backing shows beyond it";
    EXPECT_NEAR(backing.b, 48, 2);
    // The middle of the ship: 850 + 60 across and 540 + 30 down.
    EXPECT_EQ(screen.getPixel(910, 570), sf::Color::Cyan) << "the ship";
}

TEST_F(GameStateTest, LightFollowsTheShipWithItsYTurnedUpFrom1100)
{
    GameState& game = StartGame();
    // Before any step the light still has its starting values; the first step is what ties it to
    // the ship.
    EXPECT_EQ(game.GetLight().GetPosition(), sf::Vector2f(400.0f, 300.0f));
    EXPECT_FLOAT_EQ(game.GetLight().GetPower(), 2.0f);

    Steps(game, 1);
    // The ship starts at 850,540 and is 120 x 60, so its middle is 910,570. The light takes that x
    // as it is and 1100 - 570 = 530 for y.
    EXPECT_EQ(game.GetLight().GetPosition(), sf::Vector2f(910.0f, 530.0f));
    EXPECT_FLOAT_EQ(game.GetLight().GetPower(), 2000.0f);
    EXPECT_EQ(game.GetLight().GetColor(), sf::Color(1, 1, 1, 1));
}

// --- ship control -------------------------------------------------------------

TEST_F(GameStateTest, EveryHeldKeyMovesTheShipOnItsOwn)
{
    using K = sf::Keyboard;
    struct Case {
        const char* what;
        std::set<K::Key> keys;
        float dx;
        float dy;
    };
    // The speed used when there is no modifier file. The energy is 0 then as well, which is why
    // the shift case below moves at normal speed.
    const float s = 4.05f;
    const Case cases[] = {
        {"A", {K::A}, -s, 0},
        {"D", {K::D}, s, 0},
        {"W", {K::W}, 0, -s},
        {"S", {K::S}, 0, s},
        {"Left", {K::Left}, -s, 0},
        {"Right", {K::Right}, s, 0},
        {"Up", {K::Up}, 0, -s},
        {"Down", {K::Down}, 0, s},
        {"opposite letters cancel", {K::A, K::D}, 0, 0},
        {"a letter and an opposite arrow cancel", {K::W, K::Down}, 0, 0},
        {"a letter and its arrow add up", {K::A, K::Left}, -2 * s, 0},
        {"diagonal", {K::D, K::Up}, s, -s},
        {"shift without energy", {K::LShift, K::D}, s, 0},
        {"fire pushes the ship down", {K::Space}, 0, 5.0f},
        {"nothing held", {}, 0, 0},
    };
    GameState& game = StartGame();
    for (const Case& c : cases) {
        // All cases share one game, so the ship is put back before each. The place is far enough
        // from the edges that no move here, 8.1 at most, is cut short by them.
        game.GetPlayer().SetPosition(850.0f, 540.0f);
        input->keys = c.keys;
        Steps(game, 1);
        const sf::Vector2f moved = game.GetPlayer().GetPosition() - sf::Vector2f(850.0f, 540.0f);
        EXPECT_NEAR(moved.x, c.dx, 1e-3f) << c.what;
        EXPECT_NEAR(moved.y, c.dy, 1e-3f) << c.what;
        input->keys.clear();
        Steps(game, 30); // lets the shot timer run up again
    }
}

TEST_F(GameStateTest, ShiftDoublesEveryMoveWhileThereIsEnergyAndCostsOnePerKey)
{
    using K = sf::Keyboard;
    struct Case {
        const char* what;
        int energy;
        std::set<K::Key> keys;
        float dx;
        int energyAfter;
    };
    // Each held direction key costs one unit, but whether the step is boosted is settled once for
    // the whole step. With one unit left, D and Right both move at double speed, 2 * 2 * 4.05 =
    // 16.2, and the energy ends at 0, not at -1.
    const Case cases[] = {
        {"left shift", 100, {K::LShift, K::D}, 8.1f, 99},
        {"right shift", 100, {K::RShift, K::A}, -8.1f, 99},
        {"a letter and its arrow", 100, {K::LShift, K::A, K::Left}, -16.2f, 98},
        {"the last unit still doubles both keys", 1, {K::LShift, K::D, K::Right}, 16.2f, 0},
        {"no energy: normal speed", 0, {K::LShift, K::D}, 4.05f, 0},
        {"energy below 0 in the file: none, normal speed", -3, {K::LShift, K::D}, 4.05f, 0},
        {"no shift: no cost", 100, {K::D}, 4.05f, 100},
    };
    for (const Case& c : cases) {
        // The energy is both the ceiling and the starting amount, so a new file and a new game are
        // needed for each case.
        WriteModifier("4.05\n10\n100\n" + std::to_string(c.energy) + "\n");
        GameState& game = StartGame();
        input->keys = c.keys;
        Steps(game, 1);
        EXPECT_NEAR(game.GetPlayer().GetPosition().x - 850.0f, c.dx, 1e-3f) << c.what;
        EXPECT_EQ(game.GetPlayer().GetEnergy(), c.energyAfter) << c.what;
    }
}

TEST_F(GameStateTest, BoostStopsInTheStepAfterTheEnergyRunsOut)
{
    WriteModifier("4.05\n10\n100\n1\n");
    GameState& game = StartGame();
    input->keys = {sf::Keyboard::LShift, sf::Keyboard::D, sf::Keyboard::Right};
    Steps(game, 1);
    EXPECT_EQ(game.GetPlayer().GetEnergy(), 0);
    const float x = game.GetPlayer().GetPosition().x;
    Steps(game, 1);
    // This 8.1 is two keys at normal speed, 2 * 4.05, and not one boosted key. A boost still
    // running would give 16.2.
    EXPECT_NEAR(game.GetPlayer().GetPosition().x - x, 8.1f, 1e-3f);
}

TEST_F(GameStateTest, HeldFireShootsOnSteps1And21And41WithRecoilEachTime)
{
    struct Case {
        const char* what;
        std::set<sf::Keyboard::Key> keys;
        std::set<sf::Mouse::Button> buttons;
    };
    const Case cases[] = {
        {"space", {sf::Keyboard::Space}, {}},
        {"left mouse button", {}, {sf::Mouse::Left}},
        {"both fire no more often than one", {sf::Keyboard::Space}, {sf::Mouse::Left}},
    };
    for (const Case& c : cases) {
        GameState& game = StartGame();
        input->keys = c.keys;
        input->buttons = c.buttons;
        std::vector<int> recoilSteps;
        // 45 steps are enough to see the third shot on step 41 and too few for a fourth on step
        // 61.
        for (int step = 1; step <= 45; ++step) {
            const float y = game.GetPlayer().GetPosition().y;
            Steps(game, 1);
            // The recoil of 5 stands in for the shot. Exact comparison works because nothing else
            // moves the ship vertically and 540, 545, 550 and 555 are all exact as floats.
            if (game.GetPlayer().GetPosition().y - y == 5.0f)
                recoilSteps.push_back(step);
        }
        EXPECT_EQ(recoilSteps, (std::vector<int>{1, 21, 41})) << c.what;
    }
}

TEST_F(GameStateTest, AShotLeavesFromTheMiddleOfTheShip)
{
    GameState& game = StartGame();
    input->keys = {sf::Keyboard::Space};
    Steps(game, 1);
    ASSERT_EQ(game.GetBullets().size(), 1u);
    // The middle of the ship is at 850 + 60 = 910, and the shot's position lies 5 to the left of
    // it, at 905.
    EXPECT_FLOAT_EQ(game.GetBullets().front()->GetPosition().x, 850.0f + 60.0f - 5.0f);
}

TEST_F(GameStateTest, ShipIsKeptInsideTheLayoutWhateverTheWindowSize)
{
    // The ship is 120 x 60; the layout is 1920 x 1080 on a small window and
    // on a large one alike, since the picture is scaled to the window.
    struct Case {
        sf::Vector2f from;
        sf::Vector2f to;
    };
    // The corner may range from 0,0 to 1920 - 120 = 1800 and 1080 - 60 = 1020. No key is held, so
    // any change of place comes from the limits alone. The case from -5,1100 breaks both limits
    // and has to be corrected on both axes in the same step.
    const Case cases[] = {
        {{850.0f, 540.0f}, {850.0f, 540.0f}},
        {{-10.0f, 100.0f}, {0.0f, 100.0f}},
        {{100.0f, -3.0f}, {100.0f, 0.0f}},
        {{-5.0f, 1100.0f}, {0.0f, 1020.0f}},
        {{1900.0f, 500.0f}, {1800.0f, 500.0f}},
        {{1800.0f, 1020.0f}, {1800.0f, 1020.0f}}, // edges exactly on the border: set again to the same place
    };
    for (const sf::Vector2u window : {sf::Vector2u(800, 600), sf::Vector2u(2560, 1440)}) {
        // The window is made anew at each size before the game starts, so the game sets itself up
        // on that size.
        OpenWindow(window.x, window.y);
        GameState& game = StartGame();
        for (const Case& c : cases) {
            game.GetPlayer().SetPosition(c.from.x, c.from.y);
            Steps(game, 1);
            EXPECT_NEAR(game.GetPlayer().GetPosition().x, c.to.x, 1e-3f) << window.x << "x" << window.y << " from "
                                                                         << c.from.x << "," << c.from.y;
            EXPECT_NEAR(game.GetPlayer().GetPosition().y, c.to.y, 1e-3f) << window.x << "x" << window.y << " from "
                                                                         << c.from.x << "," << c.from.y;
        }
    }
}

TEST_F(GameStateTest, AtTheLargestSpeedABoostedStepWithBothKeysOfADirectionEndsAtTheEdge)
{
    // Four times the speed in one step, either sign: the ship keeps its
    // size, so the window's edge brings all of it back within the step.
    using K = sf::Keyboard;
    struct Case {
        std::set<K::Key> keys;
        float speedSign;
        sf::Vector2f at;
    };
    // A negative speed turns every direction round, so D and Right end at the left edge and S and
    // Down at the top. In the vertical cases the recoil disappears, since the edge decides y; in
    // the horizontal ones 540 + 5 = 545 remains.
    const Case cases[] = {
        // The shot's recoil pushes the ship 5 pixels down.
        {{K::D, K::Right}, 1.0f, {1800.0f, 545.0f}}, {{K::A, K::Left}, 1.0f, {0.0f, 545.0f}},
        {{K::W, K::Up}, 1.0f, {850.0f, 0.0f}},       {{K::S, K::Down}, 1.0f, {850.0f, 1020.0f}},
        {{K::D, K::Right}, -1.0f, {0.0f, 545.0f}},   {{K::S, K::Down}, -1.0f, {850.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        char speed[32];
        // Nine significant digits are enough for a float to come back from text as the same value,
        // so the file holds exactly the limit and not a rounded number just above it.
        std::snprintf(speed, sizeof speed, "%.9g", static_cast<double>(c.speedSign * Vexa::PlayerMod::kMaxSpeed));
        WriteModifier(std::string(speed) + "\n10\n100\n100\n");
        GameState& game = StartGame();
        // The default energy ceiling is 0, so reading 100 here proves that the file was accepted.
        // Had the speed been refused, the checks below would say nothing about the limit.
        ASSERT_EQ(game.GetPlayer().GetMaxEnergy(), 100) << speed << " is taken";
        input->keys = c.keys;
        // Shift doubles the move of both direction keys, giving four times the speed, and Space
        // adds a shot so that the bullets' places can be checked for overflow too.
        input->keys.insert({K::LShift, K::Space});
        Steps(game, 1);
        const sf::Vector2f at = game.GetPlayer().GetPosition();
        EXPECT_EQ(at, c.at) << speed << ": " << at.x << "," << at.y;
        for (const auto& bullet : game.GetBullets()) {
            const sf::FloatRect shot = bullet->GetBounds();
            EXPECT_TRUE(std::isfinite(shot.left) && std::isfinite(shot.top)) << speed;
        }
    }
}

TEST_F(GameStateTest, HeldKeyFliesToTheEdgeAndStopsThereFullyVisible)
{
    GameState& game = StartGame();
    input->keys = {sf::Keyboard::D, sf::Keyboard::S};
    // 300 steps of 4.05 would cover 1215, more than the 950 left to the right and the 480 left
    // below, so the ship has been held at both edges for a while.
    Steps(game, 300);
    const sf::FloatRect bounds = game.GetPlayer().GetBounds();
    EXPECT_NEAR(bounds.left + bounds.width, 1920.0f, 1e-3f);
    EXPECT_NEAR(bounds.top + bounds.height, 1080.0f, 1e-3f);

    input->keys = {sf::Keyboard::Space};
    Steps(game, 1);
    // The height from before is reused because the ship does not change size. Recoil would put the
    // lower edge at 1085 if the limit were applied before the shot and not after it.
    EXPECT_NEAR(game.GetPlayer().GetBounds().top + bounds.height, 1080.0f, 1e-3f) << "recoil clamped in its step";
}

// --- phases and events -----------------------------------------------------------

TEST_F(GameStateTest, ShipWithNoHealthMakesTheFirstStepAGameOverStep)
{
    // With health 0 the game is over on the first step. D is held during it to show that the
    // controls are no longer read.
    WriteModifier("4.05\n10\n0\n0\n");
    GameState& game = StartGame();
    input->keys = {sf::Keyboard::D};
    Steps(game, 1);
    EXPECT_EQ(game.GetPlayer().GetPosition(), sf::Vector2f(850.0f, 540.0f)) << "no control in game over";
    EXPECT_EQ(game.GetPointsText().getString(), "TEST") << "no HUD update in game over";

    game.Draw(0.0f);
    const sf::Image screen = Screen();
    // In play this point would lie on the red health bar, and the next one on the ship.
    EXPECT_EQ(screen.getPixel(100, 30), sf::Color::Black) << "the HUD is wiped";
    EXPECT_EQ(screen.getPixel(910, 570), sf::Color::Black) << "no ship";
    EXPECT_EQ(screen.getPixel(964, 690), kHomeButton);
    // The exact shape of the letters depends on the font, so the test counts pure red pixels in a
    // 400 x 120 area and asks only for clearly more than a few stray ones.
    int red = 0;
    for (unsigned y = 480; y < 600; ++y)
        for (unsigned x = 760; x < 1160; ++x)
            red += screen.getPixel(x, y) == sf::Color::Red ? 1 : 0;
    EXPECT_GT(red, 300) << "the red title in the middle";

    EXPECT_EQ(game.GetLight().GetColor(), sf::Color::Red);
    EXPECT_NEAR(game.GetLight().GetPosition().x, 914.2857f, 1e-3f);
    EXPECT_FLOAT_EQ(game.GetLight().GetPosition().y, 600.0f);
}

TEST_F(GameStateTest, KeysActOnTheirPressOnly)
{
    struct Case {
        const char* what;
        sf::Event event;
        std::size_t stackSize;
        bool capture;
    };
    const Case cases[] = {
        {"P pressed pauses", KeyEvent(sf::Event::KeyPressed, sf::Keyboard::P), 2, false},
        {"P released", KeyEvent(sf::Event::KeyReleased, sf::Keyboard::P), 1, false},
        {"C pressed asks for a capture", KeyEvent(sf::Event::KeyPressed, sf::Keyboard::C), 1, true},
        {"C released", KeyEvent(sf::Event::KeyReleased, sf::Keyboard::C), 1, false},
    };
    // The tests that bring up the pause screen load this texture beforehand, since no menu has run
    // here to do it.
    data->assets.LoadTexture("Background", "Resources/res/Main Menu Background.png", false);
    for (const Case& c : cases) {
        GameState& game = StartGame();
        game.HandleEvent(c.event);
        // The capture is noted while the event is handled, whereas a pause is only queued; so this
        // can be checked before the stack applies its changes and the size only after.
        EXPECT_EQ(game.IsCaptureTaken(), c.capture) << c.what;
        data->stateStack.ApplyPendingChanges();
        EXPECT_EQ(data->stateStack.Size(), c.stackSize) << c.what;
        if (c.stackSize == 2) {
            EXPECT_NE(dynamic_cast<Vexa::PauseState*>(&data->stateStack.ActiveState()), nullptr) << c.what;
        }
        // Empties the stack so that the next case counts from its own game. The reference game is
        // no longer valid after this.
        data->stateStack.Clear();
    }
}

TEST_F(GameStateTest, TwoPressesOfPInOnePollGiveOnePauseScreen)
{
    data->assets.LoadTexture("Background", "Resources/res/Main Menu Background.png", false);
    GameState& game = StartGame();
    // Both presses arrive before the stack applies anything, so the game is still the active
    // screen for the second one and has to know by itself that a pause is already queued.
    game.HandleEvent(KeyEvent(sf::Event::KeyPressed, sf::Keyboard::P));
    game.HandleEvent(KeyEvent(sf::Event::KeyPressed, sf::Keyboard::P));
    data->stateStack.ApplyPendingChanges();
    EXPECT_EQ(data->stateStack.Size(), 2u);
}

TEST_F(GameStateTest, HomeButtonActsOnlyInGameOverAndPOnlyWhilePlaying)
{
    // The button is held at a place that lies on the home button once the game is over. The event
    // sent below is a mere key release, so only the held button could cause a change.
    input->buttons = {sf::Mouse::Left};
    input->mouse = {950, 640};

    GameState& playing = StartGame();
    playing.HandleEvent(KeyEvent(sf::Event::KeyReleased, sf::Keyboard::A));
    data->stateStack.ApplyPendingChanges();
    EXPECT_EQ(&data->stateStack.ActiveState(), &playing) << "the home button is not there while playing";

    WriteModifier("4.05\n10\n0\n0\n");
    data->stateStack.Clear();
    // The reference playing died with the Clear above; from here on only over may be used.
    GameState& over = StartGame();
    Steps(over, 1);
    ASSERT_EQ(data->assets.GetMusic("BackgroundMusic").getStatus(), sf::Music::Playing);
    // The mouse button is let go before P is sent. Held over the home button it would make this
    // event count as a click, and the test could not tell what P does.
    input->buttons.clear();
    over.HandleEvent(KeyEvent(sf::Event::KeyPressed, sf::Keyboard::P));
    data->stateStack.ApplyPendingChanges();
    EXPECT_EQ(&data->stateStack.ActiveState(), &over) << "P does nothing in game over";

    // Any event while the button is held over the home button counts.
    input->buttons = {sf::Mouse::Left};
    over.HandleEvent(KeyEvent(sf::Event::KeyReleased, sf::Keyboard::A));
    EXPECT_EQ(data->assets.GetMusic("BackgroundMusic").getStatus(), sf::Music::Stopped);
    data->stateStack.ApplyPendingChanges();
    // A size of 1 shows that the menu took the place of the game and was not laid on top of it.
    EXPECT_EQ(data->stateStack.Size(), 1u);
    EXPECT_NE(dynamic_cast<Vexa::MainMenuState*>(&data->stateStack.ActiveState()), nullptr);
}

TEST_F(GameStateTest, ShipBuiltAtOrBelowZeroHealthIsAGameOverShipFromTheStart)
{
    // Both values must end as health 0: a negative number in the file is not carried into the
    // game.
    for (const char* health : {"0", "-5"}) {
        SCOPED_TRACE(std::string("health ") + health);
        WriteModifier(std::string("4.05\n0\n") + health + "\n100\n");
        GameState& game = StartGame();
        input->keys = {sf::Keyboard::Space, sf::Keyboard::LShift, sf::Keyboard::D};
        // Three steps with fire, boost and a direction held, so that a control read late would
        // show as well as one read in the first step.
        Steps(game, 3);
        EXPECT_TRUE(game.IsGameOverHandled());
        EXPECT_EQ(game.GetPlayer().GetHealth(), 0);
        EXPECT_TRUE(game.GetBullets().empty()) << "no shots";
        EXPECT_NE(data->assets.GetSound("FIRE_SOUND").getStatus(), sf::Sound::Playing) << "no shot sound";
        EXPECT_EQ(game.GetPlayer().GetPosition(), sf::Vector2f(850.0f, 540.0f)) << "no flying";
        input->keys.clear();

        game.HandleEvent(KeyEvent(sf::Event::KeyPressed, sf::Keyboard::P));
        data->stateStack.ApplyPendingChanges();
        EXPECT_EQ(&data->stateStack.ActiveState(), &game) << "P is ignored";

        input->mouse = {950, 640};
        // The button's colour follows the pointer in the step, so one is run between moving the
        // mouse and reading the colour.
        Steps(game, 1);
        EXPECT_EQ(game.GetHomeButton().getColor(), sf::Color::Green) << "the home button lights up";
        // Held only for this one event and cleared again at once, because the next round of the
        // loop uses the same scripted device.
        input->buttons = {sf::Mouse::Left};
        game.HandleEvent(KeyEvent(sf::Event::KeyReleased, sf::Keyboard::A));
        input->buttons.clear();
        data->stateStack.ApplyPendingChanges();
        EXPECT_NE(dynamic_cast<Vexa::MainMenuState*>(&data->stateStack.ActiveState()), nullptr)
            << "the home button leads to the menu";
        data->stateStack.Clear();
    }
}

TEST_F(GameStateTest, LosingTheFocusPausesAGameInPlayAsPDoes)
{
    sf::Event lostFocus;
    lostFocus.type = sf::Event::LostFocus;
    sf::Event gainedFocus;
    gainedFocus.type = sf::Event::GainedFocus;
    data->assets.LoadTexture("Background", "Resources/res/Main Menu Background.png", false);

    struct Case {
        const char* what;
        const char* modifier;
        sf::Event event;
        bool paused;
    };
    const Case cases[] = {
        {"focus lost while playing", "4.05\n10\n100\n0\n", lostFocus, true},
        {"focus lost in game over", "4.05\n10\n0\n0\n", lostFocus, false},
        {"focus gained while playing", "4.05\n10\n100\n0\n", gainedFocus, false},
    };
    for (const Case& c : cases) {
        WriteModifier(c.modifier);
        GameState& game = StartGame();
        // One step first, so that a ship with no health has entered game over before the event
        // arrives.
        Steps(game, 1);
        game.HandleEvent(c.event);
        data->stateStack.ApplyPendingChanges();
        EXPECT_EQ(dynamic_cast<Vexa::PauseState*>(&data->stateStack.ActiveState()) != nullptr, c.paused) << c.what;
        data->stateStack.Clear();
    }
}

TEST_F(GameStateTest, NothingHeldCountsWhileAnotherProgramHasTheFocus)
{
    // The keyboard and mouse are the whole desktop's: D, Shift, Space and the
    // button held in another program must not fly or fire the ship.
    WriteModifier("4.05\n10\n100\n100\n");
    GameState& game = StartGame();
    input->keys = {sf::Keyboard::D, sf::Keyboard::LShift, sf::Keyboard::Space};
    input->buttons = {sf::Mouse::Left};
    input->focused = false;
    // Pending changes are not applied in this test, so a pause the game asks for meanwhile does
    // not take effect. The steps keep reaching the game and show that it ignores what is held. 30
    // steps would be enough for two shots.
    Steps(game, 30);
    EXPECT_EQ(game.GetPlayer().GetPosition(), sf::Vector2f(850.0f, 540.0f));
    EXPECT_TRUE(game.GetBullets().empty());
    EXPECT_EQ(game.GetPlayer().GetEnergy(), 100);

    input->focused = true;
    Steps(game, 1);
    EXPECT_FLOAT_EQ(game.GetPlayer().GetPosition().x, 850.0f + 2.0f * 4.05f) << "boosted move once it is back";
    EXPECT_EQ(game.GetBullets().size(), 1u);
}

TEST_F(GameStateTest, AGameStartedOrResumedWithoutTheKeyboardPausesAtOnce)
{
    // No focus event will come to say it: the game asks its input each step.
    data->assets.LoadTexture("Background", "Resources/res/Main Menu Background.png", false);
    struct Case {
        const char* what;
        const char* modifier;
        bool paused;
    };
    const Case cases[] = {
        {"a ship in play", "4.05\n10\n100\n0\n", true},
        {"game over: nothing to pause", "4.05\n10\n0\n0\n", false},
    };
    for (const Case& c : cases) {
        WriteModifier(c.modifier);
        // Set before the game starts, so there is no moment with focus and no event about losing
        // it. D stays held to show that the step which asks for the pause does not move the ship
        // either.
        input->focused = false;
        input->keys = {sf::Keyboard::D};
        GameState& game = StartGame();
        Steps(game, 1);
        EXPECT_EQ(game.GetPlayer().GetPosition(), sf::Vector2f(850.0f, 540.0f)) << c.what;
        data->stateStack.ApplyPendingChanges();
        EXPECT_EQ(dynamic_cast<Vexa::PauseState*>(&data->stateStack.ActiveState()) != nullptr, c.paused) << c.what;
        data->stateStack.Clear();
    }
}

TEST_F(GameStateTest, ATapOfSpaceBetweenTwoStepsFiresFromTheWindowsOwnEvents)
{
    // The window's own input state, fed as the window hands out its events:
    // the press and the release both came in before the step read them.
    data->input.SetDevice(std::make_unique<Vexa::WindowInputDevice>(data->window.GetInputState()));
    GameState& game = StartGame();
    sf::Event event{};
    // Focus is given first because keys count only while the window has it.
    event.type = sf::Event::GainedFocus;
    ASSERT_FALSE(data->window.FilterEvent(event));
    event = KeyEvent(sf::Event::KeyPressed, sf::Keyboard::Space);
    ASSERT_FALSE(data->window.FilterEvent(event));
    event = KeyEvent(sf::Event::KeyReleased, sf::Keyboard::Space);
    ASSERT_FALSE(data->window.FilterEvent(event));
    Steps(game, 1);
    EXPECT_EQ(game.GetBullets().size(), 1u);

    // Held, Space would fire again on the 21st step; the first shot is still
    // on screen then.
    data->window.GetInputState().EndStep();
    // With the first step this makes 26, past the 21st, on which a key still held would fire its
    // second shot.
    Steps(game, 25);
    EXPECT_EQ(game.GetBullets().size(), 1u) << "one tap, one shot";
}

TEST_F(GameStateTest, APadFliesFiresAndBoostsTheShipAsTheKeysDo)
{
    // Speed 4.05, a shot every 20 steps, energy 100: one step with what is held.
    using Vexa::PadButton;
    struct Case {
        const char* what;
        std::set<PadButton> pads;
        std::set<sf::Keyboard::Key> keys;
        sf::Vector2f moved;
        std::size_t shots;
        std::int32_t energy;
    };
    const float v = 4.05f;
    // One row mixes devices: the D-pad and D each count as a key, so the ship moves 2 * 4.05 = 8.1
    // and uses no energy. A boosted D-pad covers the same distance but costs one unit, which is
    // why the energy is compared as well.
    const Case cases[] = {
        {"D-pad right as D", {PadButton::DpadRight}, {}, {v, 0.0f}, 0, 100},
        {"D-pad up and left", {PadButton::DpadUp, PadButton::DpadLeft}, {}, {-v, -v}, 0, 100},
        {"D-pad right with D: two keys' worth", {PadButton::DpadRight}, {sf::Keyboard::D}, {2.0f * v, 0.0f}, 0, 100},
        {"left shoulder boosts", {PadButton::DpadDown, PadButton::LeftShoulder}, {}, {0.0f, 2.0f * v}, 0, 99},
        {"left trigger boosts", {PadButton::DpadDown, PadButton::LeftTrigger}, {}, {0.0f, 2.0f * v}, 0, 99},
        {"A fires, with its recoil", {PadButton::South}, {}, {0.0f, 5.0f}, 1, 100},
        {"right trigger fires", {PadButton::RightTrigger}, {}, {0.0f, 5.0f}, 1, 100},
        {"B, X, Y do nothing", {PadButton::East, PadButton::West, PadButton::North}, {}, {0.0f, 0.0f}, 0, 100},
    };
    for (const Case& c : cases) {
        WriteModifier("4.05\n10\n100\n100\n");
        GameState& game = StartGame();
        input->pads = c.pads;
        input->keys = c.keys;
        Steps(game, 1);
        const sf::Vector2f at = game.GetPlayer().GetPosition();
        EXPECT_NEAR(at.x - 850.0f, c.moved.x, 1e-3f) << c.what;
        EXPECT_NEAR(at.y - 540.0f, c.moved.y, 1e-3f) << c.what;
        EXPECT_EQ(game.GetBullets().size(), c.shots) << c.what;
        EXPECT_EQ(game.GetPlayer().GetEnergy(), c.energy) << c.what;
        input->pads.clear();
        input->keys.clear();
        data->stateStack.Clear();
    }
}

TEST_F(GameStateTest, APadsStartPausesItsBackCapturesAndItsUnpluggingPauses)
{
    data->assets.LoadTexture("Background", "Resources/res/Main Menu Background.png", false);
    sf::Event unplugged{};
    unplugged.type = sf::Event::JoystickDisconnected;
    unplugged.joystickConnect.joystickId = 0;
    struct Case {
        const char* what;
        sf::Event event;
        bool paused;
        bool capture;
    };
    // The last row is the counterexample: a pad button with no meaning as an event in play neither
    // pauses nor captures.
    const Case cases[] = {
        {"Start", PadPress(Vexa::PadButton::Start), true, false},
        {"Back", PadPress(Vexa::PadButton::Back), false, true},
        {"the pad taken out", unplugged, true, false},
        {"A", PadPress(Vexa::PadButton::South), false, false},
    };
    for (const Case& c : cases) {
        WriteModifier("4.05\n10\n100\n0\n");
        GameState& game = StartGame();
        Steps(game, 1);
        game.HandleEvent(c.event);
        EXPECT_EQ(game.IsCaptureTaken(), c.capture) << c.what;
        data->stateStack.ApplyPendingChanges();
        EXPECT_EQ(dynamic_cast<Vexa::PauseState*>(&data->stateStack.ActiveState()) != nullptr, c.paused) << c.what;
        data->stateStack.Clear();
    }
}

TEST_F(GameStateTest, AfterGameOverAPadLightsTheHomeButtonAndATakesIt)
{
    WriteModifier("4.05\n10\n0\n0\n");
    GameState& game = StartGame();
    Steps(game, 1);
    game.HandleEvent(PadPress(Vexa::PadButton::South));
    data->stateStack.ApplyPendingChanges();
    ASSERT_EQ(&data->stateStack.ActiveState(), &game) << "A with nothing lit does nothing";

    // With a pad there is no pointer to rest on the button, so a direction has to light it first.
    // Only then does the same press of A that did nothing above lead to the menu.
    game.HandleEvent(PadPress(Vexa::PadButton::DpadDown));
    Steps(game, 1);
    EXPECT_EQ(game.GetHomeButton().getColor(), sf::Color::Green);
    game.HandleEvent(PadPress(Vexa::PadButton::South));
    data->stateStack.ApplyPendingChanges();
    EXPECT_NE(dynamic_cast<Vexa::MainMenuState*>(&data->stateStack.ActiveState()), nullptr);
}

TEST_F(GameStateTest, CloseRequestStopsTheMusicAndClosesTheWindowInEitherPhase)
{
    for (const char* modifier : {"4.05\n10\n100\n0\n", "4.05\n10\n0\n0\n"}) {
        WriteModifier(modifier);
        // Handling the close event shuts the window, so the second round needs a new one.
        OpenWindow(1920, 1080);
        GameState& game = StartGame();
        Steps(game, 1);
        // Checked beforehand in both phases, as the later check for stopped music would also pass
        // if it had never played.
        ASSERT_EQ(data->assets.GetMusic("BackgroundMusic").getStatus(), sf::Music::Playing);
        game.HandleEvent(ClosedEvent());
        EXPECT_EQ(data->assets.GetMusic("BackgroundMusic").getStatus(), sf::Music::Stopped);
        EXPECT_FALSE(data->window.isOpen());
    }
}

TEST_F(GameStateTest, MusicStartsOnceOnTheFirstStepAndLoops)
{
    GameState& game = StartGame();
    sf::Music& music = data->assets.GetMusic("BackgroundMusic");
    EXPECT_TRUE(music.getLoop());
    EXPECT_EQ(music.getStatus(), sf::Music::Stopped) << "nothing plays before the first step";

    Steps(game, 1);
    EXPECT_EQ(music.getStatus(), sf::Music::Playing);
    // Stopped from outside on purpose: if the game started the music on every step it found it
    // silent, the next five would bring it back.
    music.stop();
    Steps(game, 5);
    EXPECT_EQ(music.getStatus(), sf::Music::Stopped) << "the screen starts the music only once";
}

// --- the pointer and the player's controls -----------------------------------

TEST_F(GameStateTest, ThePointerHidesWhileKeysOrAPadFlyAndShowsWhenTheMouseMoves)
{
    data->assets.LoadTexture("Background", "Resources/res/Main Menu Background.png", false);
    sf::Event moved{};
    moved.type = sf::Event::MouseMoved;
    moved.mouseMove = {300, 300};
    GameState& game = StartGame();
    EXPECT_TRUE(data->window.IsPointerVisible()) << "until the ship is flown";

    struct Case {
        const char* what;
        sf::Event event;
        bool visible;
    };
    // The rows are one sequence on the same game and each starts from what the last one left, so
    // their order matters. The last row leaves the pointer hidden, which the pause check below
    // needs.
    const Case cases[] = {
        {"a key pressed", KeyEvent(sf::Event::KeyPressed, sf::Keyboard::D), false},
        {"a key let go", KeyEvent(sf::Event::KeyReleased, sf::Keyboard::D), false},
        {"the mouse moved", moved, true},
        {"a pad's D-pad", PadPress(Vexa::PadButton::DpadUp), false},
        {"the mouse again", moved, true},
        {"a key again", KeyEvent(sf::Event::KeyPressed, sf::Keyboard::Space), false},
    };
    for (const Case& c : cases) {
        game.HandleEvent(c.event);
        EXPECT_EQ(data->window.IsPointerVisible(), c.visible) << c.what;
    }

    // The pause screen is worked with the pointer, whatever hid it.
    game.HandleEvent(KeyEvent(sf::Event::KeyPressed, sf::Keyboard::P));
    data->stateStack.ApplyPendingChanges();
    ASSERT_EQ(data->stateStack.Size(), 2u);
    EXPECT_TRUE(data->window.IsPointerVisible()) << "shown on the pause screen";
    data->stateStack.PopState();
    data->stateStack.ApplyPendingChanges();

    // So is the game-over display, and whatever screen follows the game.
    game.HandleEvent(KeyEvent(sf::Event::KeyPressed, sf::Keyboard::W));
    ASSERT_FALSE(data->window.IsPointerVisible());
    // Takes away exactly the health that is left, whatever the default is, so the next step turns
    // to game over.
    game.GetPlayer().LoseHealth(game.GetPlayer().GetHealth());
    Steps(game, 1);
    EXPECT_TRUE(data->window.IsPointerVisible()) << "shown at game over";
    game.HandleEvent(KeyEvent(sf::Event::KeyPressed, sf::Keyboard::W));
    EXPECT_TRUE(data->window.IsPointerVisible()) << "a key at game over leaves it";

    // A new game in play is needed because the old one is over and no longer hides the pointer. It
    // is then removed with the pointer hidden and no pause in between, so only its removal can
    // bring the pointer back.
    GameState& next = StartGame();
    next.HandleEvent(KeyEvent(sf::Event::KeyPressed, sf::Keyboard::W));
    data->stateStack.Clear();
    EXPECT_TRUE(data->window.IsPointerVisible()) << "shown once the game is gone";
}

TEST_F(GameStateTest, ThePlayersOwnKeysPauseCaptureAndFly)
{
    data->assets.LoadTexture("Background", "Resources/res/Main Menu Background.png", false);
    Vexa::Controls controls;
    controls.Give(Vexa::Action::Pause, {Vexa::Binding::OfKey(sf::Keyboard::Escape)});
    controls.Give(Vexa::Action::Capture, {Vexa::Binding::OfKey(sf::Keyboard::F12)});
    // Bound by the character typed and not by a key code, unlike the two above; holding the L key
    // further down has to match it.
    controls.Give(Vexa::Action::Right, {Vexa::Binding::Typing(U'l')});
    // The bindings are given to the scripted device before the game starts, so the game has them
    // from its first event.
    input->SetControls(controls);

    GameState& game = StartGame();
    game.HandleEvent(KeyEvent(sf::Event::KeyPressed, sf::Keyboard::C));
    game.HandleEvent(KeyEvent(sf::Event::KeyPressed, sf::Keyboard::P));
    data->stateStack.ApplyPendingChanges();
    EXPECT_FALSE(game.IsCaptureTaken()) << "C is no longer the capture key";
    EXPECT_EQ(data->stateStack.Size(), 1u) << "P is no longer the pause key";

    input->keys = {sf::Keyboard::D};
    Steps(game, 1);
    EXPECT_EQ(game.GetPlayer().GetPosition().x, 850.0f) << "D no longer flies right";
    input->keys = {sf::Keyboard::L};
    Steps(game, 1);
    // Only the direction is checked, as how far a step goes is covered by other tests; D being
    // ignored just before proves that the new binding replaced the old one.
    EXPECT_GT(game.GetPlayer().GetPosition().x, 850.0f) << "L does";
    input->keys.clear();

    game.HandleEvent(KeyEvent(sf::Event::KeyPressed, sf::Keyboard::F12));
    EXPECT_TRUE(game.IsCaptureTaken());
    game.HandleEvent(KeyEvent(sf::Event::KeyPressed, sf::Keyboard::Escape));
    data->stateStack.ApplyPendingChanges();
    EXPECT_EQ(data->stateStack.Size(), 2u) << "Escape pauses";
}

} // namespace
