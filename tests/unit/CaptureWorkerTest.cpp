#include "capture/CaptureWorker.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <future>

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
