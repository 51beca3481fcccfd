#include "assets/PackedFiles.hpp"
#include "game/PlayerMod.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The fuzzers' seed corpora and the inputs they once failed on, replayed
// through the readers with the ordinary build: fuzz/<target>/ beside tests/.
// The build names the folder: __FILE__ may be relative to wherever the
// compiler ran (a compiler cache shared between checkouts makes it so).
const std::filesystem::path kCorpora = ZARKOVIA_FUZZ_CORPORA;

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
    // The seeds' outcomes; a file added later (a fuzzer's finding) must at
    // least hold its bytes or nothing.
    const std::map<std::string, bool> loads = {
        {"cut_header", false},    {"empty", false},        {"header_only", false}, {"huge_rate", false},
        {"many_channels", false}, {"mono_odd_byte", true}, {"short_tone", true},   {"stereo", true},
        {"zero_channels", false}, {"zero_rate", false},
    };
    const auto files = Corpus("packed_sound");
    ASSERT_FALSE(files.empty()) << kCorpora;
    int loaded = 0;
    for (const auto& file : files) {
        const std::string bytes = Bytes(file);
        const sf::SoundBuffer buffer = Vexa::ReadPackedSound(file.string());
        const auto expected = loads.find(file.filename().string());
        if (expected != loads.end()) {
            EXPECT_EQ(buffer.getSampleCount() > 0, expected->second) << file;
        }
        if (buffer.getSampleCount() > 0) {
            ++loaded;
            EXPECT_EQ(buffer.getSampleCount(), (bytes.size() - 8) / 2) << file;
            EXPECT_EQ(buffer.getSampleRate(), Le32(bytes, 0)) << file;
            EXPECT_EQ(buffer.getChannelCount(), Le32(bytes, 4)) << file;
            const auto* samples = buffer.getSamples();
            for (std::size_t i = 0; i < buffer.getSampleCount(); ++i)
                ASSERT_EQ(samples[i], static_cast<sf::Int16>(Le32(bytes, 8 + 2 * i) & 0xFFFF)) << file << " sample " << i;
        }
    }
    EXPECT_GE(loaded, 3) << "the seeds that are sounds load";
}

TEST(FuzzCorpus, ModifierFilesGiveTheirNumbersOrTheDefaults)
{
    struct Outcome {
        float speed;
        float cooldown;
        std::int32_t health;
        std::int32_t energy;
    };
    const Outcome defaults = {Vexa::PlayerMod::kDefaultSpeed, Vexa::PlayerMod::kDefaultAttackCooldown,
                              Vexa::PlayerMod::kDefaultHealth, Vexa::PlayerMod::kDefaultEnergy};
    // What the seeds give. Files without a row (fuzzers' findings, and seeds
    // whose reading may change) give all four numbers of their lines or all
    // four defaults, never a ship made of both.
    const std::map<std::string, Outcome> outcomes = {
        {"comments", {7.5f, 12.0f, 80, 40}},
        {"control_bytes", defaults},
        {"crlf", {6.5f, 12.0f, 80, 40}},
        {"defaults", defaults},
        {"empty", defaults},
        {"empty_line", defaults},
        {"fifth_line", {6.5f, 12.0f, 80, 40}},
        {"float_out_of_range", defaults},
        {"int_out_of_range", defaults},
        {"letters", defaults},
        {"nan_inf", defaults},
        {"hex_float_overflow", defaults},
        {"byte_order_mark", {6.5f, 12.0f, 80, 40}},
        {"no_final_newline", {6.5f, 12.0f, 80, 40}},
        {"three_lines", defaults},
    };
    const auto files = Corpus("player_mod");
    ASSERT_FALSE(files.empty()) << kCorpora;
    for (const auto& file : files) {
        SCOPED_TRACE(file.string());
        std::istringstream in(Bytes(file));
        Vexa::PlayerMod mod;
        mod.SetEnabled(true);
        mod.LoadFrom(in);
        const Outcome got = {mod.GetSpeed(), mod.GetAttackCooldown(), mod.GetHealth(), mod.GetEnergy()};

        // A seed's row, or else what the file's own lines say: a line that is
        // not a finite number in range is a fault, so the numbers compared
        // are finite either way.
        const auto row = outcomes.find(file.filename().string());
        std::istringstream again(Bytes(file));
        const auto lines = Vexa::PlayerMod::ReadValueLines(again);
        const bool whole =
            std::all_of(lines.begin(), lines.end(), [](const auto& line) { return line.present && line.fault.empty(); });
        const Outcome wanted = row != outcomes.end() ? row->second
                               : whole ? Outcome{static_cast<float>(lines[0].value), static_cast<float>(lines[1].value),
                                                 static_cast<std::int32_t>(lines[2].value),
                                                 static_cast<std::int32_t>(lines[3].value)}
                                       : defaults;
        EXPECT_EQ(got.speed, wanted.speed);
        EXPECT_EQ(got.cooldown, wanted.cooldown);
        EXPECT_EQ(got.health, wanted.health);
        EXPECT_EQ(got.energy, wanted.energy);
        EXPECT_TRUE(std::isfinite(got.speed) && std::isfinite(got.cooldown)) << file;
    }
}

} // namespace
