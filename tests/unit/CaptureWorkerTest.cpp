#include "capture/CaptureWorker.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <future>
#include <vector>

using Vexa::CaptureWorker;
using Vexa::Frame;

namespace {

Frame Sized(unsigned width, unsigned height)
{
    Frame frame;
    frame.Resize(width, height);
    return frame;
}

TEST(CaptureWorker, AFramesMemoryIsReadyBeforeTheFirstCapture)
{
    CaptureWorker worker([](const Frame&, std::uint32_t) {});
    EXPECT_TRUE(worker.SpareFrame().IsEmpty()) << "nothing ready before it is asked for";
    ASSERT_TRUE(worker.Prepare(64, 48));
    worker.Finish();
    Frame frame = worker.SpareFrame();
    const std::uint8_t* memory = frame.Data();
    ASSERT_NE(memory, nullptr);
    frame.Resize(64, 48);
    EXPECT_EQ(frame.Data(), memory) << "the capture reads into the memory made ready, no new memory";
    EXPECT_TRUE(worker.SpareFrame().IsEmpty()) << "one frame made ready, handed out once";
}

// The worker keeps its bound by itself, whoever hands it frames: with the
// first frame stuck in work (a slow disk), it takes kMostInHand and refuses
// the next, and works through what it took in the order it came.
TEST(CaptureWorker, TakesNoMoreThanItsBoundAndWorksThroughWhatItTookInOrder)
{
    std::promise<void> opener;
    const std::shared_future<void> gate = opener.get_future().share();
    std::vector<std::uint32_t> done;
    CaptureWorker worker([&](const Frame&, std::uint32_t game) {
        gate.wait();
        done.push_back(game);
    });
    std::vector<std::uint32_t> taken;
    for (std::uint32_t game = 0; game < CaptureWorker::kMostInHand; ++game) {
        EXPECT_TRUE(worker.Submit(Frame(), game)) << "frame " << game;
        taken.push_back(game);
    }
    EXPECT_FALSE(worker.HasRoom());
    EXPECT_FALSE(worker.Submit(Frame(), 99)) << "one more than the bound";

    opener.set_value();
    worker.Finish();
    EXPECT_EQ(done, taken);
    EXPECT_TRUE(worker.HasRoom());
    EXPECT_TRUE(worker.Submit(Frame(), 100)) << "room again once the worker is done";
    worker.Finish();
    EXPECT_EQ(done.back(), 100u);
}

TEST(CaptureWorker, KeepsTheMemoryOfFramesDoneNeverMoreThanItMayHoldInAll)
{
    std::promise<void> opener;
    std::shared_future<void> gate = opener.get_future().share();
    CaptureWorker worker([gate](const Frame&, std::uint32_t) { gate.wait(); });
    for (std::size_t press = 0; press < CaptureWorker::kMostInHand; ++press)
        ASSERT_TRUE(worker.Submit(Sized(8, 8), 0));
    ASSERT_FALSE(worker.HasRoom());
    opener.set_value();
    worker.Finish();
    // One more made ready once all of them are kept is one too many.
    ASSERT_TRUE(worker.Prepare(8, 8));
    worker.Finish();
    // A burst of presses reuses every frame of the burst before it.
    for (std::size_t press = 0; press < CaptureWorker::kMostInHand; ++press)
        EXPECT_FALSE(worker.SpareFrame().IsEmpty()) << "frame " << press;
    EXPECT_TRUE(worker.SpareFrame().IsEmpty()) << "no more than it may hold";
}

} // namespace
