#pragma once

namespace Vexa {

// The fixed-step arithmetic of the main loop: each frame adds the elapsed time,
// clamped to kMaxFrameTime, to an accumulator, and the loop takes whole steps
// out of it while it holds at least one. Kept free of SFML so it can be tested.
class FrameTimer {
public:
    static constexpr float kMaxFrameTime = 0.25f;

    explicit FrameTimer(float fixedStep);

    // Remembers the clock reading before the first frame; empties the accumulator.
    void Start(float now);
    // Adds the time since the previous frame (clamped) to the accumulator.
    void BeginFrame(float now);
    // Takes one step out of the accumulator if it holds one.
    bool TakeStep();
    // The unsimulated fraction of a step, in [0, 1).
    float Alpha() const;

    float FixedStep() const;
    float Accumulator() const;

private:
    float fixedStep;
    float currentTime = 0.0f;
    float accumulator = 0.0f;
};

} // namespace Vexa
