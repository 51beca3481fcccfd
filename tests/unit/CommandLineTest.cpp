/*
 * Reads command lines from tables of cases and compares the options, or the exact words of the
 * refusal, with what is expected. CommandLine::Parse turns arguments into LaunchOptions or throws
 * a CommandLineError. It knows nothing of the screen, so whether a window fits is a second step:
 * CheckWindowFits takes the parsed options and the desktop's size and throws the same error. The
 * last test looks for the options and keys in the help text.
 */
#include "core/CommandLine.hpp"
#include "core/CommandLineError.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Vexa::CommandLine;
using Vexa::CommandLineError;
using Vexa::LaunchOptions;
using Action = Vexa::LaunchOptions::Action;

namespace {

// Names the failing case in a message: "--window" and "800x600" become "[--window 800x600]". The
// brackets keep an empty command line visible as "[]".
std::string Joined(const std::vector<std::string>& arguments)
{
    std::string text;
    for (const std::string& argument : arguments)
        text += (text.empty() ? "" : " ") + argument;
    return "[" + text + "]";
}

TEST(CommandLine, ReadsTheWindowThePlayerAsksFor)
{
    struct Case {
        std::vector<std::string> arguments;
        Action action;
        bool fullscreen;
        // 0x0 means that no size was asked for. It cannot be mistaken for a request, since
        // anything under 320x180 is refused.
        sf::Vector2u size;
    };
    // A repeated option counts as given last, a capital X separates the sides as well as a small
    // one, and a size given beside --fullscreen is kept. Help wins over an earlier --version.
    const Case cases[] = {
        {{}, Action::Play, false, {0, 0}},
        {{"--window", "1280x720"}, Action::Play, false, {1280, 720}},
        {{"--window=1366X768"}, Action::Play, false, {1366, 768}},
        {{"--window", "320x180"}, Action::Play, false, {320, 180}},
        {{"--fullscreen"}, Action::Play, true, {0, 0}},
        {{"--window", "800x600", "--fullscreen"}, Action::Play, true, {800, 600}},
        {{"--window", "800x600", "--window", "1024x768"}, Action::Play, false, {1024, 768}},
        {{"--help"}, Action::ShowHelp, false, {0, 0}},
        {{"-h"}, Action::ShowHelp, false, {0, 0}},
        {{"--version"}, Action::ShowVersion, false, {0, 0}},
        {{"--version", "--help"}, Action::ShowHelp, false, {0, 0}},
        // "--" ends the options, as everywhere.
        {{"--"}, Action::Play, false, {0, 0}},
        {{"--fullscreen", "--"}, Action::Play, true, {0, 0}},
        // Leading zeros are zeros, however many there are.
        {{"--window", "01280x0720"}, Action::Play, false, {1280, 720}},
        {{"--window", "0000001280x720"}, Action::Play, false, {1280, 720}},
        {{"--window", "000000000000000000000000001280x00000000000000000000000720"}, Action::Play, false, {1280, 720}},
        // The largest side read; whether it fits is the desktop's to say.
        {{"--window", "100000x100000"}, Action::Play, false, {100000, 100000}},
    };
    for (const Case& c : cases) {
        const LaunchOptions options = CommandLine::Parse(c.arguments);
        EXPECT_EQ(options.action, c.action) << Joined(c.arguments);
        EXPECT_EQ(options.fullscreen, c.fullscreen) << Joined(c.arguments);
        EXPECT_EQ(options.windowSize, c.size) << Joined(c.arguments);
    }
}

TEST(CommandLine, ReadsThePaceOfFramesThePlayerAsksFor)
{
    struct Case {
        std::vector<std::string> arguments;
        bool verticalSync;
        // 0 means no cap, which no player can ask for by number: the lowest cap taken is 30.
        unsigned maxFramesPerSecond;
    };
    // Both ends of the range, 30 and 1000, are allowed. Giving --vsync twice is harmless, while of
    // two caps the later one holds.
    const Case cases[] = {
        {{}, false, 0},
        {{"--vsync"}, true, 0},
        {{"--max-fps", "60"}, false, 60},
        {{"--max-fps=144"}, false, 144},
        {{"--max-fps", "30"}, false, 30},
        {{"--max-fps", "1000"}, false, 1000},
        {{"--max-fps", "0060"}, false, 60},
        {{"--max-fps", "60", "--max-fps", "120"}, false, 120},
        {{"--vsync", "--vsync", "--fullscreen"}, true, 0},
        {{"--window", "1280x720", "--max-fps", "75"}, false, 75},
    };
    for (const Case& c : cases) {
        const LaunchOptions options = CommandLine::Parse(c.arguments);
        EXPECT_EQ(options.action, Action::Play) << Joined(c.arguments);
        EXPECT_EQ(options.verticalSync, c.verticalSync) << Joined(c.arguments);
        EXPECT_EQ(options.maxFramesPerSecond, c.maxFramesPerSecond) << Joined(c.arguments);
    }
}

TEST(CommandLine, RefusesWhatItCannotUseNamingIt)
{
    struct Case {
        std::vector<std::string> arguments;
        // Compared in full, so a change to the wording of a message has to be made here as well.
        std::string message;
    };
    // Text that cannot be read as a size is quoted, while a size that was read but is too small
    // appears without quotes, as it was typed. A side above 100000 counts as unreadable, but a
    // frame cap too long to convert is simply outside its range. An option that needs a value
    // takes the next argument whatever it is, so "--max-fps --vsync" complains about the value. A
    // --help does not excuse a wrong option after it.
    const Case cases[] = {
        {{"--fulscreen"}, "unknown option \"--fulscreen\""},
        {{"-f"}, "unknown option \"-f\""},
        {{"level2"}, "unexpected argument \"level2\""},
        {{"--window"}, "--window needs a size such as 1280x720"},
        {{"--window", "1280"}, "--window \"1280\" is not a size such as 1280x720"},
        {{"--window", "1280x"}, "--window \"1280x\" is not a size such as 1280x720"},
        {{"--window", "x720"}, "--window \"x720\" is not a size such as 1280x720"},
        {{"--window", "-1280x720"}, "--window \"-1280x720\" is not a size such as 1280x720"},
        {{"--window", "1280x720x3"}, "--window \"1280x720x3\" is not a size such as 1280x720"},
        {{"--window", "12.5x720"}, "--window \"12.5x720\" is not a size such as 1280x720"},
        {{"--window", "99999999999x720"}, "--window \"99999999999x720\" is not a size such as 1280x720"},
        {{"--window=640 x480"}, "--window \"640 x480\" is not a size such as 1280x720"},
        {{"--window", "319x180"}, "--window 319x180 is smaller than the smallest window, 320x180"},
        {{"--window", "320x179"}, "--window 320x179 is smaller than the smallest window, 320x180"},
        {{"--help", "--bogus"}, "unknown option \"--bogus\""},
        // Too many digits to convert is too large, never a crash.
        {{"--window", "123456789012345678901234567890x720"},
         "--window \"123456789012345678901234567890x720\" is not a size such as 1280x720"},
        {{"--window", "1280x0000000100001"}, "--window \"1280x0000000100001\" is not a size such as 1280x720"},
        {{"--window", "100001x720"}, "--window \"100001x720\" is not a size such as 1280x720"},
        {{"--window", "0000000x720"}, "--window 0000000x720 is smaller than the smallest window, 320x180"},
        // Nothing is expected after the options.
        {{"--", "--window"}, "unexpected argument \"--window\""},
        {{"--fullscreen", "--", "level2"}, "unexpected argument \"level2\""},
        {{"--", "--"}, "unexpected argument \"--\""},
        // A frame cap is a whole number in range, and never beside vertical sync.
        {{"--max-fps"}, "--max-fps needs a number of frames a second, 30 to 1000"},
        {{"--max-fps", "29"}, "--max-fps 29 is outside 30 to 1000 frames a second"},
        {{"--max-fps", "1001"}, "--max-fps 1001 is outside 30 to 1000 frames a second"},
        {{"--max-fps", "0"}, "--max-fps 0 is outside 30 to 1000 frames a second"},
        {{"--max-fps", "99999999999999999999"}, "--max-fps 99999999999999999999 is outside 30 to 1000 frames a second"},
        {{"--max-fps", "60.5"}, "--max-fps \"60.5\" is not a number of frames a second, 30 to 1000"},
        {{"--max-fps", "-60"}, "--max-fps \"-60\" is not a number of frames a second, 30 to 1000"},
        {{"--max-fps="}, "--max-fps \"\" is not a number of frames a second, 30 to 1000"},
        {{"--max-fps", "--vsync"}, "--max-fps \"--vsync\" is not a number of frames a second, 30 to 1000"},
        {{"--vsync", "--max-fps", "60"}, "--vsync and --max-fps cannot be used together: choose one"},
        {{"--max-fps=60", "--vsync"}, "--vsync and --max-fps cannot be used together: choose one"},
        {{"--vsync", "--max-fps", "30"}, "--vsync and --max-fps cannot be used together: choose one"},
        {{"--vsync", "--max-fps", "31"}, "--vsync and --max-fps cannot be used together: choose one"},
        {{"--max-fps=1000", "--vsync"}, "--vsync and --max-fps cannot be used together: choose one"},
        {{"--vsync=on"}, "unknown option \"--vsync=on\""},
    };
    for (const Case& c : cases) {
        try {
            CommandLine::Parse(c.arguments);
            // Reached only when Parse did not throw. Without it, a command line wrongly accepted
            // would pass unnoticed.
            ADD_FAILURE() << Joined(c.arguments) << " was taken";
        } catch (const CommandLineError& error) {
            // Only CommandLineError is caught, so any other exception, such as one from a failed
            // number conversion, fails the test.
            EXPECT_EQ(std::string(error.what()), c.message) << Joined(c.arguments);
        }
    }
}

TEST(CommandLine, AChosenWindowMustFitOnTheDesktop)
{
    struct Case {
        std::vector<std::string> arguments;
        sf::Vector2u desktop;
        std::string refusal; // empty: it fits
    };
    // A window exactly as large as the desktop fits, and one pixel more on either side does not.
    // On the 1080x1920 desktop, 1920x1080 is refused because its width of 1920 exceeds 1080,
    // although it would fit if turned. Without --window there is nothing to check.
    const Case cases[] = {
        {{"--window", "1920x1080"}, {1920, 1080}, ""},
        {{"--window", "1921x1080"}, {1920, 1080}, "--window 1921x1080 is larger than the desktop, 1920x1080"},
        {{"--window", "1920x1081"}, {1920, 1080}, "--window 1920x1081 is larger than the desktop, 1920x1080"},
        {{"--window", "1366x768"}, {1366, 768}, ""},
        {{"--window", "1367x768"}, {1366, 768}, "--window 1367x768 is larger than the desktop, 1366x768"},
        {{"--window", "1366x769"}, {1366, 768}, "--window 1366x769 is larger than the desktop, 1366x768"},
        // A desktop turned on its side: each side against its own.
        {{"--window", "1080x1920"}, {1080, 1920}, ""},
        {{"--window", "1920x1080"}, {1080, 1920}, "--window 1920x1080 is larger than the desktop, 1080x1920"},
        {{}, {1920, 1080}, ""},
    };
    for (const Case& c : cases) {
        const std::string where = Joined(c.arguments) + " on " + std::to_string(c.desktop.x) + "x" +
                                  std::to_string(c.desktop.y);
        try {
            CommandLine::CheckWindowFits(CommandLine::Parse(c.arguments), c.desktop);
            // Reached when nothing was thrown, so a case that expects a refusal fails here, and
            // one that expects none passes with its empty text.
            EXPECT_EQ(c.refusal, "") << where << " was taken";
        } catch (const CommandLineError& error) {
            EXPECT_EQ(std::string(error.what()), c.refusal) << where;
        }
    }
}

TEST(CommandLine, HelpListsTheOptionsAndTheKeys)
{
    const std::string usage = CommandLine::Usage();
    // The single letters carry a space after them, so that a capital P or C inside a longer word
    // is not enough to match.
    for (const char* item : {"--window WIDTHxHEIGHT", "--fullscreen", "--max-fps N", "--vsync", "--help", "--version",
                             "F11", "Alt+Enter", "Space", "Shift", "P ", "C ", "Resources/Data/controls.txt"})
        EXPECT_NE(usage.find(item), std::string::npos) << item;
    // Searching backwards from position 0 can only match at the very start, so this checks the
    // beginning and leaves the rest of the version text open.
    EXPECT_EQ(CommandLine::Version().rfind("zarkovia ", 0), 0u);
}

} // namespace
