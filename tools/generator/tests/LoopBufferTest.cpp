#include "LoopBuffer.hpp"
#include "PingPongDelay.hpp"

#include <gtest/gtest.h>

// The music's seamless loop rests on these two rules: what rings past the end
// sounds at the start, and effects are run until they are periodic.

TEST(LoopBuffer, WritesOutsideTheLoopWrapAround)
{
    struct Case
    {
        long long frame;
        std::size_t lands;
    };
    const Case cases[] = {{0, 0}, {9, 9}, {10, 0}, {12, 2}, {25, 5}, {-1, 9}, {-13, 7}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE("frame " + std::to_string(c.frame));
        LoopBuffer buffer(10);
        buffer.Add(c.frame, 1.0f, -2.0f);
        for (std::size_t i = 0; i < buffer.GetFrames(); ++i)
        {
            EXPECT_EQ(buffer.Left()[i], i == c.lands ? 1.0f : 0.0f) << "at " << i;
            EXPECT_EQ(buffer.Right()[i], i == c.lands ? -2.0f : 0.0f) << "at " << i;
        }
    }
}

TEST(LoopBuffer, EchoOfASoundNearTheEndIsHeardAtTheStart)
{
    // A click 5 frames before the end through a 20-frame echo: its echo is due
    // 15 frames into the next lap, and the dry click is still where it was.
    LoopBuffer buffer(100);
    buffer.Add(95, 1.0f, 1.0f);
    PingPongDelay echo(20, 0.0f, 1.0f);
    buffer.ApplyLooped(echo);

    EXPECT_FLOAT_EQ(buffer.Left()[95], 1.0f);
    EXPECT_FLOAT_EQ(buffer.Right()[95], 1.0f);
    // The first echo bounces to the left channel only.
    EXPECT_FLOAT_EQ(buffer.Left()[15], 1.0f);
    EXPECT_FLOAT_EQ(buffer.Right()[15], 0.0f);
    for (std::size_t i = 0; i < buffer.GetFrames(); ++i)
        if (i != 95 && i != 15)
        {
            EXPECT_EQ(buffer.Left()[i], 0.0f) << "at " << i;
            EXPECT_EQ(buffer.Right()[i], 0.0f) << "at " << i;
        }
}
