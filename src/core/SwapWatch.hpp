#pragma once

#include <chrono>
#include <vector>

namespace Vexa {

// Tells, from the moments frames end, whether showing a frame waits for the
// display's refresh. Asked for vertical sync, some drivers wait and some do
// not (a software renderer, a minimised window, some compositors), and the
// driver's name says nothing reliable: only the gaps between frames that
// nothing else held back tell. While the swap waits, frames that run free
// come no faster than the refresh; while it does not, they come as fast as
// they are drawn. Frames the game paces itself say nothing, so while it does,
// it lets a few frames run free now and then to see whether that changed.
class SwapWatch {
public:
    using Duration = std::chrono::nanoseconds;

    // Frames that run free, looked at together: one slow frame is no verdict.
    static constexpr int kSampleFrames = 8;
    // A sample whose middle gap is at least this part of the refresh period
    // was held back by the swap (or drawn so slowly that pacing is moot).
    static constexpr double kWaitingShare = 0.9;
    // How long the game paces itself before it looks again: the frames that
    // run free to look come faster than the refresh.
    static constexpr Duration kLookAgainAfter = std::chrono::seconds(4);

    explicit SwapWatch(Duration refreshPeriod);

    // Whether the game should pace frames to the refresh by its own clock now.
    bool PaceByClock() const;
    // A frame ended at `now`; `heldBack` says whether anything but the frame
    // itself (a wait of the game's own) lay between it and the previous one.
    void FrameEnded(Duration now, bool heldBack);

private:
    enum class Verdict { Looking, SwapWaits, SwapReturnsAtOnce };

    void Judge(Duration now);

    Duration refreshPeriod;
    Verdict verdict = Verdict::Looking;
    std::vector<Duration> gaps;
    Duration lastEnd{0};
    bool seenFrame = false;
    Duration lookAgainAt{0};
};

} // namespace Vexa
