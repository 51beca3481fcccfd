/*
 * Checks what the info command says about packed files: which kind it takes them for, the sizes it
 * derives from the header, and the exit code. A case writes its bytes to f.dat in a fresh
 * ScratchFolder, runs the tool with or without a forcing option and searches the printed lines for
 * text fragments. Descriptions are expected on standard output, even when the status is bad and
 * the code is 1; a file that cannot be described gives one line on standard error instead.
 */
#include "AssetToolRun.hpp"
#include "ScratchFolder.hpp"

#include <gtest/gtest.h>

namespace
{

// Appends the given number of zero bytes to a header taken by value; the number is what is added,
// not the final size. An 8-byte header with 10 zeros gives an 18-byte file.
std::vector<unsigned char> Bytes(std::vector<unsigned char> header, std::size_t zeros)
{
    header.resize(header.size() + zeros, 0);
    return header;
}

} // namespace

TEST(AssetToolInfo, DescribesPackedFilesAndTheirSizeAgainstTheirHeader)
{
    struct Case
    {
        const char* what;
        std::vector<unsigned char> bytes;
        const char* option; // "" for a guess
        // Expected to be 1 when picture or sound data is missing or the header describes none, but
        // 0 when there are only surplus bytes, which are ignored.
        int code;
        // Each inner list is one HasLineWith call. It must not be empty, because the failure
        // message prints its front().
        std::vector<std::vector<std::string>> lines;
    };
    // The 2 x 2 picture needs 24 bytes and has 18: the 6 missing bytes are one and a half pixels,
    // reported as 2 because a partly present one counts as missing. The stereo sound has 88200
    // data bytes, so 44100 samples, 22050 per channel and 1 second at 22050 Hz. The mono one has
    // 7, so 3 samples, 3 / 44100 s = 0.068 ms, and a byte left over. Read as a sound, the red
    // pixel is 2 samples at 1 Hz, hence 2 seconds.
    const Case cases[] = {
        {"the 12-byte red pixel",
         {1, 0, 0, 0, 1, 0, 0, 0, 0xFF, 0, 0, 0xFF},
         "",
         0,
         {{"packed picture (guessed", "12 bytes are exactly 8 + 1 x 1 x 4", "--sound"},
          {"width:", "1 pixel"},
          {"height:", "1 pixel"},
          {"expected size:", "12 bytes"},
          {"status:", "complete"}}},
        {"a picture missing one and a half pixels",
         Bytes({2, 0, 0, 0, 2, 0, 0, 0}, 10),
         "--image",
         1,
         {{"packed picture (as asked)"},
          {"expected size:", "24 bytes (8 + 2 x 2 x 4)"},
          {"file size:", "18 bytes"},
          {"status:", "truncated: 2 pixels missing", "transparent black"}}},
        {"a picture with extra bytes",
         Bytes({1, 0, 0, 0, 1, 0, 0, 0}, 4 + 3),
         "--image",
         0,
         {{"file size:", "15 bytes"}, {"status:", "3 extra bytes ignored"}}},
        {"a picture of width 0",
         {0, 0, 0, 0, 5, 0, 0, 0},
         "--image",
         1,
         {{"width:", "0 pixels"}, {"height:", "5 pixels"}, {"status:", "no picture"}}},
        {"a stereo sound",
         Bytes({0x22, 0x56, 0, 0, 2, 0, 0, 0}, 2 * 22050 * 2),
         "",
         0,
         {{"packed sound (guessed", "22050 Hz and 2 channels", "--image"},
          {"sample rate:", "22050 Hz"},
          {"channels:", "2 (stereo)"},
          {"samples:", "44100 (22050 per channel)"},
          {"duration:", "1.000 s"},
          {"status:", "complete"}}},
        {"a mono sound of 8 + 7 bytes",
         Bytes({0x44, 0xAC, 0, 0, 1, 0, 0, 0}, 7),
         "",
         0,
         {{"packed sound (guessed"},
          {"channels:", "1 (mono)"},
          {"samples:", "3"},
          {"duration:", "0.068 ms"},
          {"file size:", "15 bytes (8 + 3 x 2 + 1)"},
          {"status:", "odd trailing byte ignored"}}},
        {"a sound with no channels",
         Bytes({0x44, 0xAC, 0, 0, 0, 0, 0, 0}, 4),
         "--sound",
         1,
         {{"packed sound (as asked)"}, {"status:", "no sound", "0 channels"}}},
        {"a stereo sound with half a frame",
         Bytes({0x44, 0xAC, 0, 0, 2, 0, 0, 0}, 6),
         "--sound",
         1,
         {{"samples:", "3 (1 per channel)"}, {"status:", "incomplete last frame: it holds 1 of 2 samples"}}},
        {"a picture read as a sound when asked",
         {1, 0, 0, 0, 1, 0, 0, 0, 0xFF, 0, 0, 0xFF},
         "--sound",
         0,
         {{"packed sound (as asked)"}, {"sample rate:", "1 Hz"}, {"duration:", "2.000 s"}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ScratchFolder folder;
        WriteFileBytes(folder.Path("f.dat"), c.bytes);
        std::vector<std::string> args = {"info"};
        if (*c.option != '\0')
            args.push_back(c.option);
        args.push_back(folder.Path("f.dat"));

        const AssetToolRun run = AssetToolRun::Of(args);
        EXPECT_EQ(run.code, c.code) << run.Describe();
        EXPECT_TRUE(HasLineWith(run.out, {folder.Path("f.dat") + ": packed"})) << run.out;
        for (const auto& line : c.lines)
            EXPECT_TRUE(HasLineWith(run.out, line)) << "no line with \"" << line.front() << "\" ...\n" << run.out;
    }
}

TEST(AssetToolInfo, FilesOfNoRecognisableKindAskForTheOption)
{
    struct Case
    {
        const char* what;
        std::vector<unsigned char> bytes;
        const char* says;
    };
    // The first case fails both readings: its words are far above the highest plausible rate and
    // channel count. Unlike in the convert table, empty bytes here mean an existing file of length
    // 0.
    const Case cases[] = {
        {"huge header words", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 1, 2}, "say --image or --sound"},
        {"shorter than the header", {1, 0, 0, 0, 1}, "shorter than the 8-byte header"},
        {"empty", {}, "shorter than the 8-byte header"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ScratchFolder folder;
        WriteFileBytes(folder.Path("f.dat"), c.bytes);
        const AssetToolRun run = AssetToolRun::Of({"info", folder.Path("f.dat")});
        EXPECT_EQ(run.code, 1) << run.Describe();
        EXPECT_EQ(LineCount(run.err), 1) << run.err;
        EXPECT_TRUE(HasLineWith(run.err, {folder.Path("f.dat"), c.says})) << run.err;
    }
}

TEST(AssetToolInfo, MissingFileOrFolderIsABadInput)
{
    ScratchFolder folder;
    // The braced list keeps both strings alive for the whole loop, so the reference stays valid.
    for (const std::string& path : {folder.Path("none.dat"), folder.Path("")})
    {
        SCOPED_TRACE(path);
        const AssetToolRun run = AssetToolRun::Of({"info", path});
        EXPECT_EQ(run.code, 1) << run.Describe();
        EXPECT_EQ(LineCount(run.err), 1) << run.err;
        EXPECT_TRUE(HasLineWith(run.err, {path})) << run.err;
    }
}
