#include "capture/CaptureWorker.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <future>
#include <vector>

using Vexa::CaptureWorker;
using Vexa::Frame;

namespace {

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

} // namespace
