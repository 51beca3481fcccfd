/*
 * Checks when and in what order StateStack sets up, suspends, restores and destroys its states.
 * The tests queue pushes and pops, call ApplyPendingChanges to carry them out, then compare the
 * exact list of entries that the states wrote to one shared log. TakeLog empties that log, so a
 * test calls it after its set-up steps to keep their entries out of the next comparison.
 */
#include "RecordingState.hpp"

#include <gtest/gtest.h>

using Vexa::StateStack;

namespace {

class StateStackTest : public ::testing::Test {
protected:
    std::unique_ptr<RecordingState> Make(const std::string& name)
    {
        return std::make_unique<RecordingState>(name, log);
    }
    RecordingState::Log TakeLog()
    {
        RecordingState::Log taken = *log;
        log->clear();
        return taken;
    }

    // Declared before stack, so it is destroyed after it and is still there when states left on
    // the stack go at the end of a test.
    std::shared_ptr<RecordingState::Log> log = std::make_shared<RecordingState::Log>();
    StateStack stack;
};

using Calls = RecordingState::Log;

TEST_F(StateStackTest, RequestsWaitForApply)
{
    stack.PushState(Make("a"), true);
    EXPECT_TRUE(stack.IsEmpty());
    EXPECT_TRUE(log->empty());

    stack.ApplyPendingChanges();
    EXPECT_EQ(stack.Size(), 1u);
    EXPECT_EQ(TakeLog(), (Calls{"a.Setup"}));
}

TEST_F(StateStackTest, SecondPushOfAFrameWinsWithItsOwnReplaceFlag)
{
    stack.PushState(Make("base"), true);
    stack.ApplyPendingChanges();
    TakeLog();

    stack.PushState(Make("first"), true);
    stack.PushState(Make("second"), false);
    // "first" goes as soon as the second push takes its place, before anything is applied. Its
    // replace flag goes with it, so base survives below.
    EXPECT_EQ(TakeLog(), (Calls{"first.destroyed"}));

    stack.ApplyPendingChanges();
    EXPECT_EQ(stack.Size(), 2u);
    EXPECT_EQ(TakeLog(), (Calls{"base.Suspend", "second.Setup"}));
}

TEST_F(StateStackTest, ReplacingPushDestroysTopWithoutSuspend)
{
    stack.PushState(Make("a"), true);
    stack.ApplyPendingChanges();
    TakeLog();

    stack.PushState(Make("b"), true);
    stack.ApplyPendingChanges();
    EXPECT_EQ(stack.Size(), 1u);
    EXPECT_EQ(TakeLog(), (Calls{"a.destroyed", "b.Setup"}));
}

TEST_F(StateStackTest, PopRestoresTheStateBelowOnce)
{
    stack.PushState(Make("game"), true);
    stack.ApplyPendingChanges();
    stack.PushState(Make("pause"), false);
    stack.ApplyPendingChanges();
    TakeLog();

    stack.PopState();
    stack.PopState();
    // Two pops in one frame count as one, so game stays on the stack.
    stack.ApplyPendingChanges();
    EXPECT_EQ(stack.Size(), 1u);
    EXPECT_EQ(TakeLog(), (Calls{"pause.destroyed", "game.Restore"}));

    stack.ActiveState().Update(0.0f);
    EXPECT_EQ(TakeLog(), (Calls{"game.Update"}));
}

TEST_F(StateStackTest, PopAndReplacingPushInOneFrameRemoveTwoStates)
{
    stack.PushState(Make("menu"), true);
    stack.ApplyPendingChanges();
    stack.PushState(Make("game"), true);
    stack.ApplyPendingChanges();
    stack.PushState(Make("pause"), false);
    stack.ApplyPendingChanges();
    TakeLog();

    stack.PopState();
    stack.PushState(Make("newMenu"), true);
    stack.ApplyPendingChanges();

    EXPECT_EQ(stack.Size(), 1u);
    // The pop runs first and wakes game, which the replacing push then destroys: three states
    // minus two plus one leaves one.
    EXPECT_EQ(TakeLog(), (Calls{"pause.destroyed", "game.Restore", "game.destroyed", "newMenu.Setup"}));
}

TEST_F(StateStackTest, ClearDestroysPendingAndStackedStates)
{
    stack.PushState(Make("a"), true);
    stack.ApplyPendingChanges();
    stack.PushState(Make("b"), false);
    stack.ApplyPendingChanges();
    stack.PushState(Make("pending"), false);
    TakeLog();

    stack.Clear();
    EXPECT_TRUE(stack.IsEmpty());
    EXPECT_EQ(TakeLog(), (Calls{"pending.destroyed", "b.destroyed", "a.destroyed"}));

    // Clear also dropped the queued push, so there is nothing left to apply.
    stack.ApplyPendingChanges();
    EXPECT_TRUE(log->empty());
}

} // namespace
