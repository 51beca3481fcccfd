#include "PackedBytes.hpp"
#include "TempDir.hpp"

#include "game/Player.hpp"
#include "game/PlayerMod.hpp"

#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

using Vexa::PlayerMod;

namespace {

// The ship a modifier file gives, as the game builds it: values a player may
// well type that used to make an impossible ship (below-zero health or
// energy, nan and inf) and the byte-order mark some editors write.
class ModifierShipTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir.Write(Player::kImageFile, PackedImage(200, 100, sf::Color::Cyan));
        previousLogger = spdlog::get("VexaLogger");
        spdlog::drop("VexaLogger");
        auto sink = std::make_shared<spdlog::sinks::ostream_sink_mt>(logged);
        sink->set_pattern("%l %v");
        spdlog::register_logger(std::make_shared<spdlog::logger>("VexaLogger", sink));
    }
    void TearDown() override
    {
        spdlog::drop("VexaLogger");
        if (previousLogger)
            spdlog::register_logger(previousLogger);
    }

    TempDir dir;
    WorkingDirectory cwd{dir.path};
    std::ostringstream logged;
    std::shared_ptr<spdlog::logger> previousLogger;
};

TEST_F(ModifierShipTest, EachRowGivesTheShipTheGameBuildsAndAWarningOnlyWhenTheFileIsBroken)
{
    struct Case {
        const char* what;
        std::string file;
        float speed;
        std::int32_t health; // and its maximum
        std::int32_t energy; // and its maximum
        const char* warning; // the start of the warning after the file name, or none
    };
    const float kSpeed = PlayerMod::kDefaultSpeed;
    const Case cases[] = {
        {"health -5", "4.05\n10\n-5\n100\n", kSpeed, 0, 100, nullptr},
        {"health -1", "4.05\n10\n-1\n100\n", kSpeed, 0, 100, nullptr},
        {"health 0", "4.05\n10\n0\n100\n", kSpeed, 0, 100, nullptr},
        {"health 1", "4.05\n10\n1\n100\n", kSpeed, 1, 100, nullptr},
        {"the lowest health", "4.05\n10\n-2147483648\n100\n", kSpeed, 0, 100, nullptr},
        {"energy -3", "4.05\n10\n100\n-3\n", kSpeed, 100, 0, nullptr},
        {"speed nan", "nan\n10\n80\n40\n", kSpeed, 100, 0, "line 1: \"nan\" is not a finite number"},
        {"speed -inf", "-inf\n10\n80\n40\n", kSpeed, 100, 0, "line 1: \"-inf\" is not a finite number"},
        {"speed 1e30", "1e30\n10\n80\n40\n", 1e30f, 80, 40, nullptr},
        {"cooldown nan", "4.05\nnan\n80\n40\n", kSpeed, 100, 0, "line 2: \"nan\" is not a finite number"},
        {"cooldown inf", "4.05\ninf\n80\n40\n", kSpeed, 100, 0, "line 2: \"inf\" is not a finite number"},
        {"a byte-order mark before line 1", "\xEF\xBB\xBF" "6.5\n12\n80\n40\n", 6.5f, 80, 40, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dir.Write(PlayerMod::kFile, c.file);
        logged.str("");
        Player ship;

        ship.SetPosition(0.0f, 0.0f);
        ship.Move(1.0f, 0.0f);
        EXPECT_FLOAT_EQ(ship.GetPosition().x, c.speed);
        EXPECT_EQ(ship.GetHealth(), c.health);
        EXPECT_EQ(ship.GetMaxHealth(), c.health);
        EXPECT_EQ(ship.GetEnergy(), c.energy);
        EXPECT_EQ(ship.GetMaxEnergy(), c.energy);

        const std::string log = logged.str();
        if (c.warning == nullptr) {
            EXPECT_EQ(log, "");
        } else {
            EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
            EXPECT_EQ(log.rfind(std::string("warning ") + PlayerMod::kFile + ", " + c.warning, 0), 0u) << log;
            EXPECT_NE(log.find("the ship keeps its default statistics"), std::string::npos) << log;
        }
    }
}

TEST_F(ModifierShipTest, ShipBuiltBelowZeroEnergyGainsNothingFromRocks)
{
    dir.Write(PlayerMod::kFile, "4.05\n10\n100\n-3\n");
    Player ship;
    ship.GainEnergy(10);
    EXPECT_EQ(ship.GetEnergy(), 0) << "a rock shot down gives nothing above the ceiling of 0";
    ship.UseEnergy(1);
    EXPECT_EQ(ship.GetEnergy(), 0);
}

} // namespace
