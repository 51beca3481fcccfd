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

    const FrameTimer& Timer() const;

private:
    FrameTimer timer;
};

} // namespace Vexa
