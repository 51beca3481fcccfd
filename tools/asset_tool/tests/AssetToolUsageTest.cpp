/*
 * Checks how the tool answers calls that do no work: requests for help and wrong command lines.
 * Both tests run tables of argument lists through AssetToolRun::Of and look at the exit code, at
 * which stream was written and at fragments of the text. Help belongs on stdout with code 0, a
 * usage error on stderr with code 2, and the other stream has to stay empty.
 */
#include "AssetToolRun.hpp"

#include <gtest/gtest.h>

TEST(AssetToolUsage, HelpListsTheCommandsAndExitCodes)
{
    // Help has to win wherever it stands, also after a command and its file name.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--help"}, {"-h"}, {"convert", "--help"}, {"info", "x.dat", "--help"}})
    {
        SCOPED_TRACE(args.front());
        const AssetToolRun run = AssetToolRun::Of(args);
        EXPECT_EQ(run.code, 0) << run.Describe();
        EXPECT_EQ(run.err, "");
        for (const char* part : {"convert IN OUT", "info [--image | --sound] FILE.dat", "check-mod FILE",
                                 "Exit codes:", "  0  done", "  1  bad input file", "  2  usage error"})
            EXPECT_NE(run.out.find(part), std::string::npos) << part;
    }
}

TEST(AssetToolUsage, WrongCallsExitWithTwoAndOneLine)
{
    struct Case
    {
        std::vector<std::string> args;
        const char* says;
    };
    // The expected texts are fragments, and several of them pin the count and its wording, as in
    // "1 argument" against "3 arguments".
    const Case cases[] = {
        {{}, "no command given"},
        {{"pack", "a.png"}, "unknown command \"pack\""},
        {{"convert", "a.dat"}, "convert needs IN and OUT, got 1 argument"},
        {{"convert", "a.dat", "b.png", "c.png"}, "got 3 arguments"},
        {{"convert", "a.dat", "b.dat"}, "one file that is not .dat"},
        {{"convert", "a.png", "b.jpg"}, "a .dat file as IN or OUT"},
        {{"convert", "a.dat", "b.gif"}, "cannot unpack into \"b.gif\""},
        {{"convert", "a.mp3", "b.dat"}, "cannot pack \"a.mp3\""},
        {{"convert", "--fast", "a.dat", "b.png"}, "no option \"--fast\""},
        {{"info"}, "info needs one FILE.dat, got 0 files"},
        {{"info", "a.dat", "b.dat"}, "got 2 files"},
        {{"info", "--image", "--sound", "a.dat"}, "not both"},
        {{"info", "--picture", "a.dat"}, "not \"--picture\""},
        {{"check-mod"}, "check-mod needs one FILE, got 0 arguments"},
        {{"check-mod", "a", "b"}, "got 2 arguments"},
    };
    for (const Case& c : cases)
    {
        // Labelled by the expected message, because the first case has no arguments whose front
        // could be taken.
        SCOPED_TRACE(c.says);
        const AssetToolRun run = AssetToolRun::Of(c.args);
        EXPECT_EQ(run.code, 2) << run.Describe();
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(LineCount(run.err), 1) << run.err;
        // The prefix, the message and the hint must share one line in this order; together with
        // the count above, nothing else may be printed.
        EXPECT_TRUE(HasLineWith(run.err, {"zarkovia-asset: ", c.says, "see zarkovia-asset --help"})) << run.err;
    }
}
