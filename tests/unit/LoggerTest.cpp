/*
 * Creates the logger while stdout is captured and checks its registration, its levels and the
 * layout of a printed line.
 */
#include "core/Logger.hpp"

#include <spdlog/spdlog.h>

#include <gtest/gtest.h>

#include <regex>

namespace {

TEST(Logger, RegistersVexaLoggerAtTraceWithTimeAndName)
{
    testing::internal::CaptureStdout();
    auto logger = Vexa::CreateLogger();
    EXPECT_EQ(spdlog::get("VexaLogger"), logger);
    EXPECT_EQ(logger->level(), spdlog::level::trace);
    EXPECT_EQ(logger->flush_level(), spdlog::level::trace);

    logger->trace("hello");
    const std::string out = testing::internal::GetCapturedStdout();
    // Empties spdlog's global registry, so the name is free for later tests.
    spdlog::drop_all();

    EXPECT_TRUE(std::regex_search(out, std::regex(R"(\[\d\d:\d\d:\d\d\] VexaLogger: hello)"))) << out;
}

} // namespace
