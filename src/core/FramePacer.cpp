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
// A sleep that ends later than any lately is believed at once; shorter ones
// bring the lateness down gently, and so does a wait with no sleep in it
// (nothing is learnt then, but a timer once slow must not be watched for ever).
constexpr int kEasingWeight = 8;
constexpr int kForgettingWeight = 64;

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
    if (settings.verticalSync)
        swapWatch.FrameEnded(now, heldBack);
    const Duration interval = Interval(focused, now);
    heldBack = false;
    // Frames that are not paced, and frames that ended after their
    // successor was due, start the grid anew from here.
    if (interval <= Duration::zero() || !due || *due + interval <= now) {
        due = now;
        return;
    }
    const Duration next = *due + interval;
    WaitUntil(next);
    due = next;
    heldBack = true;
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
    return std::max(chosen, windowHidden ? kHiddenInterval : kUnfocusedInterval);
}

void FramePacer::WaitUntil(Duration deadline)
{
    bool slept = false;
    for (Duration left = deadline - clock(); left > Duration::zero(); left = deadline - clock()) {
        if (left > wakeMargin) {
            Doze(left - wakeMargin);
            slept = true;
            continue;
        }
        // The last stretch on the clock: a sleep might end too late.
        while (clock() < deadline) {
        }
        break;
    }
    if (!slept) {
        lateness -= lateness / kForgettingWeight;
        wakeMargin = MarginFor(lateness);
    }
}

void FramePacer::Doze(Duration duration)
{
    const Duration start = clock();
    sleep(duration);
    const Duration late = clock() - start - duration;
    if (late > lateness)
        lateness = std::min(late, kMostMargin);
    else
        lateness -= (lateness - std::max(late, Duration::zero())) / kEasingWeight;
    wakeMargin = MarginFor(lateness);
}

} // namespace Vexa
