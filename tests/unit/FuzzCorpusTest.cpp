#include "assets/PackedFiles.hpp"
#include "game/PlayerMod.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The fuzzers' seed corpora and the inputs they once failed on, replayed
// through the readers with the ordinary build: fuzz/<target>/ beside tests/.
const std::filesystem::path kCorpora = std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "fuzz";

std::vector<std::filesystem::path> Corpus(const std::string& target)
{
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(kCorpora / target))
        if (entry.is_regular_file())
            files.push_back(entry.path());
    return files;
}

std::string Bytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::uint64_t Le32(const std::string& bytes, std::size_t offset)
{
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < 4 && offset + i < bytes.size(); ++i)
        value |= static_cast<std::uint64_t>(static_cast<unsigned char>(bytes[offset + i])) << (8 * i);
    return value;
}

TEST(FuzzCorpus, PackedImagesReadAsTheirHeaderSaysOrNotAtAll)
{
    const auto files = Corpus("packed_image");
    ASSERT_FALSE(files.empty()) << kCorpora;
    for (const auto& file : files) {
        const std::string bytes = Bytes(file);
        const sf::Image image = Vexa::ReadPackedImage(file.string());
        const std::uint64_t width = Le32(bytes, 0);
        const std::uint64_t height = Le32(bytes, 4);
        const bool fits = width > 0 && height > 0 && width <= Vexa::kMaxPackedImageSide &&
                          height <= Vexa::kMaxPackedImageSide && width * height <= Vexa::kMaxPackedImagePixels;
        EXPECT_EQ(image.getSize(), fits ? sf::Vector2u(width, height) : sf::Vector2u(0, 0)) << file;
    }
}

TEST(FuzzCorpus, PackedSoundsHoldTheirBytesOrNothing)
{
    const auto files = Corpus("packed_sound");
    ASSERT_FALSE(files.empty()) << kCorpora;
    for (const auto& file : files) {
        const std::string bytes = Bytes(file);
        const sf::SoundBuffer buffer = Vexa::ReadPackedSound(file.string());
        if (buffer.getSampleCount() > 0) {
            EXPECT_EQ(buffer.getSampleCount(), (bytes.size() - 8) / 2) << file;
            EXPECT_EQ(buffer.getSampleRate(), Le32(bytes, 0)) << file;
            EXPECT_EQ(buffer.getChannelCount(), Le32(bytes, 4)) << file;
        }
    }
}

TEST(FuzzCorpus, ModifierFilesGiveTheirNumbersOrTheDefaults)
{
    const auto files = Corpus("player_mod");
    ASSERT_FALSE(files.empty()) << kCorpora;
    for (const auto& file : files) {
        std::istringstream in(Bytes(file));
        Vexa::PlayerMod mod;
        mod.SetEnabled(true);
        mod.LoadFrom(in);
        std::ifstream again(file, std::ios::binary);
        Vexa::PlayerMod fromFile;
        fromFile.LoadFrom(again);
        EXPECT_EQ(mod.GetHealth(), fromFile.GetHealth()) << file;
        EXPECT_EQ(mod.GetEnergy(), fromFile.GetEnergy()) << file;
        EXPECT_TRUE(std::isfinite(mod.GetSpeed()) && std::isfinite(mod.GetAttackCooldown())) << file;
    }
}

} // namespace
