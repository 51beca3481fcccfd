#pragma once

#include "core/FrameTimer.hpp"

#include <functional>

namespace Vexa {

class StateStack;

// One frame of the main loop over the main window's stack and, when the
// developer window exists, its stack: apply pending changes, run the whole
// steps the accumulated time holds, then draw once.
class GameLoop {
public:
    // 1/120 s rounded up to the nearest float.
    static constexpr float kFixedStep = 1.0f / 120.0f;

    GameLoop();

    void Start(float now);
    // `dev` is null when the developer window is disabled. The clock is read
    // once, after the pending changes are applied, so the time a new state's
    // Setup takes is simulated in the frame that ran it.
    void RunFrame(const std::function<float()>& clock, StateStack& main, StateStack* dev);
    // The same with a fixed clock reading.
    void RunFrame(float now, StateStack& main, StateStack* dev);

    // `requested` is asked after every step whether the system wants the
    // game to end (a logout, Ctrl+C); the first time it says so, `end` runs,
    // once: never in the middle of a step, so the step under way finishes
    // whole, and the windows carry the end to the screens in later steps.
    void EndOnRequest(std::function<bool()> requested, std::function<void()> end);

    const FrameTimer& Timer() const;

private:
    void PassOnEndRequest();

    FrameTimer timer;
    std::function<bool()> endRequested;
    std::function<void()> end;
};

} // namespace Vexa
