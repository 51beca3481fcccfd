#pragma once

#include <SFML/Config.hpp>

#include <vector>

// Composes the menu and game music: 32 bars of a spacey arcade piece in A minor
// (pad, bass, arpeggio, a lead tune and light drums) as interleaved stereo
// 16-bit samples. The length is a whole number of bars and every tail that
// rings past the end is wrapped to the start, so the game's loop is seamless.
class MusicComposer
{
public:
    static constexpr int kBars = 32;
    static constexpr int kBeatsPerMinute = 126;

    explicit MusicComposer(unsigned sampleRate);

    std::vector<sf::Int16> Compose() const;

    // Frames in one loop of the piece.
    std::size_t LoopFrames() const;

private:
    unsigned sampleRate = 44100;
};
