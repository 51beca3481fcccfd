#pragma once

// A state-variable filter (trapezoidal, stable at any cutoff) giving low-,
// band- and high-pass from one structure; the synthesised sounds shape their
// noise and oscillators with it.
class Filter
{
public:
    enum class Mode
    {
        LowPass,
        BandPass,
        HighPass,
    };

    Filter(Mode mode, float sampleRate);

    // Cutoff in Hz (clamped below Nyquist) and resonance (0.5 is gentle, 5 is sharp).
    void Set(float cutoff, float resonance);

    float Process(float input);

private:
    Mode mode = Mode::LowPass;
    float sampleRate = 44100.0f;
    float k = 2.0f;
    float a1 = 0.0f;
    float a2 = 0.0f;
    float a3 = 0.0f;
    float ic1 = 0.0f;
    float ic2 = 0.0f;
};
