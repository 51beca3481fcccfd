#include "capture/CaptureName.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using Vexa::CaptureName;

namespace {

TEST(CaptureName, NamesCarryTheSignedNumberWithoutLeadingZeros)
{
    struct Case {
        std::int16_t number;
        const char* name;
        std::int16_t next;
    };
    const Case cases[] = {
        {0, "Resources/Capture/Capture0.jpg", 1},
        {7, "Resources/Capture/Capture7.jpg", 8},
        {32767, "Resources/Capture/Capture32767.jpg", -32768},
        {-32768, "Resources/Capture/Capture-32768.jpg", -32767},
        {-1, "Resources/Capture/Capture-1.jpg", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CaptureName::FileName(c.number), c.name);
        EXPECT_EQ(CaptureName::NextNumber(c.number), c.next) << c.number;
        EXPECT_EQ(CaptureName::NumberOf(std::string(c.name).substr(18)), c.number) << c.name;
    }
}

TEST(CaptureName, OnlyTheNamesTheGameGivesAreRecognised)
{
    // What the folder may hold beside the game's own names.
    struct Case {
        const char* name;
        std::optional<std::int16_t> capture;
        std::optional<long> unfinishedBy;
    };
    const Case cases[] = {
        {"Capture12.jpg", 12, std::nullopt},
        {"Capture-3.jpg", -3, std::nullopt},
        {"Capture007.jpg", std::nullopt, std::nullopt},
        {"Capture+1.jpg", std::nullopt, std::nullopt},
        {"Capture99999.jpg", std::nullopt, std::nullopt},
        {"Capture32767.jpg", 32767, std::nullopt},
        {"Capture32768.jpg", std::nullopt, std::nullopt},
        {"Capture-32768.jpg", -32768, std::nullopt},
        {"Capture-32769.jpg", std::nullopt, std::nullopt},
        {"Capture1.jpg.part", std::nullopt, std::nullopt},
        {"capture1.jpg", std::nullopt, std::nullopt},
        {".zarkovia-capture-4242-0.tmp", std::nullopt, 4242},
        {".zarkovia-capture-4242-17.tmp", std::nullopt, 4242},
        {".zarkovia-capture-4242.tmp", std::nullopt, std::nullopt},
        {".zarkovia-capture-04242-1.tmp", std::nullopt, std::nullopt},
        {".zarkovia-capture-0-1.tmp", std::nullopt, std::nullopt},
        {".zarkovia-capture--5-1.tmp", std::nullopt, std::nullopt},
        {".zarkovia-capture-4242-1.tmp~", std::nullopt, std::nullopt},
        {"zarkovia-capture-4242-1.tmp", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CaptureName::NumberOf(c.name), c.capture) << c.name;
        EXPECT_EQ(CaptureName::WriterOf(c.name), c.unfinishedBy) << c.name;
    }
    EXPECT_EQ(CaptureName::UnfinishedFileName(4242, 17), "Resources/Capture/.zarkovia-capture-4242-17.tmp");
}

} // namespace
