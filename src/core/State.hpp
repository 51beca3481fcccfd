#pragma once

namespace Vexa {

// A screen of a window. The main loop calls only the state on top of its
// window's stack; covered states receive nothing until they are restored.
class State {
public:
    virtual ~State() = default;

    // Loads assets and lays the screen out; runs once, when the state reaches the top.
    virtual void Setup() = 0;
    // Polls the window's pending events and handles each of them.
    virtual void ProcessEvents() = 0;
    // One fixed step; dt is the step length in seconds.
    virtual void Update(float dt) = 0;
    // One frame; alpha is the unsimulated fraction of a step, in [0, 1).
    virtual void Draw(float alpha) = 0;
    virtual void BeforeDraw() {}
    virtual void Suspend() {}
    virtual void Restore() {}
};

} // namespace Vexa
