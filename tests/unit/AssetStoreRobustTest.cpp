#include "NonRegularFile.hpp"
#include "TempDir.hpp"

#include "assets/AssetStore.hpp"
#include "assets/AudioDevice.hpp"
#include "assets/MissingAssetError.hpp"
#include "assets/PictureSize.hpp"

#include <SFML/Audio/SoundBuffer.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>

#include <sys/resource.h>

using Vexa::AssetStore;
using Vexa::MissingAssetError;

namespace {

std::string Le(unsigned value, int bytes)
{
    std::string out;
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    return out;
}

std::string Be(unsigned value, int bytes)
{
    std::string out;
    for (int i = bytes - 1; i >= 0; --i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    return out;
}

// A mono 16-bit WAV whose data chunk claims dataBytes but holds heldSamples.
std::string Wav(unsigned dataBytes, unsigned heldSamples)
{
    std::string bytes = "RIFF" + Le(36 + heldSamples * 2, 4) + "WAVEfmt " + Le(16, 4) + Le(1, 2) + Le(1, 2) +
                        Le(8000, 4) + Le(16000, 4) + Le(2, 2) + Le(16, 2) + "data" + Le(dataBytes, 4);
    for (unsigned i = 0; i < heldSamples; ++i)
        bytes += Le(i * 100, 2);
    return bytes;
}

// Headers of the picture kinds the media library reads, declaring a size,
// followed by a few bytes of nothing.
std::string Png(unsigned w, unsigned h)
{
    return std::string("\x89PNG\r\n\x1a\n", 8) + Be(13, 4) + "IHDR" + Be(w, 4) + Be(h, 4) + std::string(9, '\0');
}
std::string Bmp(unsigned w, int h)
{
    return "BM" + Le(154, 4) + Le(0, 4) + Le(54, 4) + Le(40, 4) + Le(w, 4) + Le(static_cast<unsigned>(h), 4) +
           Le(1, 2) + Le(24, 2) + std::string(124, '\0');
}
std::string Jpeg(unsigned w, unsigned h)
{
    return std::string("\xFF\xD8\xFF\xE0", 4) + Be(16, 2) + "JFIF" + std::string(10, '\0') + "\xFF\xC0" + Be(11, 2) +
           "\x08" + Be(h, 2) + Be(w, 2) + std::string(20, '\0');
}

// The most memory the process has held so far.
long PeakMemoryKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

TEST(PictureSize, ReadsTheSizeEveryKindDeclares)
{
    struct Case {
        const char* what;
        std::string bytes;
        std::optional<sf::Vector2u> size;
    };
    const Case cases[] = {
        {"PNG", Png(1920, 1080), sf::Vector2u(1920, 1080)},
        {"BMP stored bottom row first", Bmp(23000, 23000), sf::Vector2u(23000, 23000)},
        {"BMP stored top row first", Bmp(640, -480), sf::Vector2u(640, 480)},
        {"JPEG after an APP0 segment", Jpeg(3000, 2000), sf::Vector2u(3000, 2000)},
        {"GIF", "GIF89a" + Le(320, 2) + Le(200, 2) + std::string(10, '\0'), sf::Vector2u(320, 200)},
        {"PSD", "8BPS" + Be(1, 2) + std::string(6, '\0') + Be(3, 2) + Be(100, 4) + Be(200, 4) + std::string(8, '\0'),
         sf::Vector2u(200, 100)},
        {"PNM with a comment", "P6\n# made by hand\n23000 17\n255\n", sf::Vector2u(23000, 17)},
        {"PNM beyond 32 bits", "P5 99999999999 1\n255\n", sf::Vector2u(4294967295u, 1)},
        {"PNG cut inside its header", Png(10, 10).substr(0, 20), std::nullopt},
        {"JPEG without a frame", std::string("\xFF\xD8\xFF\xE0\x00\x04xx", 8), std::nullopt},
        {"JPEG with a broken segment length", std::string("\xFF\xD8\xFF\xE0\x00\x01", 6), std::nullopt},
        {"text", "not a picture at all", std::nullopt},
        {"empty", "", std::nullopt},
    };
    for (const Case& c : cases) {
        std::istringstream in(c.bytes);
        EXPECT_EQ(Vexa::ReadPictureSize(in), c.size) << c.what;
    }
}

class AssetStoreRobustTest : public ::testing::Test {
protected:
    std::string ErrorOf(const std::string& name)
    {
        try {
            store.GetTexture(name);
        } catch (const MissingAssetError& error) {
            return error.what();
        }
        return "";
    }

    // Every texture here fails to load. Without one GL resource alive, SFML
    // closes its display connection after each and opens it again for the
    // next, and an Xvfb started without -noreset refuses that while it resets.
    static void SetUpTestSuite() { keepsTheDisplayOpen = std::make_unique<sf::Texture>(); }
    static void TearDownTestSuite() { keepsTheDisplayOpen.reset(); }
    static inline std::unique_ptr<sf::Texture> keepsTheDisplayOpen;

    TempDir dir;
    AssetStore store;
};

TEST_F(AssetStoreRobustTest, OversizedOrUnknownPictureIsRefusedBeforeItsPixelsAreRead)
{
    struct Case {
        const char* what;
        std::string bytes;
        const char* reason;
    };
    // Each would make the media library allocate gigabytes (BMP, PNM) or try.
    const Case cases[] = {
        {"BMP of 23000 x 23000 in 154 bytes", Bmp(23000, 23000), "declares 23000 x 23000 pixels"},
        {"PNG over the pixel limit", Png(4097, 4096), "declares 4097 x 4096 pixels"},
        {"JPEG with a side over the limit", Jpeg(16385, 1), "declares 16385 x 1 pixels"},
        {"PNM over the pixel limit", "P6 8192 8192 255\n", "declares 8192 x 8192 pixels"},
        {"a Targa file, not read", std::string(18, '\0') + "xx", "is not a picture of a kind the game reads"},
        {"garbage", "GARBAGE GARBAGE GARBAGE", "is not a picture of a kind the game reads"},
    };
    for (const Case& c : cases) {
        const std::string file = dir.Write("picture.png", c.bytes);
        store.LoadTexture("Background", file, false);
        const std::string error = ErrorOf("Background");
        EXPECT_NE(error.find("\"" + file + "\" " + c.reason), std::string::npos) << c.what << ": " << error;
    }
}

TEST_F(AssetStoreRobustTest, PictureAtTheLimitsGoesToTheMediaLibrary)
{
    struct Case {
        const char* what;
        std::string bytes;
    };
    // Headers with little or nothing behind them: past the size check, the
    // media library reads what it can or finds the file damaged.
    const Case cases[] = {
        {"PNG as wide as a side may be", Png(16384, 1)},
        {"BMP as tall as a side may be", Bmp(1, 16384)},
        {"JPEG of as many pixels as a picture may have", Jpeg(4096, 4096)},
    };
    for (const Case& c : cases) {
        const std::string file = dir.Write(std::string(c.what) + ".png", c.bytes);
        store.LoadTexture(c.what, file, false);
        const std::string error = ErrorOf(c.what);
        EXPECT_TRUE(error.empty() || error.find("\"" + file + "\" is damaged or not a file of its kind") != std::string::npos)
            << c.what << ": " << error;
    }
}

TEST_F(AssetStoreRobustTest, SomethingOtherThanAFileIsNamedAsSuch)
{
    std::filesystem::create_directory(dir.Path("folder.png"));
    MakePipe(dir.Path("pipe.ttf"));
    std::filesystem::create_symlink("/dev/zero", dir.Path("zeros.dat"));

    // Textures want the GL context of this thread; only the pipe may block.
    store.LoadTexture("Folder", dir.Path("folder.png"), false);
    store.LoadTexture("Zeros", dir.Path("zeros.dat"), true);
    ReturnsPromptly(dir.Path("pipe.ttf"), [&] {
        store.LoadFont("Pipe", dir.Path("pipe.ttf"));
        return 0;
    });
    EXPECT_NE(ErrorOf("Folder").find("folder.png\" is not a regular file"), std::string::npos) << ErrorOf("Folder");
    EXPECT_NE(ErrorOf("Zeros").find("zeros.dat\" is not a regular file"), std::string::npos) << ErrorOf("Zeros");
    try {
        store.GetFont("Pipe");
        ADD_FAILURE() << "a pipe loaded as a font";
    } catch (const MissingAssetError& error) {
        EXPECT_NE(std::string(error.what()).find("pipe.ttf\" is not a regular file"), std::string::npos) << error.what();
    }
}

TEST_F(AssetStoreRobustTest, SoundsAndMusicThatArePipesStaySilentWithoutWaiting)
{
    MakePipe(dir.Path("pipe.wav"));
    MakePipe(dir.Path("pipe.ogg"));
    ReturnsPromptly(dir.Path("pipe.wav"), [&] {
        store.LoadSoundBuffer("FIRE_BUFFER", dir.Path("pipe.wav"), false);
        store.LoadSoundBuffer("PACKED", dir.Path("pipe.wav"), true);
        return 0;
    });
    ReturnsPromptly(dir.Path("pipe.ogg"), [&] {
        store.OpenMusic("BackgroundMusic", dir.Path("pipe.ogg"));
        return 0;
    });
    EXPECT_EQ(store.GetSoundBuffer("FIRE_BUFFER").getSampleCount(), 0u);
    EXPECT_EQ(store.GetSoundBuffer("PACKED").getSampleCount(), 0u);
    EXPECT_EQ(store.GetMusic("BackgroundMusic").getDuration(), sf::Time::Zero);
}

TEST_F(AssetStoreRobustTest, WavHeaderCannotMakeTheGameAllocateWhatTheFileDoesNotHold)
{
    struct Case {
        const char* what;
        std::string bytes;
        std::size_t samples;
    };
    const Case cases[] = {
        {"a complete WAV", Wav(200, 100), 100},
        // The media library alone allocates 4 GiB for this and then fails.
        {"a data chunk claiming 4 GiB", Wav(0xFFFFFFF0u, 50), 0},
        {"a data chunk cut short", Wav(400, 100), 0},
        {"no samples", Wav(0, 0), 0},
    };
    for (const Case& c : cases) {
        const long peakBefore = PeakMemoryKiB();
        store.LoadSoundBuffer(c.what, dir.Write("sound.wav", c.bytes), false);
        EXPECT_EQ(store.GetSoundBuffer(c.what).getSampleCount(), c.samples) << c.what;
        EXPECT_LT(PeakMemoryKiB() - peakBefore, 64 * 1024) << c.what << ": the peak memory rose by more than 64 MiB";
    }
    const sf::SoundBuffer& complete = store.GetSoundBuffer("a complete WAV");
    EXPECT_EQ(complete.getSampleRate(), 8000u);
    EXPECT_EQ(complete.getChannelCount(), 1u);
    EXPECT_EQ(complete.getSamples()[99], 9900);
}

} // namespace

namespace {

TEST(AssetStoreSounds, TheGamesOwnSoundsLoadExactlyAsTheMediaLibraryLoadsThem)
{
    // Run where the generated Resources/ is (the build folder).
    for (const char* file : {"Resources/sound/Bullet Sound.wav", "Resources/sound/Rock Break.wav"}) {
        sf::SoundBuffer expected;
        ASSERT_TRUE(expected.loadFromFile(file)) << file;
        AssetStore store;
        store.LoadSoundBuffer("BUFFER", file, false);
        const sf::SoundBuffer& loaded = store.GetSoundBuffer("BUFFER");
        ASSERT_EQ(loaded.getSampleCount(), expected.getSampleCount()) << file;
        EXPECT_EQ(loaded.getSampleRate(), expected.getSampleRate()) << file;
        EXPECT_EQ(loaded.getChannelCount(), expected.getChannelCount()) << file;
        EXPECT_TRUE(std::equal(loaded.getSamples(), loaded.getSamples() + loaded.getSampleCount(), expected.getSamples()))
            << file;
    }
}

TEST(AudioDevice, FoundOnceAnAudioObjectExists)
{
    // The tests run on OpenAL's null device, which is a device all the same;
    // the case without one is played end to end (robust_no_sound_device).
    const sf::SoundBuffer makesTheDeviceOpen;
    EXPECT_TRUE(Vexa::HasAudioDevice());
}

} // namespace
