#pragma once

#include "core/SwapWatch.hpp"

#include <chrono>
#include <functional>
#include <optional>

namespace Vexa {

// How many frames the game shows, decided after each frame: as many as it
// can draw, or no more than a cap or the display's refresh, and few while
// the window is out of the player's sight: at most 30 a second without the
// keyboard, and no more than a tenth of the time drawing, down to the 5 a
// second of a hidden window. Frames are due on a fixed grid: the pacer
// sleeps until just before the next one is due, then watches the clock for
// the rest, since a sleep may end late by the system's timer granularity. A
// frame that ends after its successor was due moves the grid, so the one
// after it still gets its whole interval. The simulation does not care: the
// loop runs as many fixed steps as the time that passed holds.
class FramePacer {
public:
    using Duration = std::chrono::nanoseconds;
    // A steady clock's reading.
    using Clock = std::function<Duration()>;
    // Sleeps for about the time given (possibly longer).
    using Sleep = std::function<void(Duration)>;
    // Whether the window is minimised or hidden; a question to the system.
    using HiddenQuestion = std::function<bool()>;

    // While another program has the keyboard, and while the window cannot be seen.
    static constexpr Duration kUnfocusedInterval{33'333'333};
    static constexpr Duration kHiddenInterval = std::chrono::milliseconds(200);
    // Without the keyboard, frames also take at most a tenth of the time:
    // where a frame costs much (a software renderer draws a full screen in
    // tens of milliseconds), fewer than 30 a second, down to the hidden pace.
    static constexpr int kUnseenTimeShareDivisor = 10;
    // How often, at most, the system is asked whether the window is hidden.
    static constexpr Duration kHiddenQuestionEvery = std::chrono::milliseconds(250);
    // A display whose refresh rate cannot be told.
    static constexpr unsigned kDefaultRefreshRate = 60;

    struct Settings {
        // The shortest time from one frame to the next in front; zero for none.
        Duration cap{0};
        // The driver was asked to wait for the refresh: where it does not,
        // frames are paced to `refreshPeriod` by the clock.
        bool verticalSync = false;
        Duration refreshPeriod{Duration(std::chrono::seconds(1)) / kDefaultRefreshRate};
    };

    // The interval between frames of `framesPerSecond`.
    static Duration IntervalOf(unsigned framesPerSecond);

    FramePacer(const Settings& settings, Clock clock, Sleep sleep, HiddenQuestion hidden);

    // A frame has just been shown; returns when the next one is due. `focused`:
    // the window has the keyboard, as its events last said.
    void FrameShown(bool focused);

private:
    Duration Interval(bool focused, Duration now);
    void WaitUntil(Duration deadline);
    void Doze(Duration duration);

    Settings settings;
    Clock clock;
    Sleep sleep;
    HiddenQuestion hidden;
    SwapWatch swapWatch;
    // When the last frame was due; none before the first frame.
    std::optional<Duration> due;
    bool heldBack = false;
    // When the frame being drawn began, and how long frames have lately
    // taken to draw and show.
    Duration frameBegan{0};
    Duration frameLength{0};
    bool windowHidden = false;
    Duration nextHiddenQuestion{0};
    // How late sleeps have lately ended, and so how long before a deadline
    // a sleep has to end.
    Duration lateness;
    Duration wakeMargin;
};

} // namespace Vexa
