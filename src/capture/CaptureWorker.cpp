#include "capture/CaptureWorker.hpp"

#include "platform/Platform.hpp"

#include <system_error>
#include <utility>

namespace Vexa {

CaptureWorker::CaptureWorker(Work captureWork)
    : work(std::move(captureWork))
{
}

CaptureWorker::~CaptureWorker()
{
    Finish();
}

bool CaptureWorker::HasRoom() const
{
    const std::lock_guard<std::mutex> lock(mutex);
    return inHand < kMostInHand;
}

Frame CaptureWorker::SpareFrame()
{
    const std::lock_guard<std::mutex> lock(mutex);
    Frame frame;
    if (spare) {
        frame = std::move(*spare);
        spare.reset();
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
    jobsChanged.notify_one();
    if (thread.joinable())
        return true;
    try {
        thread = std::thread(&CaptureWorker::Run, this);
    } catch (const std::system_error&) {
        // No thread to be had: the frame is given back, not kept unwritten.
        const std::lock_guard<std::mutex> lock(mutex);
        jobs.pop_back();
        --inHand;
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
    finishing = false;
}

void CaptureWorker::Run()
{
    // The play comes first; the pictures get what the machine has to spare.
    Platform::PutThisThreadBehind();
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
        jobsChanged.wait(lock, [this] { return !jobs.empty() || finishing; });
        if (jobs.empty())
            return;
        Job job = std::move(jobs.front());
        jobs.pop_front();
        lock.unlock();
        work(job.frame, job.game);
        lock.lock();
        --inHand;
        // One frame's memory is kept for the next capture.
        if (!spare)
            spare = std::move(job.frame);
    }
}

} // namespace Vexa
