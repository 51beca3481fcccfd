#include "core/FramePacer.hpp"

#include <algorithm>
#include <utility>

namespace Vexa {

namespace {

using Duration = FramePacer::Duration;
using std::chrono::microseconds;
using std::chrono::milliseconds;

// How much earlier than a deadline a sleep is made to end: twice as early as
// sleeps have lately ended late, within these bounds. Sleeps end about
// a tenth of a millisecond late on Linux and up to a timer tick on Windows;
// even the default Windows tick (15.6 ms) is covered by watching the clock.
constexpr Duration kFirstLateness = microseconds(500);
constexpr Duration kLeastMargin = microseconds(200);
constexpr Duration kMostMargin = milliseconds(20);
// The lateness is an average over the last eight sleeps or so: one sleep that a
// busy machine ends late must not turn the next waits into watching the
// clock, which would only make the machine busier. A wait with no sleep in
// it lowers it a little too: nothing is learnt then, but a timer once coarse
// must not be watched for ever.
constexpr int kAveragingWeight = 8;
constexpr int kForgettingWeight = 64;
// How long frames take is an average too: one slow frame changes little.
constexpr int kFrameLengthWeight = 8;

Duration MarginFor(Duration lateness)
{
    return std::clamp(2 * lateness, kLeastMargin, kMostMargin);
}

} // namespace

Duration FramePacer::IntervalOf(unsigned framesPerSecond)
{
    return Duration(std::chrono::seconds(1)) / framesPerSecond;
}

FramePacer::FramePacer(const Settings& chosen, Clock readClock, Sleep doze, HiddenQuestion isHidden)
    : settings(chosen)
    , clock(std::move(readClock))
    , sleep(std::move(doze))
    , hidden(std::move(isHidden))
    , swapWatch(chosen.refreshPeriod)
    , lateness(kFirstLateness)
    , wakeMargin(MarginFor(kFirstLateness))
{
}

void FramePacer::FrameShown(bool focused)
{
    const Duration now = clock();
    if (due) {
        const Duration length = now - frameBegan;
        frameLength = frameLength == Duration::zero() ? length : frameLength + (length - frameLength) / kFrameLengthWeight;
    }
    if (settings.verticalSync)
        swapWatch.FrameEnded(now, heldBack);
    const Duration interval = Interval(focused, now);
    heldBack = false;
    // Frames that are not paced, and frames that ended after their
    // successor was due, start the grid anew from here.
    if (interval <= Duration::zero() || !due || *due + interval <= now) {
        due = now;
    } else {
        due = *due + interval;
        WaitUntil(*due);
        heldBack = true;
    }
    frameBegan = clock();
}

Duration FramePacer::Interval(bool focused, Duration now)
{
    Duration chosen = settings.cap;
    if (settings.verticalSync && swapWatch.PaceByClock())
        chosen = settings.refreshPeriod;
    if (focused) {
        windowHidden = false;
        return chosen;
    }
    // A question to the display server: only while the window is without
    // the keyboard, and only a few times a second.
    if (now >= nextHiddenQuestion) {
        windowHidden = hidden && hidden();
        nextHiddenQuestion = now + kHiddenQuestionEvery;
    }
    // Costly frames come fewer still, but never fewer than while hidden:
    // the focus coming back is seen within that time. A swap that waits for
    // the refresh holds each frame up to a refresh period: that is no
    // drawing, and cheap frames must not look costly for it.
    Duration drawing = frameLength;
    if (settings.verticalSync && !swapWatch.PaceByClock())
        drawing = std::max(Duration::zero(), drawing - settings.refreshPeriod);
    const Duration unfocused = std::clamp(drawing * kUnseenTimeShareDivisor, kUnfocusedInterval, kHiddenInterval);
    return std::max(chosen, windowHidden ? kHiddenInterval : unfocused);
}

void FramePacer::WaitUntil(Duration deadline)
{
    // One sleep, to just before the deadline; the rest on the clock, since
    // a sleep may end late (or, with a timer of whole milliseconds, early).
    const Duration left = deadline - clock();
    if (left > wakeMargin) {
        Doze(left - wakeMargin);
    } else {
        lateness -= lateness / kForgettingWeight;
        wakeMargin = MarginFor(lateness);
    }
    while (clock() < deadline) {
    }
}

void FramePacer::Doze(Duration duration)
{
    const Duration start = clock();
    sleep(duration);
    const Duration late = std::clamp(clock() - start - duration, Duration::zero(), kMostMargin);
    lateness += (late - lateness) / kAveragingWeight;
    wakeMargin = MarginFor(lateness);
}

} // namespace Vexa
