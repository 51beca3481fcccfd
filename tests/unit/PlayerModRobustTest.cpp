#include "NonRegularFile.hpp"
#include "TempDir.hpp"

#include "game/PlayerMod.hpp"

#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <sstream>

using Vexa::PlayerMod;

namespace {

// What a player or modder may leave under the modifier's name besides a
// plain text file, and text files that are hostile rather than mistaken.
class PlayerModRobustTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        previousLogger = spdlog::get("VexaLogger");
        spdlog::drop("VexaLogger");
        auto sink = std::make_shared<spdlog::sinks::ostream_sink_mt>(logged);
        sink->set_pattern("%l %v");
        spdlog::register_logger(std::make_shared<spdlog::logger>("VexaLogger", sink));
        std::filesystem::create_directories(dir.Path("Resources/Data"));
    }
    void TearDown() override
    {
        spdlog::drop("VexaLogger");
        if (previousLogger)
            spdlog::register_logger(previousLogger);
    }

    static PlayerMod Loaded()
    {
        PlayerMod mod;
        mod.SetEnabled(true);
        mod.Load();
        return mod;
    }

    static bool HasDefaults(const PlayerMod& mod)
    {
        return mod.GetSpeed() == PlayerMod::kDefaultSpeed &&
               mod.GetAttackCooldown() == PlayerMod::kDefaultAttackCooldown &&
               mod.GetHealth() == PlayerMod::kDefaultHealth && mod.GetEnergy() == PlayerMod::kDefaultEnergy;
    }

    std::string TakeLog()
    {
        std::string text = logged.str();
        logged.str("");
        return text;
    }

    static long Lines(const std::string& text) { return std::count(text.begin(), text.end(), '\n'); }

    TempDir dir;
    WorkingDirectory cwd{dir.path};
    std::ostringstream logged;
    std::shared_ptr<spdlog::logger> previousLogger;
};

TEST_F(PlayerModRobustTest, SomethingOtherThanAFileGivesTheDefaultsAndOneWarning)
{
    struct Case {
        const char* what;
        void (*make)(const std::string& path);
    };
    const Case cases[] = {
        {"a folder", [](const std::string& path) { std::filesystem::create_directory(path); }},
        {"a named pipe", [](const std::string& path) { MakePipe(path); }},
        {"a link to an endless device", [](const std::string& path) { std::filesystem::create_symlink("/dev/zero", path); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(PlayerMod::kFile);
        c.make(PlayerMod::kFile);

        const PlayerMod mod = ReturnsPromptly(PlayerMod::kFile, [] { return Loaded(); });
        EXPECT_TRUE(HasDefaults(mod));
        const std::string log = TakeLog();
        EXPECT_EQ(Lines(log), 1) << log;
        EXPECT_NE(log.find("not a regular file"), std::string::npos) << log;
    }
}

TEST_F(PlayerModRobustTest, ReadsNoMoreThanItsLimitOfAHugeFile)
{
    // The four values sit behind a first line longer than the limit.
    dir.Write(PlayerMod::kFile, "6.5" + std::string(PlayerMod::kMaxFileBytes, ' ') + "\n12\n80\n40\n");
    EXPECT_TRUE(HasDefaults(Loaded()));
    const std::string log = TakeLog();
    EXPECT_EQ(Lines(log), 1) << log;
    EXPECT_NE(log.find("line 1: the line does not end within the first 65536 bytes"), std::string::npos) << log;

    // Long comments that end within the limit are fine, and so is anything
    // after the fourth line, however long.
    const std::string comment(1000, '#');
    dir.Write(PlayerMod::kFile, "6.5 " + comment + "\n12 " + comment + "\n80\n40\n" +
                                    std::string(4 * PlayerMod::kMaxFileBytes, 'x'));
    const PlayerMod mod = Loaded();
    EXPECT_FLOAT_EQ(mod.GetSpeed(), 6.5f);
    EXPECT_EQ(mod.GetEnergy(), 40);
    EXPECT_EQ(TakeLog(), "");
}

TEST_F(PlayerModRobustTest, WarningShowsNoControlBytesOfTheFile)
{
    dir.Write(PlayerMod::kFile, "6.5\n\x1b[2J\x07oops\n80\n40\n");
    EXPECT_TRUE(HasDefaults(Loaded()));
    const std::string log = TakeLog();
    EXPECT_NE(log.find("\"?[2J?oops\" does not start with a number"), std::string::npos) << log;
    EXPECT_EQ(log.find('\x1b'), std::string::npos);
}

TEST_F(PlayerModRobustTest, StreamReadsLikeTheFile)
{
    // Each text gives the same known ship and the same warning, read from
    // the file or from a stream: line ends, a missing last line feed and
    // the limits are the reader's, not the file's.
    struct Case {
        const char* text;
        float speed;
        float cooldown;
        std::int32_t health;
        std::int32_t energy;
        const char* warning; // a part of the one warning line, or "" for none
    };
    const Case cases[] = {
        {"7.5 fast\r\n12\r\n80\r\n3", 7.5f, 12.0f, 80, 3, ""},
        {"6.5\n12\n\n40\n", 4.05f, 10.0f, 100, 0, "line 3:"},
        {"", 4.05f, 10.0f, 100, 0, "line 1:"},
        {"1e39\n1\n1\n1\n", 4.05f, 10.0f, 100, 0, "line 1:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        dir.Write(PlayerMod::kFile, c.text);
        const PlayerMod fromFile = Loaded();
        const std::string fileLog = TakeLog();

        std::istringstream stream(c.text);
        PlayerMod fromStream;
        fromStream.LoadFrom(stream);
        const std::string streamLog = TakeLog();

        for (const PlayerMod* mod : std::initializer_list<const PlayerMod*>{&fromFile, &fromStream}) {
            EXPECT_EQ(mod->GetSpeed(), c.speed);
            EXPECT_EQ(mod->GetAttackCooldown(), c.cooldown);
            EXPECT_EQ(mod->GetHealth(), c.health);
            EXPECT_EQ(mod->GetEnergy(), c.energy);
        }
        for (const std::string& log : {fileLog, streamLog}) {
            EXPECT_EQ(Lines(log), *c.warning ? 1 : 0) << log;
            EXPECT_NE(log.find(c.warning), std::string::npos) << log;
        }
        EXPECT_EQ(streamLog, fileLog);
    }
}

} // namespace
