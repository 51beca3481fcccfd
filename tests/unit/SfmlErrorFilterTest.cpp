#include "core/SfmlErrorFilter.hpp"

#include <SFML/System/Err.hpp>

#include <gtest/gtest.h>

#include <sstream>
#include <string>

using Vexa::SfmlErrorFilter;

namespace {

// What reaches the stream sf::err() wrote to before the filter came.
class SfmlErrorFilterTest : public ::testing::Test {
protected:
    void SetUp() override { previous = sf::err().rdbuf(seen.rdbuf()); }
    void TearDown() override { sf::err().rdbuf(previous); }

    std::ostringstream seen;
    std::streambuf* previous = nullptr;
};

TEST_F(SfmlErrorFilterTest, LeavesOutTheLinesItNamesAndPassesOnTheRestInOrder)
{
    {
        const SfmlErrorFilter filter([](const std::string& line) { return line == "Setting vertical sync not supported"; });
        sf::err() << "Failed to load image \"a.png\". Reason: missing" << std::endl;
        sf::err() << "Setting vertical sync not supported" << std::endl;
        sf::err() << "Setting vertical sync not supported, really" << std::endl;
        sf::err() << "" << std::endl;
        sf::err() << "no line end";
    }
    EXPECT_EQ(seen.str(), "Failed to load image \"a.png\". Reason: missing\n"
                          "Setting vertical sync not supported, really\n"
                          "\n"
                          "no line end");
    sf::err() << "Setting vertical sync not supported" << std::endl;
    EXPECT_EQ(seen.str().substr(seen.str().size() - 36), "Setting vertical sync not supported\n")
        << "once the filter is gone, everything is passed on again";
}

} // namespace
