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
#include <utility>
#include <vector>

namespace Vexa {

// Works through the frames handed to it on a thread of its own, one at a
// time and in the order they came, so that the play never waits for a
// picture to be encoded and written. The thread starts with Prepare or the
// first frame and ends when Finish has seen every frame done. It holds at
// most kMostInHand frames at once; a frame beyond that is refused. The
// memory of frames it is done with is kept for the next ones, never more
// frames in all than it may hold.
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

    // Starts the thread, and has it make the memory of a `width` x `height`
    // frame ready for the next capture: the first touch of a frame's worth of
    // memory costs the system longer than a step (8 MB at 1920 x 1080), and
    // it is paid here, beside the play, not by the step that sees the press.
    // False when no thread could be started.
    bool Prepare(unsigned width, unsigned height);
    // Whether a frame handed on now would be taken.
    bool HasRoom() const;
    // A frame to read the next picture into: the memory of one the worker is
    // done with or made ready, when it has one, so that the pages are
    // already there; an empty frame otherwise.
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
    bool StartThread();
    void Run();
    // Keeps the memory of a frame for a later capture, while the frames in
    // hand and kept stay within the bound. Called with the lock held.
    void Keep(Frame frame);

    Work work;
    mutable std::mutex mutex;
    std::condition_variable jobsChanged;
    std::deque<Job> jobs;
    // The frame the thread works on counts as in hand too.
    std::size_t inHand = 0;
    bool finishing = false;
    // The size of a frame to make ready, when one was asked for.
    std::optional<std::pair<unsigned, unsigned>> toPrepare;
    std::vector<Frame> spares;
    std::thread thread;
};

} // namespace Vexa
