/*
 * Passes frames from the game to one worker thread through a queue and takes their memory back for
 * reuse. The queue, the count, the spares and the requests to prepare or finish are guarded by one
 * mutex, which the thread lets go while it clears or works on a frame. The thread handle is used
 * without the lock, so Prepare, Submit and Finish must not run at the same time as each other.
 */
#include "capture/CaptureWorker.hpp"

#include "platform/Platform.hpp"

#include <algorithm>
#include <system_error>
#include <utility>

namespace Vexa {

CaptureWorker::CaptureWorker(Work captureWork)
    : work(std::move(captureWork))
{
}

CaptureWorker::~CaptureWorker()
{
    // A std::thread destroyed while still joinable would end the program.
    Finish();
}

bool CaptureWorker::HasRoom() const
{
    const std::lock_guard<std::mutex> lock(mutex);
    return inHand < kMostInHand;
}

bool CaptureWorker::Prepare(unsigned width, unsigned height)
{
    {
        const std::lock_guard<std::mutex> lock(mutex);
        toPrepare = std::make_pair(width, height);
    }
    jobsChanged.notify_one();
    return StartThread();
}

Frame CaptureWorker::SpareFrame()
{
    const std::lock_guard<std::mutex> lock(mutex);
    Frame frame;
    if (!spares.empty()) {
        frame = std::move(spares.back());
        spares.pop_back();
    }
    return frame;
}

bool CaptureWorker::Submit(Frame frame, std::uint32_t game)
{
    {
        const std::lock_guard<std::mutex> lock(mutex);
        if (inHand >= kMostInHand)
            return false;
        jobs.push_back({std::move(frame), game});
        ++inHand;
    }
    // Waking nobody is harmless: a thread started later tests the queue before it waits.
    jobsChanged.notify_one();
    if (StartThread())
        return true;
    // No thread to be had: the frame is given back, not kept unwritten.
    const std::lock_guard<std::mutex> lock(mutex);
    jobs.pop_back();
    --inHand;
    return false;
}

bool CaptureWorker::StartThread()
{
    if (thread.joinable())
        return true;
    try {
        thread = std::thread(&CaptureWorker::Run, this);
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

void CaptureWorker::Finish()
{
    if (!thread.joinable())
        return;
    {
        const std::lock_guard<std::mutex> lock(mutex);
        finishing = true;
    }
    jobsChanged.notify_one();
    thread.join();
    const std::lock_guard<std::mutex> lock(mutex);
    // Left set, it would end a thread started later as soon as its queue was empty.
    finishing = false;
}

void CaptureWorker::Run()
{
    // The play comes first; the pictures get what the machine has to spare.
    Platform::PutThisThreadBehind();
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
        jobsChanged.wait(lock, [this] { return !jobs.empty() || toPrepare || finishing; });
        if (toPrepare) {
            const auto [width, height] = *toPrepare;
            toPrepare.reset();
            lock.unlock();
            Frame ready;
            ready.Resize(width, height);
            // Touched now, so that the system has given every page of it.
            std::fill(ready.Data(), ready.Data() + ready.Size(), std::uint8_t{0});
            lock.lock();
            Keep(std::move(ready));
            continue;
        }
        // Nothing queued and nothing to prepare means finishing was set, so the thread ends only
        // after the queue is drained.
        if (jobs.empty())
            return;
        Job job = std::move(jobs.front());
        jobs.pop_front();
        lock.unlock();
        work(job.frame, job.game);
        lock.lock();
        // Counted down before Keep: with 4 in hand and no spares, 3 + 0 < 4 keeps this frame,
        // while 4 + 0 would drop it.
        --inHand;
        Keep(std::move(job.frame));
    }
}

void CaptureWorker::Keep(Frame frame)
{
    if (inHand + spares.size() < kMostInHand)
        spares.push_back(std::move(frame));
}

} // namespace Vexa
