/*
 * Plays the game one fixed step at a time and checks its rules for rocks, bullets, contact,
 * scoring, game over, screen captures and pausing. A test writes its settings, chooses a seed by
 * replaying the game's rand() draws, starts a game with it and counts steps, so positions can be
 * worked out beforehand and often compared exactly. Settings must be written before the game is
 * built, and the seed is set after that. Keys and mouse come from a scripted device, files from a
 * temporary folder, and log lines go into a string. Tests that stay in the game update it
 * directly, while the pause tests go through the state stack because the active screen changes.
 */
#include "PackedBytes.hpp"
#include "ScriptedInput.hpp"
#include "TempDir.hpp"

#include "core/GameData.hpp"
#include "game/GameState.hpp"
#include "screens/MainMenuState.hpp"
#include "screens/PauseState.hpp"

#include <SFML/Audio/Music.hpp>
#include <SFML/Audio/OutputSoundFile.hpp>
#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <sstream>
#include <vector>

using Vexa::GameData;
using Vexa::GameState;

namespace {

// The tests count in steps of this length: in one step a ten-cornered rock falls 5 pixels and a
// bullet rises 14.
constexpr float kStep = 1.0f / 120.0f;
// The backdrop has only blue and the button only red and green, so a single pixel of a capture
// tells which of them was drawn there.
const sf::Color kBackdrop(0, 0, 90);
const sf::Color kHomeButton(200, 200, 0);

sf::Event OfType(sf::Event::EventType type)
{
    // Only the type is filled in. The rest of the union stays unset, so a handler given this event
    // has to take its details from the scripted device.
    sf::Event event;
    event.type = type;
    return event;
}

sf::Event KeyPress(sf::Keyboard::Key key)
{
    // sf::Event is a union, so the type has to name the member that is filled. The four flags say
    // that no modifier key is held.
    sf::Event event;
    event.type = sf::Event::KeyPressed;
    event.key = {key, false, false, false, false};
    return event;
}

// Where the game's rand() draws put a rock: x first, then the corner count,
// then three colour draws.
struct RockDraw {
    float x;
    int sides;
};

std::vector<RockDraw> PredictRocks(unsigned seed, int count)
{
    // Replays the draws on the same generator the game uses, so the forecast fits whatever rand()
    // the platform has. It holds only while the game makes exactly five draws per rock in this
    // order and nothing else draws in between. The generator is left moved on, which is why
    // StartGame seeds it again.
    std::srand(seed);
    std::vector<RockDraw> rocks;
    for (int i = 0; i < count; ++i) {
        // A draw of 2500 gives 2500 % 1920 + 10 = 590, so x runs from 10 to 1929. For the corners,
        // a draw of 13 gives 13 % 8 + 3 = 8, within 3 to 10.
        const float x = static_cast<float>(static_cast<unsigned>(std::rand()) % 1920u) + 10.0f;
        const int sides = std::rand() % 8 + 3;
        // The three colour draws are thrown away, but they must be made, or the next rock's x
        // would be read from the wrong place in the sequence.
        std::rand();
        std::rand();
        std::rand();
        rocks.push_back({x, sides});
    }
    return rocks;
}

// The first seed whose first rocks (in a 1920-pixel window) pass `wanted`.
unsigned FindSeed(int rockCount, const std::function<bool(const std::vector<RockDraw>&)>& wanted)
{
    // There is no upper limit, so `wanted` must be a condition that some seed can meet; otherwise
    // the test never ends. Keep conditions on several rocks loose enough to be met soon.
    for (unsigned seed = 1;; ++seed)
        if (wanted(PredictRocks(seed, rockCount)))
            return seed;
}

bool Contains(const std::vector<std::unique_ptr<Enemy>>& enemies, const Enemy* rock)
{
    // Only addresses are compared and `rock` is never dereferenced, so the question can also be
    // asked about a rock the game has already removed.
    return std::any_of(enemies.begin(), enemies.end(), [rock](const auto& e) { return e.get() == rock; });
}

bool Contains(const std::vector<std::unique_ptr<Bullet>>& bullets, const Bullet* bullet)
{
    return std::any_of(bullets.begin(), bullets.end(), [bullet](const auto& b) { return b.get() == bullet; });
}

float Bottom(const sf::FloatRect& bounds)
{
    // y grows downwards, so the lower edge is the larger value.
    return bounds.top + bounds.height;
}

// The game's rules step by step on a real 1920 x 1080 window (the game reads
// its size), with rand() seeded by each test and the keys scripted. The
// pictures are flat ones of known sizes: a 200 x 100 ship (120 x 60 on screen),
// a 100 x 200 bullet (10 x 20 on screen) and a 100 x 100 home button.
class GameRulesTest : public ::testing::Test {
protected:
    // The order matters. current_path() has to be read before WorkingDirectory changes it, and the
    // files must be in place before StartGame builds a game that reads them.
    void SetUp() override
    {
        dir.LinkResources(std::filesystem::current_path() / "Resources");
        Replace("Resources/res/Game Background.dat", PackedImage(400, 400, kBackdrop));
        Replace("Resources/res/Ship.dat", PackedImage(200, 100, sf::Color::Cyan));
        Replace("Resources/res/Bullet.dat", PackedImage(100, 200, sf::Color::Yellow));
        Replace("Resources/res/Home Button.dat", PackedImage(100, 100, kHomeButton));
        WriteModifier("4.05\n10\n100\n100\n");
        cwd = std::make_unique<WorkingDirectory>(dir.path);

        auto device = std::make_unique<ScriptedInput>();
        // The raw pointer is taken before the move, because the device belongs to data->input
        // afterwards and the tests still need to script it.
        input = device.get();
        data->input.SetDevice(std::move(device));
        data->window.create(sf::VideoMode(1920, 1080), "rules test", sf::Style::Titlebar | sf::Style::Close);
        OpenMusic();

        // spdlog does not accept a second logger under a registered name, so the present one is
        // kept aside and dropped first. TearDown puts it back for later tests in the same process.
        previousLogger = spdlog::get("VexaLogger");
        spdlog::drop("VexaLogger");
        auto sink = std::make_shared<spdlog::sinks::ostream_sink_mt>(logged);
        // A line becomes its level followed by the message, such as "warning ...", which is the
        // beginning the failed-capture test looks for.
        sink->set_pattern("%l %v");
        spdlog::register_logger(std::make_shared<spdlog::logger>("VexaLogger", sink));
    }
    void TearDown() override
    {
        // The captures' last warnings go into `logged`, before it goes.
        data->capture.Finish();
        // The states go while the data they share and the test logger are still there.
        data->stateStack.Clear();
        // The sink writes to `logged` by reference, so the logger has to leave the registry before
        // the fixture's members are destroyed.
        spdlog::drop("VexaLogger");
        if (previousLogger)
            spdlog::register_logger(previousLogger);
    }

    // Removes the old entry before writing. If that entry is a link, writing straight to it would
    // change the file it points to, outside the temporary folder.
    void Replace(const std::string& file, const std::string& bytes)
    {
        dir.Remove(file);
        dir.Write(file, bytes);
    }
    // The third line is the starting health and the fourth the energy ceiling; a 0 in the second
    // allows a shot in every step with the fire key held. A game takes these values when it is
    // built, so a change counts from the next StartGame.
    void WriteModifier(const std::string& text) { Replace("Resources/Data/playerData.vexamod", text); }

    // A short quiet tune in place of the one the menu would have opened.
    void OpenMusic()
    {
        // A failed ASSERT leaves only this function, not SetUp. GoogleTest then records a fatal
        // failure and does not run the test body.
        const std::string file = dir.Path("music.wav");
        {
            // The inner block closes the sound file at its end, so the WAV is complete before the
            // assets open it.
            sf::OutputSoundFile out;
            ASSERT_TRUE(out.openFromFile(file, 44100, 1));
            // At 44100 samples a second, 4410 samples last a tenth of a second. The value 100, of
            // a possible 32767, keeps it nearly silent.
            const std::vector<sf::Int16> samples(4410, 100);
            out.write(samples.data(), samples.size());
        }
        data->assets.OpenMusic("BackgroundMusic", file);
    }

    // Drops the previous game and makes a new one the active state. The stack owns it, so
    // references from an earlier call, and pointers to its rocks and bullets, are dead once this
    // runs again.
    GameState& StartGame(unsigned seed)
    {
        data->stateStack.Clear();
        data->stateStack.PushState(std::make_unique<GameState>(data), true);
        // A pushed state becomes active only here; without this call ActiveState would not yet
        // give the new game.
        data->stateStack.ApplyPendingChanges();
        // Seeding comes after the game is built, so draws made during construction could not shift
        // the sequence PredictRocks foretells.
        std::srand(seed);
        return dynamic_cast<GameState&>(data->stateStack.ActiveState());
    }

    // Steps as the main loop runs them: whatever screen is on top gets them.
    void LoopSteps(int count)
    {
        for (int i = 0; i < count; ++i) {
            // Applied before each update, so a screen change asked for in one step, or by an event
            // before the loop, decides who gets the next one. The active state is looked up again
            // each time for the same reason.
            data->stateStack.ApplyPendingChanges();
            data->stateStack.ActiveState().Update(kStep);
        }
    }

    // A left click in the middle of a sprite, as one button-press event.
    void ClickOn(Vexa::PauseState& pause, const sf::Sprite& button)
    {
        const sf::FloatRect bounds = button.getGlobalBounds();
        // The event carries no position, so pointer and button are set on the scripted device
        // before the event is handed over.
        input->mouse = {static_cast<int>(bounds.left + bounds.width / 2.0f),
                        static_cast<int>(bounds.top + bounds.height / 2.0f)};
        input->buttons = {sf::Mouse::Left};
        pause.HandleEvent(OfType(sf::Event::MouseButtonPressed));
        // Released at once, so that later updates do not see the button still held.
        input->buttons.clear();
    }

    // Updates the game directly and leaves the state stack alone. Screen changes that the game
    // asks for stay pending, so use LoopSteps when they matter.
    static void Steps(GameState& game, int count)
    {
        for (int i = 0; i < count; ++i)
            game.Update(kStep);
    }

    // One step with the fire key held, and released again.
    void FireStep(GameState& game)
    {
        // The shot leaves and also moves within this one step: fired from y = 1020, its top is
        // already at 1006 afterwards.
        input->keys.insert(sf::Keyboard::Space);
        Steps(game, 1);
        input->keys.erase(sf::Keyboard::Space);
    }

    // Puts the ship where its bullets leave right through the middle of a
    // rock that started at x (radius 5 x sides), with its top at y.
    static void ShipUnder(GameState& game, const RockDraw& rock, float y)
    {
        // For x = 500 and 7 corners the centre is 535, so the 120-pixel-wide ship goes to 475 and
        // spans 475 to 595, with its middle on the rock's.
        const float rockCentre = rock.x + 5.0f * static_cast<float>(rock.sides);
        game.GetPlayer().SetPosition(rockCentre - 60.0f, y);
    }

    // Puts the ship across the window from a rock that started at x, so the
    // rock falls past it.
    static void ShipAwayFrom(GameState& game, const RockDraw& rock, float y = 540.0f)
    {
        // A rock is at most 100 pixels wide. One left of 900 ends before 1000, clear of a ship at
        // 1700; one from 900 on is clear of a ship that spans 100 to 220.
        game.GetPlayer().SetPosition(rock.x < 900.0f ? 1700.0f : 100.0f, y);
    }

    sf::Image Screen()
    {
        sf::Texture shot;
        shot.create(1920, 1080);
        shot.update(data->window);
        return shot.copyToImage();
    }

    // Once the captures asked for are written.
    bool CaptureExists(const std::string& name)
    {
        data->capture.Finish();
        return std::filesystem::exists(dir.path / "Resources/Capture" / name);
    }

    // Members are destroyed in reverse order, so `cwd` goes before the folder it works in.
    TempDir dir;
    std::unique_ptr<WorkingDirectory> cwd;
    std::shared_ptr<GameData> data = std::make_shared<GameData>();
    // Owned by data->input and valid as long as `data` keeps that device.
    ScriptedInput* input = nullptr;
    std::ostringstream logged;
    std::shared_ptr<spdlog::logger> previousLogger;
};

// Both ends count. The tests use it to keep the ship inside the window after ShipUnder: x = 60
// with 10 corners puts its left edge at 50, and x = 1800 puts its right edge at 1910. Nearer the
// sides the window clamp could move the ship off the rock's middle.
bool XBetween(const RockDraw& rock, float low, float high)
{
    return rock.x >= low && rock.x <= high;
}

// --- rocks ------------------------------------------------------------------------

TEST_F(GameRulesTest, FirstRockFallsInTheFirstStepAndTheNextExactly100StepsLater)
{
    const unsigned seed = 7;
    const std::vector<RockDraw> expected = PredictRocks(seed, 2);
    GameState& game = StartGame(seed);

    // The rock is made and moved in the same step, so it is first seen at -100 plus its speed and
    // never at -100 itself.
    Steps(game, 1);
    ASSERT_EQ(game.GetEnemies().size(), 1u);
    const Enemy& first = *game.GetEnemies().front();
    EXPECT_EQ(first.GetSides(), expected[0].sides);
    EXPECT_EQ(first.GetShape().getPosition(), sf::Vector2f(expected[0].x, -100.0f + first.GetSpeed()));

    // 1 + 99 steps make 100; the single step after that is the 101st, exactly 100 after the first
    // rock.
    Steps(game, 99);
    EXPECT_EQ(game.GetEnemies().size(), 1u) << "nothing new in step 100";
    Steps(game, 1);
    ASSERT_EQ(game.GetEnemies().size(), 2u) << "the second rock comes in step 101";
    const Enemy& second = *game.GetEnemies().back();
    EXPECT_EQ(second.GetSides(), expected[1].sides);
    EXPECT_EQ(second.GetShape().getPosition(), sf::Vector2f(expected[1].x, -100.0f + second.GetSpeed()));
}

TEST_F(GameRulesTest, OnAnyWindowRocksUseTheWholeLayoutAndTheTitleIsCentredInIt)
{
    // The picture is scaled to the window; the rules stay in the 1920 x 1080
    // layout: a rock may start beyond x = 800 of an 800 x 600 window, one at
    // y = 700 is still in play, and "Game Over!" is centred in the layout.
    data->window.create(sf::VideoMode(800, 600), "rules test", sf::Style::Titlebar | sf::Style::Close);
    const unsigned seed = FindSeed(1, [](const std::vector<RockDraw>& rocks) { return rocks[0].x > 1000.0f; });
    const RockDraw expected = PredictRocks(seed, 1)[0];
    GameState& game = StartGame(seed);
    Steps(game, 1);
    ASSERT_EQ(game.GetEnemies().size(), 1u);
    EXPECT_EQ(game.GetEnemies().front()->GetShape().getPosition().x, expected.x);
    // Below the 600-pixel window but above the layout's 1080. The next rock of the game's own is
    // not due until step 101, so the count of 2 means that this one survived.
    game.AddEnemy(300.0f, 700.0f);
    Steps(game, 1);
    EXPECT_EQ(game.GetEnemies().size(), 2u) << "the rock at y = 700 lies inside the layout";

    // With no health the game is over from the start. The values are read by the StartGame below,
    // which also ends the life of `game`.
    WriteModifier("4.05\n10\n0\n0\n");
    GameState& over = StartGame(seed);
    const sf::Text& title = over.GetGameOverText();
    const sf::FloatRect bounds = title.getLocalBounds();
    EXPECT_FLOAT_EQ(title.getPosition().x, 960.0f - bounds.width / 2.0f);
    EXPECT_FLOAT_EQ(title.getPosition().y, 540.0f - bounds.height / 2.0f);
}

TEST_F(GameRulesTest, RockLeavesInTheStepItsTopPassesTheWindowHeight)
{
    WriteModifier("4.05\n10\n1000000\n100\n"); // other rocks may touch the ship on the way
    struct Case {
        int sides;
        int lastStep; // the step that removes it, its creation step counted
    };
    // After step n the top is at -100 + speed x n. With 3 corners the speed is 1, so step 1180
    // gives exactly 1080 and step 1181 removes the rock. With 10 corners it is 5, so step 236
    // gives 1080 and step 237 removes it.
    for (const Case c : {Case{3, 1181}, Case{10, 237}}) {
        const unsigned seed = FindSeed(1, [&c](const auto& rocks) { return rocks[0].sides == c.sides; });
        const RockDraw rock = PredictRocks(seed, 1)[0];
        GameState& game = StartGame(seed);
        ShipAwayFrom(game, rock);

        Steps(game, 1);
        const Enemy* first = game.GetEnemies().front().get();
        // One step has been made and one is still to come, so lastStep - 2 stops just before the
        // removal.
        Steps(game, c.lastStep - 2);
        ASSERT_TRUE(Contains(game.GetEnemies(), first)) << c.sides << " corners, seed " << seed;
        EXPECT_EQ(first->GetBounds().top, 1080.0f) << "a top exactly at the window height stays";

        const std::int32_t health = game.GetPlayer().GetHealth();
        Steps(game, 1);
        EXPECT_FALSE(Contains(game.GetEnemies(), first)) << c.sides << " corners, seed " << seed;
        EXPECT_EQ(game.GetPoints(), 0) << "lost without a score";
        EXPECT_EQ(game.GetPlayer().GetHealth(), health) << "lost without harm";
    }
}

TEST_F(GameRulesTest, RockTouchingTheShipCostsItsDamageAndScoresNothing)
{
    const unsigned seed =
        FindSeed(1, [](const auto& rocks) { return rocks[0].sides == 7 && XBetween(rocks[0], 30.0f, 1800.0f); });
    const RockDraw rock = PredictRocks(seed, 1)[0];
    GameState& game = StartGame(seed);
    ShipUnder(game, rock, 300.0f);

    Steps(game, 1);
    const Enemy* first = game.GetEnemies().front().get();
    // Up to the last step before the rock's bottom passes the ship's top at 300.
    while (Bottom(first->GetBounds()) + first->GetSpeed() <= 300.0f)
        Steps(game, 1);
    ASSERT_TRUE(Contains(game.GetEnemies(), first));
    EXPECT_EQ(game.GetPlayer().GetHealth(), 100);

    Steps(game, 1);
    EXPECT_FALSE(Contains(game.GetEnemies(), first));
    // Damage equals the number of corners: 100 - 7 = 93.
    EXPECT_EQ(game.GetPlayer().GetHealth(), 93);
    EXPECT_EQ(game.GetPoints(), 0);
}

TEST_F(GameRulesTest, ContactWithTheShipComesBeforeTheBulletHitsOfTheStep)
{
    const unsigned seed =
        FindSeed(1, [](const auto& rocks) { return rocks[0].sides == 10 && XBetween(rocks[0], 60.0f, 1800.0f); });
    const RockDraw rock = PredictRocks(seed, 1)[0];
    GameState& game = StartGame(seed);
    // At the bottom the window clamp undoes the recoil: the ship stays at 1020.
    ShipUnder(game, rock, 1020.0f);

    // A ten-cornered rock is 100 high and falls 5 a step, so after 204 steps its bottom is at 204
    // x 5 = 1020, level with the ship's top. Touching edges are not yet contact.
    Steps(game, 204);
    const Enemy* first = game.GetEnemies().front().get();
    ASSERT_EQ(Bottom(first->GetBounds()), 1020.0f);

    // The shot leaves from 1020 and rises to 1006..1026, inside the rock's 925..1025.
    FireStep(game);
    EXPECT_FALSE(Contains(game.GetEnemies(), first));
    EXPECT_EQ(game.GetPlayer().GetHealth(), 90);
    EXPECT_EQ(game.GetPoints(), 0) << "the contact took the rock before the bullet could";
    ASSERT_EQ(game.GetBullets().size(), 1u) << "the bullet flies on";
    EXPECT_EQ(game.GetBullets().front()->GetBounds().top, 1006.0f);
}

TEST_F(GameRulesTest, OldestOfTwoOverlappingBulletsIsUsedUpAndEdgesTouchingIsNoHit)
{
    WriteModifier("4.05\n0\n100\n100\n"); // a shot every step
    const unsigned seed =
        FindSeed(1, [](const auto& rocks) { return rocks[0].sides == 10 && XBetween(rocks[0], 60.0f, 1800.0f); });
    const RockDraw rock = PredictRocks(seed, 1)[0];
    GameState& game = StartGame(seed);

    // Two bullets from y = 760, one step apart. The rock's bottom is 5k after
    // step k and the older bullet's top 760 - 14k: they meet exactly at k = 40.
    ShipUnder(game, rock, 760.0f);
    FireStep(game);
    // The shot pushes the ship back, so it is set in place again; otherwise the second bullet
    // would not start from the same point as the first.
    ShipUnder(game, rock, 760.0f);
    FireStep(game);
    ASSERT_EQ(game.GetBullets().size(), 2u);
    const Bullet* older = game.GetBullets()[0].get();
    const Bullet* younger = game.GetBullets()[1].get();
    const Enemy* first = game.GetEnemies().front().get();

    // The two shots were steps 1 and 2, so this ends at step 40: the rock's bottom is at 5 x 40 =
    // 200 and the older bullet's top at 760 - 14 x 40 = 200.
    Steps(game, 38);
    ASSERT_EQ(Bottom(first->GetBounds()), 200.0f);
    ASSERT_EQ(older->GetBounds().top, 200.0f);
    EXPECT_TRUE(Contains(game.GetEnemies(), first)) << "zero-area touching is no hit";
    EXPECT_EQ(game.GetBullets().size(), 2u);

    // Step 41: the rock reaches 205, into the older (186..206) and the younger (200..220).
    Steps(game, 1);
    EXPECT_FALSE(Contains(game.GetEnemies(), first));
    ASSERT_EQ(game.GetBullets().size(), 1u);
    EXPECT_EQ(game.GetBullets().front().get(), younger) << "the older bullet is used up";
    EXPECT_EQ(game.GetPoints(), 10);
}

TEST_F(GameRulesTest, ABrokenRockScoresItsCornersAndGivesTenEnergyUpToTheCeiling)
{
    struct Case {
        int sides;
        const char* modifier;
        int energyUsed;
        int energyAfter;
    };
    // Energy starts at the ceiling. Using 15 of 100 leaves 85, and the 10 gained make 95; using 5
    // leaves 95, where 10 more would give 105 but stop at 100.
    const Case cases[] = {
        {3, "4.05\n10\n100\n100\n", 15, 95},
        {7, "4.05\n10\n100\n100\n", 5, 100}, // capped at the ceiling
        {10, "4.05\n10\n100\n100\n", 0, 100},
        {5, "4.05\n10\n100\n0\n", 0, 0}, // a ceiling of 0 keeps it at 0
    };
    for (const Case& c : cases) {
        WriteModifier(c.modifier);
        const unsigned seed = FindSeed(1, [&c](const auto& rocks) {
            return rocks[0].sides == c.sides && XBetween(rocks[0], 60.0f, 1800.0f);
        });
        const RockDraw rock = PredictRocks(seed, 1)[0];
        GameState& game = StartGame(seed);
        game.GetPlayer().UseEnergy(c.energyUsed);
        ShipUnder(game, rock, 900.0f);
        Steps(game, 1);
        const Enemy* first = game.GetEnemies().front().get();
        // A shot at a rock still above the window would fly out past it.
        while (first->GetBounds().top < 0.0f)
            Steps(game, 1);
        FireStep(game);
        // The limit keeps a miss from looping for ever. A bullet from 900 rising 14 a step crosses
        // the window in about 65 steps, so 100 are enough for a hit.
        for (int step = 0; step < 100 && Contains(game.GetEnemies(), first); ++step)
            Steps(game, 1);

        EXPECT_FALSE(Contains(game.GetEnemies(), first)) << c.sides << " corners";
        EXPECT_TRUE(game.GetBullets().empty()) << "the bullet is used up";
        EXPECT_EQ(game.GetPoints(), c.sides);
        EXPECT_EQ(game.GetPointsText().getString(), "Points: " + std::to_string(c.sides));
        EXPECT_EQ(game.GetPlayer().GetEnergy(), c.energyAfter) << c.sides << " corners";
        EXPECT_EQ(game.GetPlayer().GetHealth(), 100);
    }
}

TEST_F(GameRulesTest, TwoRocksTouchingInOneStepBothHurtAndHealthStopsAtZero)
{
    // A 1800 x 240 ship that can take both rocks at once.
    Replace("Resources/res/Ship.dat", PackedImage(3000, 400, sf::Color::Cyan));
    const unsigned seed = FindSeed(2, [](const auto& rocks) {
        return rocks[0].sides == 3 && rocks[1].sides >= 8 && XBetween(rocks[0], 70.0f, 1750.0f) &&
               XBetween(rocks[1], 70.0f, 1750.0f);
    });
    const std::vector<RockDraw> rocks = PredictRocks(seed, 2);
    // The first rock costs 3 and the second 8 to 10. Health 14 ends between 1 and 3, which shows
    // that both did harm; health 5 would fall below zero and has to stop at 0.
    for (const int health : {14, 5}) {
        WriteModifier("4.05\n10\n" + std::to_string(health) + "\n0\n");
        GameState& game = StartGame(seed);
        // The ship waits at the bottom, spanning 840 to 1080, so that neither rock reaches it
        // during the first 149 steps.
        game.GetPlayer().SetPosition(60.0f, 840.0f);
        Steps(game, 149);
        ASSERT_EQ(game.GetEnemies().size(), 2u);
        ASSERT_EQ(game.GetPlayer().GetHealth(), health);

        // In step 150 the slow rock spans 50..72.5 and the fast one starts at 100 or
        // 150: both inside the ship's 40..280.
        game.GetPlayer().SetPosition(60.0f, 40.0f);
        Steps(game, 1);
        EXPECT_TRUE(game.GetEnemies().empty());
        EXPECT_EQ(game.GetPlayer().GetHealth(), std::max(0, health - 3 - rocks[1].sides)) << "health " << health;
        EXPECT_EQ(game.GetPoints(), 0);
    }
}

// --- bullets ------------------------------------------------------------------------

TEST_F(GameRulesTest, BulletLeavesInTheStepItsBottomReachesZero)
{
    const unsigned seed = 3;
    const RockDraw rock = PredictRocks(seed, 1)[0];
    struct Case {
        float shipY;
        int lastStep;
    };
    // Bottom after step n: shipY + 20 - 14n.
    for (const Case c : {Case{680.0f, 50}, Case{680.5f, 51}}) {
        GameState& game = StartGame(seed);
        ShipAwayFrom(game, rock, c.shipY);
        FireStep(game);
        ASSERT_EQ(game.GetBullets().size(), 1u);
        const Bullet* bullet = game.GetBullets().front().get();

        // The shot was step 1, so this ends one step before the bullet is due to go.
        Steps(game, c.lastStep - 2);
        ASSERT_TRUE(Contains(game.GetBullets(), bullet)) << c.shipY;
        EXPECT_EQ(Bottom(bullet->GetBounds()), c.shipY + 20.0f - 14.0f * static_cast<float>(c.lastStep - 1));
        Steps(game, 1);
        EXPECT_TRUE(game.GetBullets().empty()) << "from y " << c.shipY << ", gone in step " << c.lastStep;
    }
}

// --- game over ----------------------------------------------------------------------

TEST_F(GameRulesTest, GameOverClearsRocksAndBulletsOnceAndKeepsTheScore)
{
    WriteModifier("4.05\n10\n10\n100\n");
    const unsigned seed =
        FindSeed(1, [](const auto& rocks) { return rocks[0].sides == 10 && XBetween(rocks[0], 60.0f, 1800.0f); });
    const RockDraw rock = PredictRocks(seed, 1)[0];
    GameState& game = StartGame(seed);
    ShipUnder(game, rock, 1020.0f);
    // The rock's bottom is at 1020 after step 204, so contact falls in the next step, the one that
    // also fires.
    Steps(game, 204);
    FireStep(game); // the rock of damage 10 lands while a shot is in flight
    ASSERT_EQ(game.GetPlayer().GetHealth(), 0);
    ASSERT_EQ(game.GetEnemies().size(), 2u) << "the rocks of steps 101 and 201 are still falling";
    ASSERT_EQ(game.GetBullets().size(), 1u);
    EXPECT_FALSE(game.IsGameOverHandled()) << "the step that ends the game still plays to its end";
    const sf::String scoreLine = game.GetPointsText().getString();

    Steps(game, 1);
    EXPECT_TRUE(game.IsGameOverHandled());
    EXPECT_TRUE(game.GetEnemies().empty());
    EXPECT_TRUE(game.GetBullets().empty());

    // Nothing spawns, fires or scores from here on.
    input->keys = {sf::Keyboard::Space};
    // Detects hidden draws: the expected value is taken, the generator is set back to the same
    // seed and the game runs. A single rand() call by the game would make the later draw a
    // different one.
    std::srand(99);
    const int nextDraw = std::rand();
    std::srand(99);
    Steps(game, 300);
    EXPECT_EQ(std::rand(), nextDraw) << "no rock was made";
    EXPECT_TRUE(game.GetBullets().empty());
    EXPECT_EQ(game.GetPoints(), 0);
    EXPECT_EQ(game.GetPointsText().getString(), scoreLine);
}

TEST_F(GameRulesTest, ShipWithoutHealthNeverSeesARock)
{
    WriteModifier("4.05\n10\n0\n0\n");
    const unsigned seed = 11;
    // StartGame sets the same seed, so if the game draws nothing the next rand() must again be the
    // seed's first value.
    std::srand(seed);
    const int firstDraw = std::rand();

    GameState& game = StartGame(seed);
    Steps(game, 150);
    EXPECT_TRUE(game.GetEnemies().empty());
    EXPECT_TRUE(game.IsGameOverHandled());
    EXPECT_EQ(std::rand(), firstDraw) << "no rock was ever made";
}

TEST_F(GameRulesTest, HomeButtonIsTintedGreenWhileThePointerIsOverItInGameOver)
{
    WriteModifier("4.05\n10\n0\n0\n");
    GameState& game = StartGame(1);
    // The button covers [914.2857, 1014.2857) x [600, 700).
    struct Case {
        sf::Vector2i mouse;
        bool hovered;
    };
    // Whole pixels on both sides of each edge: 915 is in and 914 out, 1014 in and 1015 out. The
    // top edge at 600 counts as inside, the bottom edge at 700 does not. The first point comes
    // again at the end to show that the tint returns after it was lost.
    const Case cases[] = {
        {{960, 650}, true},  {{915, 600}, true},   {{1014, 699}, true}, {{914, 650}, false},
        {{1015, 650}, false}, {{960, 700}, false}, {{960, 599}, false}, {{960, 650}, true},
    };
    for (const Case& c : cases) {
        input->mouse = c.mouse;
        Steps(game, 1);
        EXPECT_EQ(game.GetHomeButton().getColor(), c.hovered ? sf::Color::Green : sf::Color::White)
            << c.mouse.x << "," << c.mouse.y;
    }
}

// --- screen captures ---------------------------------------------------------------

TEST_F(GameRulesTest, CaptureTakesTheFrameShownAtThePressOncePerStepWithConsecutiveNumbers)
{
    GameState& game = StartGame(5);
    Steps(game, 1);
    // Draws the frame that the capture has to show; updating alone puts nothing on the window.
    game.Draw(0.0f);

    game.HandleEvent(KeyPress(sf::Keyboard::C));
    // The second press arrives before any step has run, so it must not ask for another file.
    game.HandleEvent(KeyPress(sf::Keyboard::C));
    EXPECT_TRUE(game.IsCaptureTaken());
    // The next frame is drawn before the picture is written: the capture is
    // still the one shown as C went down.
    data->window.clear(sf::Color::Magenta);
    data->window.display();
    Steps(game, 1);
    EXPECT_TRUE(CaptureExists("Capture0.jpg"));
    EXPECT_FALSE(CaptureExists("Capture1.jpg")) << "two presses in one step make one file";
    EXPECT_FALSE(game.IsCaptureTaken());

    game.Draw(0.0f);
    Steps(game, 1);
    EXPECT_FALSE(CaptureExists("Capture1.jpg")) << "nothing without a press";
    game.HandleEvent(KeyPress(sf::Keyboard::C));
    Steps(game, 1);
    EXPECT_TRUE(CaptureExists("Capture1.jpg"));

    sf::Image picture;
    ASSERT_TRUE(picture.loadFromFile(dir.Path("Resources/Capture/Capture0.jpg")));
    EXPECT_EQ(picture.getSize(), sf::Vector2u(1920, 1080));
    const sf::Color backdrop = picture.getPixel(200, 200);
    // JPEG is lossy, so colours are compared with a tolerance of 8 rather than exactly.
    EXPECT_NEAR(backdrop.b, kBackdrop.b, 8) << "the backdrop as drawn";
    EXPECT_NEAR(backdrop.r, 0, 8);
    const sf::Color ship = picture.getPixel(910, 570);
    EXPECT_NEAR(ship.g, 255, 8) << "the cyan ship";
    EXPECT_NEAR(ship.r, 0, 8);
    EXPECT_NEAR(picture.getPixel(100, 32).r, 255, 8) << "the health bar";
    EXPECT_TRUE(logged.str().empty()) << logged.str();
}

TEST_F(GameRulesTest, CaptureAndAFullscreenSwitchInOneStepSaveThePictureThePlayerSaw)
{
    // The switch makes a new window that shows nothing until the next frame;
    // in either order within the step, the capture is the frame before it.
    const char* files[] = {"Capture0.jpg", "Capture1.jpg"};
    for (const bool captureFirst : {true, false}) {
        SCOPED_TRACE(captureFirst ? "C, then F11" : "F11, then C");
        // Puts the window back into windowed mode, since the previous round left it fullscreen and
        // F11 switches it over.
        data->window.Open(false, {1920, 1080}, "capture test");
        GameState& game = StartGame(5);
        Steps(game, 1);
        game.Draw(0.0f);
        if (captureFirst)
            game.HandleEvent(KeyPress(sf::Keyboard::C));
        sf::Event f11 = KeyPress(sf::Keyboard::F11);
        ASSERT_TRUE(data->window.FilterEvent(f11));
        ASSERT_TRUE(data->window.IsFullscreen());
        if (!captureFirst)
            game.HandleEvent(KeyPress(sf::Keyboard::C));
        Steps(game, 1);
        data->capture.Finish();

        sf::Image picture;
        // Both rounds share one folder, so the second game finds Capture0.jpg taken and writes
        // Capture1.jpg.
        ASSERT_TRUE(picture.loadFromFile(dir.Path("Resources/Capture/") + files[captureFirst ? 0 : 1]));
        const sf::Color backdrop = picture.getPixel(200, 200);
        EXPECT_NEAR(backdrop.b, kBackdrop.b, 8) << "the backdrop, not a black new window";
        EXPECT_NEAR(picture.getPixel(910, 570).g, 255, 8) << "the cyan ship";
    }
}

TEST_F(GameRulesTest, CaptureInGameOverShowsTheGameOverFrame)
{
    WriteModifier("4.05\n10\n0\n0\n");
    GameState& game = StartGame(5);
    Steps(game, 1);
    game.Draw(0.0f);
    game.HandleEvent(KeyPress(sf::Keyboard::C));
    Steps(game, 1);
    data->capture.Finish();

    sf::Image picture;
    ASSERT_TRUE(picture.loadFromFile(dir.Path("Resources/Capture/Capture0.jpg")));
    // A point inside the home button, which spans about 914 to 1014 across and 600 to 700 down.
    const sf::Color button = picture.getPixel(964, 650);
    EXPECT_NEAR(button.r, kHomeButton.r, 8);
    EXPECT_NEAR(button.b, kHomeButton.b, 8);
    const sf::Color hud = picture.getPixel(100, 32);
    EXPECT_LT(hud.r + hud.g + hud.b, 24) << "black where the health bar was";
}

TEST_F(GameRulesTest, FailedCaptureWarnsSkipsItsNumberAndTouchesNothingElse)
{
    struct Case {
        const char* what;
        std::function<void()> breakFolder;
    };
    const std::filesystem::path folder = dir.path / "Resources/Capture";
    const Case cases[] = {
        {"folder missing", [&] { std::filesystem::remove_all(folder); }},
        {"a file in the folder's place",
         [&] {
             std::filesystem::remove_all(folder);
             dir.Write("Resources/Capture", std::string("not a folder"));
         }},
    };
    for (const Case& c : cases) {
        // Empties the log, so that the single line counted below comes from this case alone.
        logged.str("");
        c.breakFolder();
        GameState& game = StartGame(5);
        Steps(game, 1);
        game.Draw(0.0f);
        game.HandleEvent(KeyPress(sf::Keyboard::C));
        Steps(game, 1);
        // Waits for the captures to end, since a failure is only certain to be in the log after
        // that.
        data->capture.Finish();

        const std::string warning = logged.str();
        // rfind with start position 0 can match only at the very beginning, so this tests for a
        // prefix.
        EXPECT_EQ(warning.rfind("warning ", 0), 0u) << c.what << ": " << warning;
        EXPECT_NE(warning.find("Resources/Capture/Capture0.jpg"), std::string::npos) << c.what;
        EXPECT_EQ(std::count(warning.begin(), warning.end(), '\n'), 1) << "one line: " << warning;
        // Two steps have run, so this ends at step 102, past step 101 in which the second rock
        // comes.
        Steps(game, 100);
        EXPECT_EQ(game.GetEnemies().size(), 2u) << c.what << ": the game goes on";

        // Mended: the next capture gets the next number.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        dir.Write("Resources/Capture/keep.txt", std::string("mine"));
        game.HandleEvent(KeyPress(sf::Keyboard::C));
        Steps(game, 1);
        // The failed capture used up number 0, so that name stays free even though the folder
        // works again.
        EXPECT_FALSE(CaptureExists("Capture0.jpg")) << c.what;
        EXPECT_TRUE(CaptureExists("Capture1.jpg")) << c.what;
        std::ifstream keep(folder / "keep.txt");
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(keep), {}), "mine");
    }
}

TEST_F(GameRulesTest, CapturesTakeTheNextFreeNameAndKeepEverythingThatWasThere)
{
    // An earlier game's captures, and things a player may leave under a
    // capture's name: a link that leads nowhere, a file no one may read, a folder.
    const std::filesystem::path folder = dir.path / "Resources/Capture";
    dir.Write("Resources/Capture/Capture0.jpg", std::string("an older game's"));
    // The target does not exist, and a check that follows links would call this name free. Writing
    // to it would then create gone.jpg outside the capture folder, which the test rules out below.
    std::filesystem::create_symlink(dir.path / "gone.jpg", folder / "Capture1.jpg");
    dir.Write("Resources/Capture/Capture2.jpg", std::string("private"));
    std::filesystem::permissions(folder / "Capture2.jpg", std::filesystem::perms::none);
    std::filesystem::create_directory(folder / "Capture3.jpg");

    GameState& first = StartGame(5);
    Steps(first, 1);
    first.Draw(0.0f);
    first.HandleEvent(KeyPress(sf::Keyboard::C));
    Steps(first, 1);
    // No new frame is drawn between the two presses; a second capture of the same frame still gets
    // its own number.
    first.HandleEvent(KeyPress(sf::Keyboard::C));
    Steps(first, 1);
    EXPECT_TRUE(CaptureExists("Capture4.jpg"));
    EXPECT_TRUE(CaptureExists("Capture5.jpg")) << "the next capture counts on from the free name";

    // A second game numbers from 0 again and passes over the first game's.
    GameState& second = StartGame(5);
    // Counting from 0, this game finds 0 to 3 taken from the start and 4 and 5 by the first game,
    // which leaves 6.
    Steps(second, 1);
    second.Draw(0.0f);
    second.HandleEvent(KeyPress(sf::Keyboard::C));
    Steps(second, 1);
    EXPECT_TRUE(CaptureExists("Capture6.jpg"));
    EXPECT_FALSE(CaptureExists("Capture7.jpg"));

    // The file was made unreadable above, so reading has to be allowed again before its content
    // can be compared.
    std::filesystem::permissions(folder / "Capture2.jpg", std::filesystem::perms::owner_read);
    for (const char* name : {"Capture0.jpg", "Capture2.jpg"}) {
        std::ifstream kept(folder / name, std::ios::binary);
        const std::string bytes(std::istreambuf_iterator<char>(kept), {});
        EXPECT_EQ(bytes, name == std::string("Capture0.jpg") ? "an older game's" : "private") << name;
    }
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "Capture1.jpg"));
    EXPECT_FALSE(std::filesystem::exists(dir.path / "gone.jpg")) << "the link was not written through";
    EXPECT_TRUE(std::filesystem::is_directory(folder / "Capture3.jpg"));
    for (const char* name : {"Capture4.jpg", "Capture5.jpg", "Capture6.jpg"}) {
        sf::Image picture;
        EXPECT_TRUE(picture.loadFromFile((folder / name).string())) << name;
    }
    EXPECT_TRUE(logged.str().empty()) << logged.str();
}

} // namespace

namespace {

// --- pause ---------------------------------------------------------------------------

std::vector<sf::Vector2f> RockPositions(const GameState& game)
{
    // Copies the positions, so the list can be compared later with rocks that may have moved
    // since.
    std::vector<sf::Vector2f> positions;
    for (const auto& rock : game.GetEnemies())
        positions.push_back(rock->GetShape().getPosition());
    return positions;
}

TEST_F(GameRulesTest, PausedGameStandsStillAndResumesWhereItStood)
{
    data->assets.LoadTexture("Background", "Resources/res/Main Menu Background.png", false);
    const unsigned seed = 9;
    GameState& game = StartGame(seed);
    ShipAwayFrom(game, PredictRocks(seed, 1)[0]);
    // Fire is held so that bullets are in flight as well when the game is paused.
    input->keys = {sf::Keyboard::Space};
    LoopSteps(30);
    input->keys.clear();
    const std::vector<sf::Vector2f> rocks = RockPositions(game);
    const sf::Vector2f ship = game.GetPlayer().GetPosition();
    const float bullet = game.GetBullets().back()->GetPosition().y;
    ASSERT_EQ(rocks.size(), 1u);

    game.HandleEvent(KeyPress(sf::Keyboard::P));
    // Fire and a steering key are held throughout the pause; if input still reached the game, the
    // ship or its bullets would have changed.
    input->keys = {sf::Keyboard::Space, sf::Keyboard::D};
    // The first pass puts the pause screen on top before updating, so all 300 steps go to it and
    // none to the game.
    LoopSteps(300);
    auto* pause = dynamic_cast<Vexa::PauseState*>(&data->stateStack.ActiveState());
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(RockPositions(game), rocks) << "rocks stand still under the pause screen";
    EXPECT_EQ(game.GetPlayer().GetPosition(), ship);
    EXPECT_EQ(game.GetBullets().back()->GetPosition().y, bullet);
    EXPECT_EQ(data->assets.GetMusic("BackgroundMusic").getStatus(), sf::Music::Playing) << "the music plays on";
    input->keys.clear();

    ClickOn(*pause, pause->GetPauseButton());
    // Applies the return to the game and then gives it one step, its 31st.
    LoopSteps(1);
    ASSERT_EQ(&data->stateStack.ActiveState(), &game) << "the same game, not a new one";
    EXPECT_EQ(data->stateStack.Size(), 1u);
    const Enemy& rock = *game.GetEnemies().front();
    EXPECT_EQ(rock.GetShape().getPosition().y, rocks[0].y + rock.GetSpeed()) << "one step further";

    // The spawn timer went on from step 30: the next rock comes in game step 101.
    LoopSteps(69);
    EXPECT_EQ(game.GetEnemies().size(), 1u);
    LoopSteps(1);
    EXPECT_EQ(game.GetEnemies().size(), 2u);
}

TEST_F(GameRulesTest, HomeFromThePauseScreenGivesOneFreshMenuWithItsMusicFromTheStart)
{
    data->assets.LoadTexture("Background", "Resources/res/Main Menu Background.png", false);
    StartGame(2);
    LoopSteps(120);
    // The reference is taken before the switch and used after it, so the assets must keep the same
    // music object when the menu reopens the file.
    sf::Music& music = data->assets.GetMusic("BackgroundMusic");
    ASSERT_EQ(music.getStatus(), sf::Music::Playing);

    dynamic_cast<GameState&>(data->stateStack.ActiveState()).HandleEvent(KeyPress(sf::Keyboard::P));
    data->stateStack.ApplyPendingChanges();
    auto& pause = dynamic_cast<Vexa::PauseState&>(data->stateStack.ActiveState());
    ClickOn(pause, pause.GetHomeButton());
    // The second click comes before the first one's change is applied, so both requests are
    // pending together and must still lead to a single menu.
    ClickOn(pause, pause.GetHomeButton());
    data->stateStack.ApplyPendingChanges();

    ASSERT_EQ(data->stateStack.Size(), 1u) << "pause screen and game both gone";
    EXPECT_NE(dynamic_cast<Vexa::MainMenuState*>(&data->stateStack.ActiveState()), nullptr);
    EXPECT_EQ(music.getPlayingOffset(), sf::Time::Zero) << "the menu reopened its music from the beginning";
    data->stateStack.ActiveState().Update(kStep);
    EXPECT_EQ(music.getStatus(), sf::Music::Playing);
}

} // namespace
