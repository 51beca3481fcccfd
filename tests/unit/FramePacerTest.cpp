#include "core/FramePacer.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

using Vexa::FramePacer;
using Vexa::SwapWatch;
using Duration = FramePacer::Duration;
using std::chrono::microseconds;
using std::chrono::milliseconds;
using std::chrono::seconds;

namespace {

const Duration kSixtieth = FramePacer::IntervalOf(60);
// How far from its point a frame may begin on the test's clock, which moves
// a microsecond at every reading.
const Duration kClockSlack = microseconds(20);

// The game's time as the test drives it: reading the clock takes a
// microsecond (so watching it moves on), a sleep ends when `wakes` says.
struct FakeTime {
    Duration now = seconds(1000);
    std::function<Duration(Duration)> wakes = [](Duration asked) { return asked; };
    Duration slept{0};
    int sleeps = 0;
    bool hidden = false;
    int hiddenQuestions = 0;

    Duration Read()
    {
        now += microseconds(1);
        return now;
    }

    FramePacer Pacer(const FramePacer::Settings& settings)
    {
        return FramePacer(
            settings, [this] { return Read(); },
            [this](Duration asked) {
                const Duration took = wakes(asked);
                now += took;
                slept += took;
                ++sleeps;
            },
            [this] {
                ++hiddenQuestions;
                return hidden;
            });
    }

    // One frame that takes `work` to draw and show, then the pacer's wait;
    // returns when the next frame begins.
    Duration Frame(FramePacer& pacer, Duration work, bool focused = true)
    {
        now += work;
        pacer.FrameShown(focused);
        return now;
    }
};

FramePacer::Settings Cap(unsigned framesPerSecond)
{
    FramePacer::Settings settings;
    settings.cap = FramePacer::IntervalOf(framesPerSecond);
    return settings;
}

FramePacer::Settings VerticalSync()
{
    FramePacer::Settings settings;
    settings.verticalSync = true;
    settings.refreshPeriod = kSixtieth;
    return settings;
}

std::string Ms(Duration duration)
{
    return std::to_string(std::chrono::duration<double, std::milli>(duration).count()) + " ms";
}

TEST(FramePacer, CapPutsFramesOnAGridWhateverTheSleepsOversleep)
{
    struct Case {
        const char* sleep;
        std::function<Duration(Duration)> wakes;
        // Frames that begin on their grid point, after a second to learn
        // how the sleeps end.
        int onTimeOutOf120;
        // How much of the waiting is slept rather than spent on the clock.
        double leastSleptShare;
    };
    const Duration windowsTick = microseconds(15625);
    const Case cases[] = {
        {"exact", [](Duration asked) { return asked; }, 120, 0.9},
        {"80 us late, as on Linux", [](Duration asked) { return asked + microseconds(80); }, 120, 0.9},
        // A busy machine: the frames whose sleep ends 8 ms late are late,
        // but the others are not spent watching the clock for it.
        {"80 us late, and one sleep in 20 8 ms late, as on a busy machine",
         [sleeps = 0](Duration asked) mutable {
             return asked + (++sleeps % 20 == 0 ? milliseconds(8) : microseconds(80));
         },
         120 - 120 / 20, 0.85},
        {"whole milliseconds, up to 2 ms late, as on Windows with a fine timer",
         [](Duration asked) { return milliseconds(asked / milliseconds(1) + 2); }, 120, 0.75},
        // The default Windows timer: a sleep ends on the next 15.6 ms tick,
        // so most waits are spent on the clock and now and then a frame is late.
        {"to the next 15.6 ms tick", [windowsTick](Duration asked) { return windowsTick * (asked / windowsTick + 1); },
         108, 0.0},
    };
    for (const Case& c : cases) {
        FakeTime time;
        time.wakes = c.wakes;
        FramePacer pacer = time.Pacer(Cap(60));
        const Duration work = milliseconds(3);
        for (int frame = 0; frame < 60; ++frame)
            time.Frame(pacer, work);
        const Duration sleptBefore = time.slept;
        std::vector<Duration> begins;
        for (int frame = 0; frame < 120; ++frame)
            begins.push_back(time.Frame(pacer, work) - frame * kSixtieth);
        // A frame that begins late moves nothing: the grid is where the
        // earliest frame lies, and no frame begins before its point.
        const Duration grid = *std::min_element(begins.begin(), begins.end());
        const auto onTime =
            std::count_if(begins.begin(), begins.end(), [grid](Duration at) { return at <= grid + kClockSlack; });
        EXPECT_GE(onTime, c.onTimeOutOf120) << c.sleep;
        const double sleptShare = static_cast<double>((time.slept - sleptBefore).count()) /
                                  static_cast<double>((120 * (kSixtieth - work)).count());
        EXPECT_GE(sleptShare, c.leastSleptShare) << c.sleep;
    }
}

TEST(FramePacer, ALateFrameMovesTheGridInsteadOfHurryingTheNextOne)
{
    FakeTime time;
    FramePacer pacer = time.Pacer(Cap(100));
    const Duration t0 = time.Frame(pacer, milliseconds(2));
    std::vector<Duration> begins;
    for (const Duration work : {milliseconds(2), milliseconds(2), milliseconds(25), milliseconds(2), milliseconds(2)})
        begins.push_back(time.Frame(pacer, work) - t0);

    // Frames at 10 and 20 ms; the third ends at 45 ms, well after 30, and the
    // next ones come a whole interval apart from there on.
    const std::vector<Duration> grid = {milliseconds(10), milliseconds(20), milliseconds(45), milliseconds(55),
                                        milliseconds(65)};
    for (std::size_t i = 0; i < grid.size(); ++i) {
        EXPECT_GE(begins[i], grid[i]) << "frame " << i + 1;
        EXPECT_LE(begins[i], grid[i] + kClockSlack) << "frame " << i + 1 << " began at " << Ms(begins[i]);
    }
}

TEST(FramePacer, NoCapAndTheWindowInFrontMeansNoWaitAtAll)
{
    FakeTime time;
    FramePacer pacer = time.Pacer({});
    Duration before = time.now;
    for (int frame = 0; frame < 100; ++frame) {
        const Duration begins = time.Frame(pacer, microseconds(500));
        EXPECT_LE(begins - before, microseconds(510));
        before = begins;
    }
    EXPECT_EQ(time.sleeps, 0);
}

// A display refreshing every `period` (a sixtieth of a second unless said)
// from time 0; a swap that waits returns on the next refresh.
Duration NextRefresh(Duration now, Duration period = kSixtieth)
{
    return period * (now / period + 1);
}

// Frames that take 2 ms; a swap that waits also waits for the next refresh
// of a display refreshing every `period`. Returns the gaps between the
// frames' starts.
std::vector<Duration> VsyncFrames(FakeTime& time, FramePacer& pacer, int frames, bool swapWaits,
                                  Duration period = kSixtieth)
{
    std::vector<Duration> gaps;
    Duration before = time.now;
    for (int frame = 0; frame < frames; ++frame) {
        time.now += milliseconds(2);
        if (swapWaits)
            time.now = NextRefresh(time.now, period);
        pacer.FrameShown(true);
        gaps.push_back(time.now - before);
        before = time.now;
    }
    return gaps;
}

TEST(FramePacer, VsyncPacesByTheClockWhereTheSwapReturnsAtOnce)
{
    FakeTime time;
    FramePacer pacer = time.Pacer(VerticalSync());
    const int frames = 600;
    const std::vector<Duration> gaps = VsyncFrames(time, pacer, frames, false);
    // A few frames run free to see whether the swap waits, and a few again
    // each time the game looks again; all others a sixtieth of a second apart.
    const int looks = 1 + static_cast<int>(frames * kSixtieth / SwapWatch::kLookAgainAfter);
    const auto free = std::count_if(gaps.begin(), gaps.end(), [](Duration gap) { return gap < milliseconds(10); });
    EXPECT_LE(free, looks * (SwapWatch::kSampleFrames + 1));
    const auto paced = std::count_if(gaps.begin(), gaps.end(), [](Duration gap) {
        return gap >= kSixtieth - kClockSlack && gap <= kSixtieth + kClockSlack;
    });
    EXPECT_GE(paced, frames - free - looks);
}

TEST(FramePacer, VsyncLeavesTheWaitToASwapThatWaitsAndFollowsItsChanges)
{
    FakeTime time;
    FramePacer pacer = time.Pacer(VerticalSync());

    // The driver waits: the game adds no wait of its own.
    VsyncFrames(time, pacer, 180, true);
    EXPECT_EQ(time.sleeps, 0);

    // The swap stops waiting (the window minimised, say): the game paces the
    // frames itself within a sample of free frames.
    std::vector<Duration> gaps = VsyncFrames(time, pacer, 120, false);
    const auto firstPaced =
        std::find_if(gaps.begin(), gaps.end(), [](Duration gap) { return gap >= kSixtieth; }) - gaps.begin();
    EXPECT_LE(firstPaced, SwapWatch::kSampleFrames + 1);
    EXPECT_GT(time.sleeps, 0);

    // The swap waits again: the game looks again within a few seconds and
    // leaves the waiting to it.
    VsyncFrames(time, pacer, static_cast<int>(SwapWatch::kLookAgainAfter / kSixtieth) + 2 * SwapWatch::kSampleFrames,
                true);
    const int sleepsBefore = time.sleeps;
    gaps = VsyncFrames(time, pacer, 60, true);
    EXPECT_EQ(time.sleeps, sleepsBefore);
    for (const Duration gap : gaps)
        EXPECT_EQ(gap, kSixtieth);
}

// The system rounds the refresh rate it reports: a 144 Hz display may say
// 143, one of 59.94 Hz says 59. Where the driver's swap waits, the game must
// not add a wait of its own to that slightly longer period, or every frame
// misses its refresh and the game shows half the frames it could.
TEST(FramePacer, VsyncAddsNoWaitToASwapThatWaitsWhenTheRefreshIsReportedALittleSlow)
{
    struct Case {
        double refresh;
        unsigned reported;
    };
    const Case cases[] = {{144.0, 143}, {60.0, 59}, {59.94, 59}, {60.0, 60}};
    for (const Case& c : cases) {
        FakeTime time;
        FramePacer::Settings settings = VerticalSync();
        settings.refreshPeriod = FramePacer::IntervalOf(c.reported);
        FramePacer pacer = time.Pacer(settings);
        const Duration period = std::chrono::duration_cast<Duration>(std::chrono::duration<double>(1.0 / c.refresh));
        const std::vector<Duration> gaps = VsyncFrames(time, pacer, 120, true, period);
        const std::string what = std::to_string(c.refresh) + " Hz reported as " + std::to_string(c.reported);
        EXPECT_EQ(time.sleeps, 0) << what;
        // The first gap runs from wherever the test's clock stood.
        for (std::size_t frame = 1; frame < gaps.size(); ++frame)
            ASSERT_LE(gaps[frame], period + kClockSlack) << what << ", frame " << frame << ": " << Ms(gaps[frame]);
    }
}

TEST(FramePacer, WithoutTheKeyboardAtMostThirtyFramesHiddenFiveAndBackAtOnce)
{
    FakeTime time;
    FramePacer pacer = time.Pacer({});
    const Duration work = milliseconds(1);
    time.Frame(pacer, work);

    Duration before = time.Frame(pacer, work, false);
    for (int frame = 0; frame < 30; ++frame) {
        const Duration begins = time.Frame(pacer, work, false);
        EXPECT_GE(begins - before, FramePacer::kUnfocusedInterval - kClockSlack) << "unfocused frame " << frame;
        before = begins;
    }
    time.hidden = true;
    // Known within a quarter of a second.
    for (int frame = 0; frame < 8; ++frame)
        before = time.Frame(pacer, work, false);
    for (int frame = 0; frame < 10; ++frame) {
        const Duration begins = time.Frame(pacer, work, false);
        EXPECT_GE(begins - before, FramePacer::kHiddenInterval - kClockSlack) << "hidden frame " << frame;
        before = begins;
    }

    // The frame that sees the focus come back is followed at once by the
    // next, and so are the ones after it.
    time.hidden = false;
    for (int frame = 0; frame < 5; ++frame) {
        const Duration begins = time.Frame(pacer, work, true);
        EXPECT_LE(begins - before, work + microseconds(10)) << "frame " << frame << " with the focus back";
        before = begins;
    }
}

// Minimised, brought back, then another program takes the keyboard while the
// window is in sight: it is no longer hidden, though the system was last
// asked while it was and will not be asked again for a while.
TEST(FramePacer, AWindowBroughtBackIsNotHiddenAnyMoreWhenTheKeyboardGoesAgain)
{
    FakeTime time;
    FramePacer pacer = time.Pacer({});
    const Duration work = milliseconds(1);
    time.Frame(pacer, work);
    time.hidden = true;
    // Until the system has just said the window is hidden.
    for (int frame = 0; frame < 10 && time.hiddenQuestions == 0; ++frame)
        time.Frame(pacer, work, false);
    ASSERT_EQ(time.hiddenQuestions, 1);

    time.hidden = false;
    Duration before = time.Frame(pacer, work, true);
    for (int frame = 0; frame < 3; ++frame) {
        const Duration begins = time.Frame(pacer, work, false);
        EXPECT_LE(begins - before, FramePacer::kUnfocusedInterval + kClockSlack)
            << "unfocused frame " << frame << " after " << Ms(begins - before);
        before = begins;
    }
}

TEST(FramePacer, WithoutTheKeyboardCostlyFramesTakeAtMostATenthOfTheTimeDownToTheHiddenPace)
{
    struct Case {
        Duration work;
        Duration gap;
    };
    // A full screen drawn by a software renderer takes tens of milliseconds.
    const Case cases[] = {{milliseconds(2), FramePacer::kUnfocusedInterval},
                          {milliseconds(8), milliseconds(80)},
                          {milliseconds(20), milliseconds(200)},
                          {milliseconds(50), FramePacer::kHiddenInterval}};
    for (const Case& c : cases) {
        FakeTime time;
        FramePacer pacer = time.Pacer({});
        Duration before = time.Frame(pacer, c.work);
        // In front as many as can be drawn.
        for (int frame = 0; frame < 10; ++frame) {
            const Duration begins = time.Frame(pacer, c.work);
            EXPECT_LE(begins - before, c.work + kClockSlack);
            before = begins;
        }
        for (int frame = 0; frame < 10; ++frame) {
            const Duration begins = time.Frame(pacer, c.work, false);
            EXPECT_GE(begins - before, c.gap - kClockSlack) << Ms(c.work) << " frames, frame " << frame;
            EXPECT_LE(begins - before, c.gap + kClockSlack) << Ms(c.work) << " frames, frame " << frame;
            before = begins;
        }
    }
}

TEST(FramePacer, WithoutTheKeyboardASwapThatWaitsForTheRefreshIsNoCostOfDrawing)
{
    FakeTime time;
    FramePacer pacer = time.Pacer(VerticalSync());
    // In front the driver's swap waits for every refresh.
    VsyncFrames(time, pacer, 60, true);
    // Without the keyboard frames of 2 ms still come thirty times a second,
    // each at the first refresh after it was due.
    Duration before = time.now;
    for (int frame = 0; frame < 30; ++frame) {
        time.now = NextRefresh(time.now + milliseconds(2));
        pacer.FrameShown(false);
        if (frame >= 10) {
            EXPECT_GE(time.now - before, FramePacer::kUnfocusedInterval - kClockSlack) << "frame " << frame;
            EXPECT_LE(time.now - before, FramePacer::kUnfocusedInterval + kSixtieth + kClockSlack) << "frame " << frame;
        }
        before = time.now;
    }
}

TEST(FramePacer, AsksWhetherTheWindowIsHiddenOnlyWithoutTheKeyboardAndAFewTimesASecond)
{
    FakeTime time;
    FramePacer pacer = time.Pacer({});
    for (int frame = 0; frame < 1000; ++frame)
        time.Frame(pacer, milliseconds(1));
    EXPECT_EQ(time.hiddenQuestions, 0);

    const Duration start = time.now;
    while (time.now - start < seconds(2))
        time.Frame(pacer, milliseconds(1), false);
    EXPECT_GE(time.hiddenQuestions, 2 * 4 - 1);
    EXPECT_LE(time.hiddenQuestions, 2 * 4 + 1);
}

} // namespace
