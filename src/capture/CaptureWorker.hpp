#pragma once

#include "capture/Frame.hpp"

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

namespace Vexa {

// Works through the frames handed to it on a thread of its own, one at a
// time and in the order they came, so that the play never waits for a
// picture to be encoded and written. The thread starts with the first frame
// and ends when Finish has seen every frame done. It holds at most
// kMostInHand frames at once; a frame beyond that is refused.
class CaptureWorker {
public:
    // Frames waiting or in work at once: a burst of presses is kept, while
    // the memory they take stays bounded (8 MB a frame at 1920 x 1080).
    static constexpr std::size_t kMostInHand = 4;

    // What becomes of one frame, on the worker's thread. `game` is the
    // number the frame was handed on with.
    using Work = std::function<void(const Frame& frame, std::uint32_t game)>;

    explicit CaptureWorker(Work work);
    // Finishes every frame handed on.
    ~CaptureWorker();
    CaptureWorker(const CaptureWorker&) = delete;
    CaptureWorker& operator=(const CaptureWorker&) = delete;

    // Whether a frame handed on now would be taken.
    bool HasRoom() const;
    // A frame to read the next picture into: the memory of one the worker is
    // done with, when it kept one, so that the pages are already there.
    Frame SpareFrame();
    // Hands the frame on; false, and nothing taken, when kMostInHand are in hand.
    bool Submit(Frame frame, std::uint32_t game);
    // Returns once every frame handed on is done and the thread has ended.
    void Finish();

private:
    struct Job {
        Frame frame;
        std::uint32_t game;
    };
    void Run();

    Work work;
    mutable std::mutex mutex;
    std::condition_variable jobsChanged;
    std::deque<Job> jobs;
    // The frame the thread works on counts as in hand too.
    std::size_t inHand = 0;
    bool finishing = false;
    std::optional<Frame> spare;
    std::thread thread;
};

} // namespace Vexa
