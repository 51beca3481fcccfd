#include "RecordingState.hpp"

#include "core/GameLoop.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

using Vexa::FrameTimer;
using Vexa::GameLoop;

namespace {

int CountOf(const RecordingState::Log& log, const std::string& call)
{
    return static_cast<int>(std::count(log.begin(), log.end(), call));
}

TEST(FrameTimer, FixedStepIsOneHundredTwentiethRoundedUp)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, &GameLoop::kFixedStep, sizeof bits);
    EXPECT_EQ(bits, 0x3C088889u);
}

TEST(FrameTimer, LongFrameRunsTwentyNineStepsAndKeepsAlmostOne)
{
    FrameTimer timer(GameLoop::kFixedStep);
    timer.Start(10.0f);
    timer.BeginFrame(11.0f); // one second, clamped to a quarter

    int steps = 0;
    while (timer.TakeStep())
        ++steps;

    EXPECT_EQ(steps, 29);
    EXPECT_NEAR(timer.Accumulator(), 0.0083332f, 1e-6f);
    EXPECT_GT(timer.Alpha(), 0.9999f);
    EXPECT_LT(timer.Alpha(), 1.0f);
}

TEST(FrameTimer, StepsFollowTheAccumulatedTime)
{
    struct Case {
        float frameTime;
        int steps;
    };
    // A frame of exactly one or two steps runs them all: a step is taken
    // while the accumulator holds at least one.
    const Case cases[] = {{0.0f, 0},
                          {0.008f, 0},
                          {GameLoop::kFixedStep, 1},
                          {0.009f, 1},
                          {2.0f * GameLoop::kFixedStep, 2},
                          {0.017f, 2},
                          {0.25f, 29}};
    for (const Case& c : cases) {
        FrameTimer timer(GameLoop::kFixedStep);
        timer.Start(0.0f);
        timer.BeginFrame(c.frameTime);
        int steps = 0;
        while (timer.TakeStep())
            ++steps;
        EXPECT_EQ(steps, c.steps) << "frame of " << c.frameTime << " s";
    }
}

TEST(FrameTimer, EachFrameAddsOnlyTheTimeSinceThePreviousOne)
{
    // A second of frames at 60 a second is a second of steps, not more.
    FrameTimer timer(GameLoop::kFixedStep);
    timer.Start(100.0f);
    int steps = 0;
    for (int frame = 1; frame <= 60; ++frame) {
        timer.BeginFrame(100.0f + static_cast<float>(frame) / 60.0f);
        while (timer.TakeStep())
            ++steps;
    }
    EXPECT_GE(steps, 119);
    EXPECT_LE(steps, 120);
}

TEST(FrameTimer, ShortFramesAddUpToAStep)
{
    FrameTimer timer(GameLoop::kFixedStep);
    timer.Start(0.0f);
    timer.BeginFrame(0.005f);
    EXPECT_FALSE(timer.TakeStep());
    timer.BeginFrame(0.010f);
    EXPECT_TRUE(timer.TakeStep());
    EXPECT_FALSE(timer.TakeStep());
}

class GameLoopTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        stack.PushState(std::make_unique<RecordingState>("first", log), true);
        loop.Start(0.0f);
    }

    std::shared_ptr<RecordingState::Log> log = std::make_shared<RecordingState::Log>();
    Vexa::StateStack stack;
    GameLoop loop;
};

TEST_F(GameLoopTest, FirstFrameSetsUpBeforeAnythingElse)
{
    loop.RunFrame(0.001f, stack, nullptr);
    EXPECT_EQ(*log, (RecordingState::Log{"first.Setup", "first.BeforeDraw", "first.Draw"}));
}

TEST_F(GameLoopTest, StepsProcessEventsThenUpdate)
{
    loop.RunFrame(2.5f * GameLoop::kFixedStep, stack, nullptr);
    EXPECT_EQ(*log, (RecordingState::Log{"first.Setup", "first.ProcessEvents", "first.Update", "first.ProcessEvents",
                                         "first.Update", "first.BeforeDraw", "first.Draw"}));
}

TEST_F(GameLoopTest, RequestedStateWaitsForTheNextFrame)
{
    loop.RunFrame(0.0f, stack, nullptr);
    auto* first = dynamic_cast<RecordingState*>(&stack.ActiveState());
    first->onUpdate = [this] { stack.PushState(std::make_unique<RecordingState>("second", log), true); };
    log->clear();

    loop.RunFrame(3.5f * GameLoop::kFixedStep, stack, nullptr);
    EXPECT_EQ(CountOf(*log, "first.Update"), 3);
    EXPECT_EQ(CountOf(*log, "first.Draw"), 1);
    EXPECT_EQ(CountOf(*log, "second.Setup"), 0);

    log->clear();
    loop.RunFrame(3.5f * GameLoop::kFixedStep, stack, nullptr);
    EXPECT_EQ(log->at(0), "first.destroyed");
    EXPECT_EQ(log->at(1), "second.Setup");
    EXPECT_EQ(CountOf(*log, "first.Update"), 0);
}

TEST_F(GameLoopTest, ClockIsReadAfterTheNewStateIsSetUp)
{
    // A clock that moves on by three and a half steps while Setup runs: those
    // steps belong to the frame that ran the Setup, not to the next one.
    const auto clock = [this] { return log->empty() ? 0.0f : 3.5f * GameLoop::kFixedStep; };
    loop.RunFrame(clock, stack, nullptr);
    EXPECT_EQ(log->front(), "first.Setup");
    EXPECT_EQ(CountOf(*log, "first.Update"), 3);
    EXPECT_EQ(log->back(), "first.Draw");
}

TEST_F(GameLoopTest, DeveloperStackGetsStepsAndDrawButNoBeforeDraw)
{
    Vexa::StateStack dev;
    dev.PushState(std::make_unique<RecordingState>("dev", log), true);
    loop.RunFrame(1.5f * GameLoop::kFixedStep, stack, &dev);
    EXPECT_EQ(*log, (RecordingState::Log{"first.Setup", "dev.Setup", "first.ProcessEvents", "dev.ProcessEvents",
                                         "first.Update", "dev.Update", "first.BeforeDraw", "first.Draw", "dev.Draw"}));
}

TEST_F(GameLoopTest, EndRequestedDuringAStepReachesTheScreensAtTheNextStepOnce)
{
    bool requested = false;
    loop.EndOnRequest([&requested] { return requested; }, [this] { log->push_back("end"); });
    loop.RunFrame(0.0f, stack, nullptr);
    auto* first = dynamic_cast<RecordingState*>(&stack.ActiveState());
    // A signal lands while the step's Update runs.
    first->onUpdate = [&requested] { requested = true; };
    log->clear();

    loop.RunFrame(3.5f * GameLoop::kFixedStep, stack, nullptr);
    loop.RunFrame(4.5f * GameLoop::kFixedStep, stack, nullptr);
    EXPECT_EQ(*log, (RecordingState::Log{"first.ProcessEvents", "first.Update", "end", "first.ProcessEvents",
                                         "first.Update", "first.ProcessEvents", "first.Update", "first.BeforeDraw",
                                         "first.Draw", "first.ProcessEvents", "first.Update", "first.BeforeDraw",
                                         "first.Draw"}));
}

TEST_F(GameLoopTest, EndRequestedWaitsForAFrameThatRunsAStep)
{
    // A frame too short for a step polls no events: the request waits for
    // the end of the next step rather than being lost.
    loop.EndOnRequest([] { return true; }, [this] { log->push_back("end"); });
    loop.RunFrame(0.5f * GameLoop::kFixedStep, stack, nullptr);
    EXPECT_EQ(CountOf(*log, "end"), 0);
    log->clear();
    loop.RunFrame(1.5f * GameLoop::kFixedStep, stack, nullptr);
    EXPECT_EQ(*log, (RecordingState::Log{"first.ProcessEvents", "first.Update", "end", "first.BeforeDraw", "first.Draw"}));
}

} // namespace
