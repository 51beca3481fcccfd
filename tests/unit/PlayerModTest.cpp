#include "CapturedLog.hpp"
#include "PackedBytes.hpp"
#include "TempDir.hpp"

#include "game/Player.hpp"
#include "game/PlayerMod.hpp"

#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <sstream>
#include <string>

using Vexa::PlayerMod;

namespace {

struct Stats {
    float speed;
    float attackCooldown;
    std::int32_t health;
    std::int32_t energy;
};

const Stats kDefaults{4.05f, 10.0f, 100, 0};

// A float written with digits enough to read back as exactly itself.
std::string Exact(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

// A working folder of its own, and "VexaLogger" writing into a string while
// the test runs (whatever logger was registered comes back afterwards).
class PlayerModTest : public ::testing::Test {
protected:

    void WriteFile(const std::string& text) { dir.Write(PlayerMod::kFile, text); }

    static Stats Load(bool enabled = true)
    {
        PlayerMod mod;
        mod.SetEnabled(enabled);
        mod.Load();
        return {mod.GetSpeed(), mod.GetAttackCooldown(), mod.GetHealth(), mod.GetEnergy()};
    }

    static void ExpectStats(const Stats& actual, const Stats& expected, const std::string& what)
    {
        EXPECT_FLOAT_EQ(actual.speed, expected.speed) << what;
        EXPECT_FLOAT_EQ(actual.attackCooldown, expected.attackCooldown) << what;
        EXPECT_EQ(actual.health, expected.health) << what;
        EXPECT_EQ(actual.energy, expected.energy) << what;
    }

    std::string TakeLog() { return captured.Take(); }

    TempDir dir;
    WorkingDirectory cwd{dir.path};
    CapturedLog captured;
};

TEST_F(PlayerModTest, StartsDisabledWithTheDefaults)
{
    PlayerMod mod;
    EXPECT_FALSE(mod.IsEnabled());
    ExpectStats({mod.GetSpeed(), mod.GetAttackCooldown(), mod.GetHealth(), mod.GetEnergy()}, kDefaults,
                "constructed");
}

TEST_F(PlayerModTest, ReadsTheFirstNumberOfEachOfTheFirstFourLines)
{
    struct Case {
        const char* what;
        std::string file;
        Stats expected;
    };
    const Case cases[] = {
        {"plain lines", "6.5\n12\n80\n40\n", {6.5f, 12.0f, 80, 40}},
        {"no line feed after the fourth", "6.5\n12\n80\n40", {6.5f, 12.0f, 80, 40}},
        {"a fifth line is ignored", "6.5\n12\n80\n40\nnot a number\n", {6.5f, 12.0f, 80, 40}},
        {"blank lines after the fourth", "6.5\n12\n80\n40\n\n\n", {6.5f, 12.0f, 80, 40}},
        {"carriage returns", "6.5\r\n12\r\n80\r\n40\r\n", {6.5f, 12.0f, 80, 40}},
        {"leading blanks and trailing text", "  7.5abc\n\t10 cooldown\n 100 hp\n0 # none\n", {7.5f, 10.0f, 100, 0}},
        {"a fraction on an integer line", "4\n10\n12.7\n33.9\n", {4.0f, 10.0f, 12, 33}},
        {"negative values", "-2.5\n-1\n-7\n-3\n", {-2.5f, -1.0f, -7, -3}},
        {"signs, exponents and bare fractions", "+1e1\n.5\n+8\n-0\n", {10.0f, 0.5f, 8, 0}},
        {"the 32-bit limits", "1\n1\n2147483647\n-2147483648\n", {1.0f, 1.0f, 2147483647, -2147483647 - 1}},
        {"the defaults written out", "4.05\n10\n100\n0\n", kDefaults},
        {"a byte-order mark before line 1", "\xEF\xBB\xBF" "6.5\r\n12\r\n80\r\n40\r\n", {6.5f, 12.0f, 80, 40}},
        {"the largest floats", "4194304\n-3.4e38\n80\n40\n", {4194304.0f, -3.4e38f, 80, 40}},
    };
    for (const Case& c : cases) {
        WriteFile(c.file);
        ExpectStats(Load(), c.expected, c.what);
        EXPECT_EQ(TakeLog(), "") << c.what;
    }
}

TEST_F(PlayerModTest, BrokenFileGivesTheDefaultsAndOneWarningNamingTheLine)
{
    struct Case {
        const char* what;
        std::string file;
        int line;
        const char* fault;
    };
    const Case cases[] = {
        {"empty file", "", 1, "missing"},
        {"three lines", "6.5\n12\n80\n", 4, "missing"},
        {"an empty line", "6.5\n12\n\n40\n", 3, "does not start with a whole number"},
        {"letters before the number", "6.5\nx12\n80\n40\n", 2, "does not start with a number"},
        {"a sign alone", "6.5\n12\n80\n-\n", 4, "does not start with a whole number"},
        {"a float beyond float range", "1e39\n12\n80\n40\n", 1, "out of the range of a float"},
        {"int32 max plus one", "6.5\n12\n2147483648\n40\n", 3, "out of the range of a 32-bit integer"},
        {"int32 min minus one", "6.5\n12\n80\n-2147483649\n", 4, "out of the range of a 32-bit integer"},
        {"beyond even 64 bits", "6.5\n12\n80\n99999999999999999999\n", 4, "out of the range of a 32-bit integer"},
        {"a hex float beyond float range", "0x1p200\n12\n80\n40\n", 1, "\"0x1p200\" is out of the range of a float"},
        {"NaN", "NaN fast\n12\n80\n40\n", 1, "\"NaN fast\" is not a finite number"},
        {"nan with a payload", "6.5\nnan(0x7)\n80\n40\n", 2, "\"nan(0x7)\" is not a finite number"},
        {"-INFINITY", "-INFINITY\n12\n80\n40\n", 1, "\"-INFINITY\" is not a finite number"},
        {"+Inf after blanks", "6.5\n  +Inf\n80\n40\n", 2, "\"  +Inf\" is not a finite number"},
        {"a byte-order mark before line 2", "6.5\n\xEF\xBB\xBF" "12\n80\n40\n", 2, "does not start with a number"},
        {"two byte-order marks", "\xEF\xBB\xBF\xEF\xBB\xBF" "6.5\n12\n80\n40\n", 1,
         "does not start with a number"},
    };
    for (const Case& c : cases) {
        WriteFile(c.file);
        ExpectStats(Load(), kDefaults, c.what);

        const std::string log = TakeLog();
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << c.what << ": " << log;
        EXPECT_NE(log.find("warning Resources/Data/playerData.vexamod, line " + std::to_string(c.line) + ":"),
                  std::string::npos)
            << c.what << ": " << log;
        EXPECT_NE(log.find(c.fault), std::string::npos) << c.what << ": " << log;
    }
}

// The ship the game builds from each row: values a player may well type that
// used to make an impossible ship (below-zero health or energy, nan and inf),
// and the byte-order mark some editors write.
TEST_F(PlayerModTest, EachRowGivesTheShipTheGameBuildsAndAWarningOnlyWhenTheFileIsBroken)
{
    dir.Write(Player::kImageFile, PackedImage(200, 100, sf::Color::Cyan));

    struct Case {
        const char* what;
        std::string file;
        float speed;
        std::int32_t health; // and its maximum
        std::int32_t energy; // and its maximum
        const char* warning; // the start of the warning after the file name, or none
    };
    const float kSpeed = PlayerMod::kDefaultSpeed;
    const float kTooFast = std::nextafter(PlayerMod::kMaxSpeed, std::numeric_limits<float>::infinity());
    const Case cases[] = {
        {"health -5", "4.05\n10\n-5\n100\n", kSpeed, 0, 100, nullptr},
        {"health -1", "4.05\n10\n-1\n100\n", kSpeed, 0, 100, nullptr},
        {"health 0", "4.05\n10\n0\n100\n", kSpeed, 0, 100, nullptr},
        {"health 1", "4.05\n10\n1\n100\n", kSpeed, 1, 100, nullptr},
        {"the lowest health", "4.05\n10\n-2147483648\n100\n", kSpeed, 0, 100, nullptr},
        {"energy -3", "4.05\n10\n100\n-3\n", kSpeed, 100, 0, nullptr},
        {"speed nan", "nan\n10\n80\n40\n", kSpeed, 100, 0, "line 1: \"nan\" is not a finite number"},
        {"speed -inf", "-inf\n10\n80\n40\n", kSpeed, 100, 0, "line 1: \"-inf\" is not a finite number"},
        {"speed 1e30", "1e30\n10\n80\n40\n", kSpeed, 100, 0, "line 1: \"1e30\" is too fast"},
        // Four times the speed (boosted, a letter and its arrow) must stay a number.
        {"the largest speed", Exact(PlayerMod::kMaxSpeed) + "\n10\n80\n40\n", PlayerMod::kMaxSpeed, 80, 40, nullptr},
        {"the largest speed backwards", Exact(-PlayerMod::kMaxSpeed) + "\n10\n80\n40\n", -PlayerMod::kMaxSpeed, 80,
         40, nullptr},
        {"the next float up", Exact(kTooFast) + "\n10\n80\n40\n", kSpeed, 100, 0,
         "line 1: \"4194304.5\" is too fast"},
        {"speed 3e38", "3e38\n10\n80\n40\n", kSpeed, 100, 0, "line 1: \"3e38\" is too fast"},
        {"speed -3e38", "-3e38\n10\n80\n40\n", kSpeed, 100, 0, "line 1: \"-3e38\" is too fast"},
        {"cooldown nan", "4.05\nnan\n80\n40\n", kSpeed, 100, 0, "line 2: \"nan\" is not a finite number"},
        {"cooldown inf", "4.05\ninf\n80\n40\n", kSpeed, 100, 0, "line 2: \"inf\" is not a finite number"},
        {"a byte-order mark before line 1", "\xEF\xBB\xBF" "6.5\n12\n80\n40\n", 6.5f, 80, 40, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(c.file);
        Player ship;

        ship.SetPosition(0.0f, 0.0f);
        ship.Move(1.0f, 0.0f);
        EXPECT_FLOAT_EQ(ship.GetPosition().x, c.speed);
        EXPECT_EQ(ship.GetHealth(), c.health);
        EXPECT_EQ(ship.GetMaxHealth(), c.health);
        EXPECT_EQ(ship.GetEnergy(), c.energy);
        EXPECT_EQ(ship.GetMaxEnergy(), c.energy);

        const std::string log = TakeLog();
        if (c.warning == nullptr) {
            EXPECT_EQ(log, "");
        } else {
            EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
            EXPECT_EQ(log.rfind(std::string("warning ") + PlayerMod::kFile + ", " + c.warning, 0), 0u) << log;
            EXPECT_NE(log.find("the ship keeps its default statistics"), std::string::npos) << log;
        }
    }
}

TEST_F(PlayerModTest, NoFileGivesTheDefaultsSilently)
{
    ExpectStats(Load(), kDefaults, "no file");
    EXPECT_EQ(TakeLog(), "");
}

TEST_F(PlayerModTest, DisabledModifierIgnoresAnExistingFile)
{
    WriteFile("6.5\n12\n80\n40\n");
    ExpectStats(Load(false), kDefaults, "disabled");
}

TEST_F(PlayerModTest, EveryLoadReadsTheFileAgain)
{
    PlayerMod mod;
    mod.SetEnabled(true);
    WriteFile("6.5\n12\n80\n40\n");
    mod.Load();
    EXPECT_EQ(mod.GetHealth(), 80);

    WriteFile("6.5\n12\n55\n40\n");
    mod.Load();
    EXPECT_EQ(mod.GetHealth(), 55) << "the file was closed after the first load and opened again";

    WriteFile("6.5\nbroken\n55\n40\n");
    mod.Load();
    EXPECT_EQ(mod.GetHealth(), 100) << "a broken file replaces earlier values by the defaults, not by a mix";
}

TEST_F(PlayerModTest, BrokenFileWithoutALoggerStillGivesTheDefaults)
{
    spdlog::drop("VexaLogger");
    WriteFile("oops\n");
    ExpectStats(Load(), kDefaults, "no logger registered");
}

} // namespace
