/*
 * Checks the report of the check-mod command on ship files, where the first four lines each start
 * with a number and later lines are ignored. The table test writes a text to a scratch file, runs
 * the command and looks for fragments in the printed lines; the last test covers paths that cannot
 * be read as a file. Faults in the content belong to the report on standard output, while a file
 * that cannot be opened gives one line on standard error and no report.
 */
#include "AssetToolRun.hpp"
#include "ScratchFolder.hpp"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{

const char* const kShipped = "4.05 speed: pixels per step\n"
                             "10 shot cooldown\n"
                             "100 health\n"
                             "100 boost energy\n";

} // namespace

TEST(AssetToolModCheck, ReportsWhatTheGameReadsLineByLine)
{
    struct Case
    {
        const char* what;
        // In the byte-order mark case the literal is split in two on purpose: a hex escape takes
        // in all hex digits that follow, so \xBF written directly before 7.5 would swallow the 7.
        std::string text;
        // 1 when at least one of the four values is missing, not finite, not a number or out of
        // range. Odd values such as a negative speed or no health are only remarked on and keep 0.
        int code;
        std::vector<std::vector<std::string>> lines;
    };
    const Case cases[] = {
        {"the shipped file",
         kShipped,
         0,
         {{"line 1", "speed", "4.05"},
          {"line 2", "shot cooldown", "10", "a shot every 20 steps"},
          {"line 3", "health", "100"},
          {"line 4", "boost energy", "100"},
          {"result: the game builds the ship", "speed 4.05, shot cooldown 10, health 100, boost energy 100"}}},
        {"Windows line ends and no final line feed",
         "7.5\r\n20\r\n50\r\n0",
         0,
         {{"line 1", "7.5"}, {"line 2", "20", "a shot every 40 steps"}, {"line 4", "0", "no boost"},
          {"result: the game builds", "health 50"}}},
        {"lines after the fourth",
         std::string(kShipped) + "5 a fifth value\n\n# notes\n",
         0,
         {{"line 4", "100"},
          {"line 5", "ignored", "\"5 a fifth value\""},
          {"line 6", "ignored", "\"\""},
          {"line 7", "ignored", "\"# notes\""}}},
        {"many lines after the fourth",
         std::string(kShipped) + std::string(30, '\n'),
         0,
         {{"line 14", "ignored"}, {"lines 15 to 34", "ignored"}}},
        {"odd but accepted values",
         "  -2 backwards\n0\n12.7\n-3\n",
         0,
         {{"line 1", "-2", "against the keys"},
          {"line 2", "0", "a shot every step"},
          {"line 3", "12", "whole numbers only: the game takes 12"},
          {"line 4", "-3", "no boost"}}},
        {"no health",
         "4.05\n10\n0\n100\n",
         0,
         {{"line 3", "health", "0", "the game is over as it starts"}}},
        {"health and energy below 0",
         "4.05\n10\n-5\n-3\n",
         0,
         {{"line 3", "health", "-5", "the ship starts with 0 health, so the game is over as it starts"},
          {"line 4", "boost energy", "-3", "the ship starts with 0 boost energy, so no boost"},
          {"result: the game builds the ship", "health 0, boost energy 0"}}},
        {"a byte-order mark before line 1",
         "\xEF\xBB\xBF" "7.5\n10\n100\n0\n",
         0,
         {{"line 1", "speed", "7.5"}, {"result: the game builds the ship", "speed 7.5"}}},
        {"a huge but finite cooldown",
         "4.05\n1e30\n100\n0\n",
         0,
         {{"line 2", "a shot every 2e+30 steps"}}},
        {"nan and inf",
         "nan\n-Infinity\n100\n0\n",
         1,
         {{"line 1", "wrong:", "\"nan\" is not a finite number"},
          {"line 2", "wrong:", "\"-Infinity\" is not a finite number"},
          {"result: the game ignores the whole file"},
          {"Resources/Data/playerData.vexamod, line 1: \"nan\" is not a finite number"}}},
        {"a missing fourth line",
         "4.05\n10\n100\n",
         1,
         {{"line 3", "100"},
          {"line 4", "boost energy", "wrong: the line is missing"},
          {"result: the game ignores the whole file", "speed 4.05, shot cooldown 10, health 100, boost energy 0"},
          {"Resources/Data/playerData.vexamod, line 4", "the line is missing"}}},
        {"two bad lines",
         "4.05\nfast\n99999999999 health\n100\n",
         1,
         {{"line 1", "4.05"},
          {"line 2", "wrong:", "\"fast\" does not start with a number"},
          {"line 3", "wrong:", "out of the range of a 32-bit integer"},
          {"line 4", "100"},
          {"line 2: \"fast\""}}},
        {"a float out of range",
         "1e40\n10\n100\n0\n",
         1,
         {{"line 1", "wrong:", "out of the range of a float"}}},
        {"an empty file",
         "",
         1,
         {{"line 1", "wrong: the line is missing"}, {"line 4", "wrong: the line is missing"}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ScratchFolder folder;
        // The file is named ship.vexamod, yet some expected messages quote
        // Resources/Data/playerData.vexamod, so the report must not simply repeat the path it was
        // given.
        WriteFileText(folder.Path("ship.vexamod"), c.text);

        const AssetToolRun run = AssetToolRun::Of({"check-mod", folder.Path("ship.vexamod")});
        EXPECT_EQ(run.code, c.code) << run.Describe();
        // Stays empty even in the cases with code 1, because the faults are part of the report.
        EXPECT_EQ(run.err, "");
        for (const auto& line : c.lines)
            EXPECT_TRUE(HasLineWith(run.out, line)) << "no line with \"" << line.front() << "\" ...\n" << run.out;
    }
}

TEST(AssetToolModCheck, FileTheGameCannotOpenIsABadInput)
{
    ScratchFolder folder;
    // A folder with the right extension exists but holds no text. On Linux a stream may open a
    // folder and fail only when reading, so a check that the file opened would not catch it.
    std::filesystem::create_directory(folder.Path("folder.vexamod"));
    for (const std::string& path : {folder.Path("none.vexamod"), folder.Path("folder.vexamod")})
    {
        SCOPED_TRACE(path);
        const AssetToolRun run = AssetToolRun::Of({"check-mod", path});
        EXPECT_EQ(run.code, 1) << run.Describe();
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(LineCount(run.err), 1) << run.err;
        EXPECT_TRUE(HasLineWith(run.err, {path})) << run.err;
    }
}
