#include "core/SwapWatch.hpp"

#include <algorithm>

namespace Vexa {

SwapWatch::SwapWatch(Duration refresh)
    : refreshPeriod(refresh)
{
    gaps.reserve(kSampleFrames);
}

bool SwapWatch::PaceByClock() const
{
    return verdict == Verdict::SwapReturnsAtOnce;
}

void SwapWatch::FrameEnded(Duration now, bool heldBack)
{
    const Duration gap = now - lastEnd;
    const bool freeGap = seenFrame && !heldBack;
    lastEnd = now;
    seenFrame = true;

    if (verdict == Verdict::SwapReturnsAtOnce) {
        // Paced frames show the game's clock, not the driver: let a few run
        // free now and then, so a window that comes back where the swap
        // waits again is noticed.
        if (now >= lookAgainAt) {
            verdict = Verdict::Looking;
            gaps.clear();
        }
        return;
    }
    // Looking, or the swap waited: the frames run free, so every gap tells.
    // Watching on while it waits follows a window that is minimised or
    // moved to where it does not.
    if (!freeGap)
        return;
    gaps.push_back(gap);
    if (static_cast<int>(gaps.size()) == kSampleFrames)
        Judge(now);
}

void SwapWatch::Judge(Duration now)
{
    auto middle = gaps.begin() + kSampleFrames / 2;
    std::nth_element(gaps.begin(), middle, gaps.end());
    const bool waits = static_cast<double>(middle->count()) >= kWaitingShare * static_cast<double>(refreshPeriod.count());
    verdict = waits ? Verdict::SwapWaits : Verdict::SwapReturnsAtOnce;
    lookAgainAt = now + kLookAgainAfter;
    gaps.clear();
}

} // namespace Vexa
