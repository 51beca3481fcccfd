#include "core/GameLoop.hpp"

#include "core/StateStack.hpp"

#include <utility>

namespace Vexa {

GameLoop::GameLoop()
    : timer(kFixedStep)
{
}

void GameLoop::Start(float now)
{
    timer.Start(now);
}

void GameLoop::RunFrame(float now, StateStack& main, StateStack* dev)
{
    RunFrame([now] { return now; }, main, dev);
}

void GameLoop::RunFrame(const std::function<float()>& clock, StateStack& main, StateStack* dev)
{
    main.ApplyPendingChanges();
    if (dev)
        dev->ApplyPendingChanges();

    timer.BeginFrame(clock());
    // The active state is looked up before every call: a state that asked for
    // a change keeps this frame's remaining steps and its draw.
    while (timer.TakeStep()) {
        main.ActiveState().ProcessEvents();
        if (dev)
            dev->ActiveState().ProcessEvents();
        main.ActiveState().Update(timer.FixedStep());
        if (dev)
            dev->ActiveState().Update(timer.FixedStep());
        PassOnEndRequest();
    }

    main.ActiveState().BeforeDraw();
    const float alpha = timer.Alpha();
    main.ActiveState().Draw(alpha);
    if (dev)
        dev->ActiveState().Draw(alpha);
}

void GameLoop::EndOnRequest(std::function<bool()> requested, std::function<void()> onEnd)
{
    endRequested = std::move(requested);
    end = std::move(onEnd);
}

void GameLoop::PassOnEndRequest()
{
    if (!endRequested || !endRequested())
        return;
    endRequested = nullptr;
    end();
}

const FrameTimer& GameLoop::Timer() const
{
    return timer;
}

} // namespace Vexa
