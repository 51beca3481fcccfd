#include "PackedBytes.hpp"
#include "TempDir.hpp"

#include "assets/AssetStore.hpp"
#include "assets/MissingAssetError.hpp"

#include <SFML/Graphics/Sprite.hpp>

#include <gtest/gtest.h>

using Vexa::AssetStore;
using Vexa::MissingAssetError;

namespace {

// A mono 16-bit WAV file of a few samples.
std::string WavBytes(std::size_t samples)
{
    auto le = [](std::string& out, unsigned value, int size) {
        for (int i = 0; i < size; ++i)
            out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    };
    std::string bytes = "RIFF";
    le(bytes, static_cast<unsigned>(36 + samples * 2), 4);
    bytes += "WAVEfmt ";
    le(bytes, 16, 4);
    le(bytes, 1, 2);
    le(bytes, 1, 2);
    le(bytes, 8000, 4);
    le(bytes, 16000, 4);
    le(bytes, 2, 2);
    le(bytes, 16, 2);
    bytes += "data";
    le(bytes, static_cast<unsigned>(samples * 2), 4);
    for (std::size_t i = 0; i < samples; ++i)
        le(bytes, static_cast<unsigned>(i * 1000), 2);
    return bytes;
}

class AssetStoreTest : public ::testing::Test {
protected:
    TempDir dir;
    AssetStore store;
};

TEST_F(AssetStoreTest, ReloadKeepsTheEntryAndSpritesSeeNewPixels)
{
    store.LoadTexture("Ship", dir.Write("a.dat", PackedImage(2, 2, sf::Color::Red)), true);
    sf::Texture* entry = &store.GetTexture("Ship");
    sf::Sprite sprite(*entry);

    store.LoadTexture("Ship", dir.Write("b.dat", PackedImage(2, 2, sf::Color::Blue)), true);
    EXPECT_EQ(&store.GetTexture("Ship"), entry);
    EXPECT_EQ(sprite.getTexture(), entry);
    EXPECT_EQ(entry->copyToImage().getPixel(1, 1), sf::Color::Blue);
}

TEST_F(AssetStoreTest, FailedReloadKeepsTheOldTexture)
{
    store.LoadTexture("Ship", dir.Write("a.dat", PackedImage(3, 1, sf::Color::Green)), true);
    store.LoadTexture("Ship", dir.Path("missing.dat"), true);
    store.LoadTexture("Ship", dir.Write("empty.dat", PackedImage(0, 4, sf::Color::Red)), true);
    store.LoadTexture("Ship", dir.Path("missing.png"), false);

    EXPECT_EQ(store.GetTexture("Ship").getSize(), sf::Vector2u(3, 1));
    EXPECT_EQ(store.GetTexture("Ship").copyToImage().getPixel(0, 0), sf::Color::Green);
}

TEST_F(AssetStoreTest, MissingTextureOrFontIsAnErrorNamingTheFile)
{
    store.LoadTexture("Game Background", "Resources/res/Nowhere.dat", true);
    store.LoadFont("Alger Font", "Resources/fonts/Nowhere.ttf");

    try {
        store.GetTexture("Game Background");
        FAIL() << "expected an error";
    } catch (const MissingAssetError& error) {
        EXPECT_NE(std::string(error.what()).find("\"Resources/res/Nowhere.dat\""), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find("Game Background"), std::string::npos) << error.what();
    }
    try {
        store.GetFont("Alger Font");
        FAIL() << "expected an error";
    } catch (const MissingAssetError& error) {
        EXPECT_NE(std::string(error.what()).find("\"Resources/fonts/Nowhere.ttf\""), std::string::npos)
            << error.what();
    }
    EXPECT_THROW(store.GetTexture("Never Loaded"), std::out_of_range);
    EXPECT_THROW(store.GetFont("Never Loaded"), std::out_of_range);
}

TEST_F(AssetStoreTest, MissingAudioNamesGiveSilentEntries)
{
    EXPECT_EQ(store.GetSoundBuffer("nothing").getSampleCount(), 0u);
    EXPECT_EQ(store.GetSound("nothing").getBuffer(), nullptr);
    EXPECT_EQ(store.GetMusic("nothing").getDuration(), sf::Time::Zero);

    store.LoadSoundBuffer("missing wav", dir.Path("missing.wav"), false);
    EXPECT_EQ(store.GetSoundBuffer("missing wav").getSampleCount(), 0u);
    store.LoadSoundBuffer("missing dat", dir.Path("missing.dat"), true);
    EXPECT_EQ(store.GetSoundBuffer("missing dat").getSampleCount(), 0u);

    store.OpenMusic("music", dir.Path("missing.ogg"));
    store.GetMusic("music").play();
    EXPECT_EQ(store.GetMusic("music").getStatus(), sf::SoundSource::Stopped);
}

TEST_F(AssetStoreTest, ReloadingABufferDetachesItsSoundsUntilSetAgain)
{
    store.LoadSoundBuffer("FIRE_BUFFER", dir.Write("a.wav", WavBytes(4)), false);
    store.SetSoundBuffer("FIRE_SOUND", store.GetSoundBuffer("FIRE_BUFFER"));
    ASSERT_EQ(store.GetSound("FIRE_SOUND").getBuffer(), &store.GetSoundBuffer("FIRE_BUFFER"));

    store.LoadSoundBuffer("FIRE_BUFFER", dir.Write("b.wav", WavBytes(6)), false);
    EXPECT_EQ(store.GetSound("FIRE_SOUND").getBuffer(), nullptr);
    EXPECT_EQ(store.GetSoundBuffer("FIRE_BUFFER").getSampleCount(), 6u);

    store.SetSoundBuffer("FIRE_SOUND", store.GetSoundBuffer("FIRE_BUFFER"));
    EXPECT_EQ(store.GetSound("FIRE_SOUND").getBuffer(), &store.GetSoundBuffer("FIRE_BUFFER"));
}

TEST_F(AssetStoreTest, CleanUpReleasesAudioOnceAndKeepsPictures)
{
    store.LoadTexture("Ship", dir.Write("a.dat", PackedImage(1, 1, sf::Color::Red)), true);
    store.LoadSoundBuffer("FIRE_BUFFER", dir.Write("a.wav", WavBytes(4)), false);
    store.SetSoundBuffer("FIRE_SOUND", store.GetSoundBuffer("FIRE_BUFFER"));
    store.GetSound("FIRE_SOUND").play();
    store.OpenMusic("BackgroundMusic", dir.Write("music.wav", WavBytes(8000)));
    store.GetMusic("BackgroundMusic").play();
    ASSERT_GT(store.GetMusic("BackgroundMusic").getDuration(), sf::Time::Zero);

    store.CleanUp();
    // Released: asking again gives new, empty entries.
    EXPECT_EQ(store.GetSound("FIRE_SOUND").getBuffer(), nullptr);
    EXPECT_EQ(store.GetSoundBuffer("FIRE_BUFFER").getSampleCount(), 0u);
    EXPECT_EQ(store.GetMusic("BackgroundMusic").getDuration(), sf::Time::Zero);
    EXPECT_EQ(store.GetTexture("Ship").getSize(), sf::Vector2u(1, 1));

    // Once: what is loaded after it stays through a second call.
    store.LoadSoundBuffer("FIRE_BUFFER", dir.Write("b.wav", WavBytes(6)), false);
    store.CleanUp();
    EXPECT_EQ(store.GetSoundBuffer("FIRE_BUFFER").getSampleCount(), 6u);
}

} // namespace
