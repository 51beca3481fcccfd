/*
 * Runs the convert command in both directions, between packed files and ordinary pictures and
 * sounds, and checks what it returns, prints and writes. The helpers build pixels and samples with
 * awkward values; a test puts its input into a fresh ScratchFolder, calls AssetToolRun::Of with
 * the paths, then looks at the exit code, the two text streams and the files left on disk. The
 * round trips feed the output of one run to a second one and compare bytes, while the other tests
 * pin single results, warnings and error texts. An input must be complete on disk before the run
 * starts, and a failing ASSERT ends the whole test, so later cases of its table are not tried.
 */
#include "AssetToolRun.hpp"
#include "PackedWriter.hpp"
#include "ScratchFolder.hpp"

#include "assets/PackedFiles.hpp"

#include <SFML/Audio/OutputSoundFile.hpp>
#include <SFML/Graphics/Image.hpp>

#include <gtest/gtest.h>

#include <filesystem>

namespace
{

// Every pixel different, some fully transparent, some half, most opaque: what
// an artist's sprite with soft edges holds.
sf::Image Sprite(unsigned width, unsigned height)
{
    sf::Image image;
    image.create(width, height);
    for (unsigned y = 0; y < height; ++y)
        for (unsigned x = 0; x < width; ++x)
        {
            // Row-major index, so alpha repeats 0, 128, 255, 255, 255 along the rows. Pixel 0 is
            // (0, 0, 255, 0): the 1 x 1 case therefore fails if a conversion drops the colour
            // under a fully transparent pixel.
            const unsigned n = y * width + x;
            const sf::Uint8 alpha = n % 5 == 0 ? 0 : n % 5 == 1 ? 128 : 255;
            // The casts keep the low 8 bits, so large indices wrap round: n = 40 gives red 280 -
            // 256 = 24.
            image.setPixel(x, y, sf::Color(static_cast<sf::Uint8>(n * 7), static_cast<sf::Uint8>(n * 13 + y),
                                           static_cast<sf::Uint8>(255 - x), alpha));
        }
    return image;
}

// Fills the samples with scattered values by keeping the low 16 bits of a product: index 1 gives
// 31153 and index 2 gives 62306 - 65536 = -3230. The count must be at least 1, since front() and
// back() of an empty vector are undefined.
std::vector<sf::Int16> Samples(std::size_t count)
{
    std::vector<sf::Int16> samples(count);
    for (std::size_t i = 0; i < count; ++i)
        samples[i] = static_cast<sf::Int16>(i * 2654435761u);
    // Both ends of the 16-bit range are forced in, to catch clipping or a sign error. With a count
    // of 1 the second assignment wins and the only sample is 32767.
    samples.front() = -32768;
    samples.back() = 32767;
    return samples;
}

} // namespace

TEST(AssetToolConvert, PackedPictureToPictureAndBackIsByteForByte)
{
    struct Case
    {
        unsigned width;
        unsigned height;
        const char* picture;
    };
    // Unequal sides would show swapped width and height, and 257 (0x0101) needs the second byte of
    // the width word. The capital P.PNG checks that the case of an extension does not matter, and
    // TGA is the second format that has to keep alpha exactly.
    const Case cases[] = {
        {1, 1, "p.png"}, {3, 2, "p.png"}, {257, 3, "p.png"}, {64, 64, "P.PNG"}, {5, 7, "p.tga"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " via " + c.picture);
        ScratchFolder folder;
        std::string error;
        ASSERT_TRUE(PackedWriter::WriteImage(folder.Path("in.dat"), Sprite(c.width, c.height), error)) << error;

        const AssetToolRun unpack = AssetToolRun::Of({"convert", folder.Path("in.dat"), folder.Path(c.picture)});
        ASSERT_EQ(unpack.code, 0) << unpack.Describe();
        EXPECT_EQ(unpack.err, "");
        const AssetToolRun pack = AssetToolRun::Of({"convert", folder.Path(c.picture), folder.Path("out.dat")});
        ASSERT_EQ(pack.code, 0) << pack.Describe();
        EXPECT_EQ(pack.err, "");

        // Comparing whole files covers the header, the pixel order and the colour under
        // transparent pixels at once.
        EXPECT_EQ(FileBytes(folder.Path("out.dat")), FileBytes(folder.Path("in.dat")));
    }
}

TEST(AssetToolConvert, PackedSoundToWavAndBackIsByteForByte)
{
    struct Case
    {
        unsigned rate;
        unsigned channels;
        std::size_t samples;
    };
    // The last number counts samples of all channels together and must be a multiple of the
    // channel count: 1000 over 2 channels are 500 frames, 600 over 6 are 100.
    const Case cases[] = {{44100, 1, 1}, {44100, 1, 4410}, {22050, 2, 1000}, {48000, 6, 600}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.channels) + " channels at " + std::to_string(c.rate));
        ScratchFolder folder;
        std::string error;
        ASSERT_TRUE(PackedWriter::WriteSound(folder.Path("in.dat"), Samples(c.samples), c.rate, c.channels, error))
            << error;

        const AssetToolRun unpack = AssetToolRun::Of({"convert", folder.Path("in.dat"), folder.Path("s.wav")});
        ASSERT_EQ(unpack.code, 0) << unpack.Describe();
        const AssetToolRun pack = AssetToolRun::Of({"convert", folder.Path("s.wav"), folder.Path("out.dat")});
        ASSERT_EQ(pack.code, 0) << pack.Describe();
        EXPECT_EQ(unpack.err + pack.err, "");

        EXPECT_EQ(FileBytes(folder.Path("out.dat")), FileBytes(folder.Path("in.dat")));
    }
}

TEST(AssetToolConvert, WavFromAnotherProgramPacksIntoTheGamesLayout)
{
    ScratchFolder folder;
    // Six samples in 2 channels make 3 frames. The negative and extreme values show whether sign
    // and byte order survive.
    const std::vector<sf::Int16> samples = {1, -2, 300, -32768, 32767, 0};
    {
        // The inner block destroys the writer before the tool runs; its destructor closes the
        // file, without which the WAV could still be incomplete on disk.
        sf::OutputSoundFile wav;
        ASSERT_TRUE(wav.openFromFile(folder.Path("effect.wav"), 11025, 2));
        wav.write(samples.data(), samples.size());
    }
    const AssetToolRun run = AssetToolRun::Of({"convert", folder.Path("effect.wav"), folder.Path("effect.dat")});
    ASSERT_EQ(run.code, 0) << run.Describe();
    EXPECT_TRUE(HasLineWith(run.out, {"effect.dat", "11025 Hz", "2 channels", "6 samples"})) << run.out;

    // Numbers are little-endian: 11025 is 0x2B11, stored as 11 2B 00 00, and -2 is 0xFFFE, stored
    // as FE FF. The file has 8 + 6 x 2 = 20 bytes.
    const std::vector<unsigned char> expected = {0x11, 0x2B, 0, 0, 2, 0, 0, 0,   // 11025 Hz, 2 channels
                                                 0x01, 0x00, 0xFE, 0xFF, 0x2C, 0x01, // 1, -2, 300
                                                 0x00, 0x80, 0xFF, 0x7F, 0x00, 0x00}; // -32768, 32767, 0
    EXPECT_EQ(FileBytes(folder.Path("effect.dat")), expected);
}

TEST(AssetToolConvert, TruncatedPackedPictureUnpacksAsTheGameShowsItWithAWarning)
{
    ScratchFolder folder;
    // 2 x 1, but only the first pixel is in the file.
    WriteFileBytes(folder.Path("cut.dat"), {2, 0, 0, 0, 1, 0, 0, 0, 10, 20, 30, 255});

    // The header asks for 8 + 2 x 1 x 4 = 16 bytes and the file has 12. Convert still succeeds
    // with code 0 and only warns, whereas the info command returns 1 for a truncated picture.
    const AssetToolRun run = AssetToolRun::Of({"convert", folder.Path("cut.dat"), folder.Path("cut.png")});
    ASSERT_EQ(run.code, 0) << run.Describe();
    EXPECT_TRUE(HasLineWith(run.err, {"warning", "cut.dat", "truncated: 1 pixel missing"})) << run.err;
    EXPECT_EQ(LineCount(run.err), 1) << run.err;

    sf::Image picture;
    // PNG keeps alpha, so the missing pixel can be told apart from an opaque black one.
    ASSERT_TRUE(picture.loadFromFile(folder.Path("cut.png")));
    EXPECT_EQ(picture.getPixel(0, 0), sf::Color(10, 20, 30, 255));
    EXPECT_EQ(picture.getPixel(1, 0), sf::Color(0, 0, 0, 0));
}

TEST(AssetToolConvert, LossyOrOpaqueFormatsWarnAndLosslessOnesDoNot)
{
    struct Case
    {
        const char* output;
        bool translucent;
        const char* warning; // "" for none
    };
    // A translucent image has its second row set to alpha 0, 100 and 200, hence the 3 pixels in
    // the warnings; its first row stays opaque. The opaque BMP must be silent because nothing is
    // lost, while JPEG warns even then.
    const Case cases[] = {
        {"a.bmp", true, "BMP keeps no transparency: 3 pixels"},
        {"a.bmp", false, ""},
        {"a.jpg", false, "JPEG is lossy"},
        {"a.jpeg", true, "keeps no transparency (3 pixels"},
        {"a.tga", true, ""},
        {"a.png", true, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.output) + (c.translucent ? " translucent" : " opaque"));
        ScratchFolder folder;
        sf::Image image;
        image.create(3, 2, sf::Color(40, 80, 120));
        if (c.translucent)
            for (unsigned x = 0; x < 3; ++x)
                image.setPixel(x, 1, sf::Color(40, 80, 120, static_cast<sf::Uint8>(x * 100)));
        std::string error;
        ASSERT_TRUE(PackedWriter::WriteImage(folder.Path("a.dat"), image, error)) << error;

        const AssetToolRun run = AssetToolRun::Of({"convert", folder.Path("a.dat"), folder.Path(c.output)});
        ASSERT_EQ(run.code, 0) << run.Describe();
        EXPECT_TRUE(std::filesystem::exists(folder.Path(c.output)));
        if (*c.warning == '\0')
            EXPECT_EQ(run.err, "");
        else
            EXPECT_TRUE(HasLineWith(run.err, {"warning", c.output, c.warning})) << run.err;
    }
}

TEST(AssetToolConvert, BadInputsFailWithOneLineNamingTheFile)
{
    struct Case
    {
        const char* what;
        const char* input;
        std::vector<unsigned char> bytes; // not written when empty
        const char* output;
        const char* says;
    };
    const std::vector<unsigned char> text = {'h', 'e', 'l', 'l', 'o', '\n'};
    // Header words are little-endian: 01 40 is 16385, one more than the limit, and 44 AC is 44100
    // Hz. The half frame comes from 6 data bytes, which are 3 samples for 2 channels.
    const Case cases[] = {
        {"missing picture", "none.png", {}, "out.dat", "no such file"},
        {"missing packed file", "none.dat", {}, "out.png", "no such file"},
        {"text named .png", "fake.png", text, "out.dat", "not a picture"},
        {"text named .wav", "fake.wav", text, "out.dat", "not a sound"},
        {"packed picture of width 0", "zero.dat", {0, 0, 0, 0, 1, 0, 0, 0}, "out.png", "no picture"},
        {"packed picture over the side limit", "wide.dat", {0x01, 0x40, 0, 0, 1, 0, 0, 0}, "out.png", "16384"},
        {"packed sound with no channels", "mute.dat", {0x44, 0xAC, 0, 0, 0, 0, 0, 0, 1, 0}, "out.wav",
         "0 channels"},
        {"packed stereo sound with half a frame", "half.dat", {0x44, 0xAC, 0, 0, 2, 0, 0, 0, 1, 0, 2, 0, 3, 0},
         "out.wav", "incomplete last frame"},
        {"packed sound of a header only", "empty.dat", {0x44, 0xAC, 0, 0, 1, 0, 0, 0}, "out.wav", "no samples"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ScratchFolder folder;
        if (!c.bytes.empty())
            WriteFileBytes(folder.Path(c.input), c.bytes);

        // For the cases without bytes the input path does not exist at this point, which is the
        // failure they test.
        const AssetToolRun run = AssetToolRun::Of({"convert", folder.Path(c.input), folder.Path(c.output)});
        EXPECT_EQ(run.code, 1) << run.Describe();
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(LineCount(run.err), 1) << run.err;
        EXPECT_TRUE(HasLineWith(run.err, {"zarkovia-asset: ", folder.Path(c.input), c.says})) << run.err;
        EXPECT_FALSE(std::filesystem::exists(folder.Path(c.output)));
    }
}

TEST(AssetToolConvert, PictureTheGameWouldNotReadIsNotPacked)
{
    ScratchFolder folder;
    sf::Image wide;
    // One pixel over the limit. The text expected below spells out 16385, and the bad-input table
    // has the bytes of 16385 and the text 16384, so all of them must follow if the constant
    // changes.
    wide.create(Vexa::kMaxPackedImageSide + 1, 1, sf::Color::Green);
    ASSERT_TRUE(wide.saveToFile(folder.Path("wide.png")));

    const AssetToolRun run = AssetToolRun::Of({"convert", folder.Path("wide.png"), folder.Path("wide.dat")});
    EXPECT_EQ(run.code, 1) << run.Describe();
    EXPECT_TRUE(HasLineWith(run.err, {"wide.png", "16385 x 1 pixels", "nothing written"})) << run.err;
    EXPECT_FALSE(std::filesystem::exists(folder.Path("wide.dat")));
}

TEST(AssetToolConvert, UnwritableOutputFailsNamingIt)
{
    ScratchFolder folder;
    // The input is a valid red pixel of 8 + 4 bytes, so the only thing that can fail is the output
    // path, whose folder is never created.
    WriteFileBytes(folder.Path("red.dat"), {1, 0, 0, 0, 1, 0, 0, 0, 0xFF, 0, 0, 0xFF});
    const std::string into = folder.Path("no-such-folder/red.png");

    const AssetToolRun run = AssetToolRun::Of({"convert", folder.Path("red.dat"), into});
    EXPECT_EQ(run.code, 1) << run.Describe();
    EXPECT_EQ(LineCount(run.err), 1) << run.err;
    EXPECT_TRUE(HasLineWith(run.err, {into, "cannot write"})) << run.err;
}
