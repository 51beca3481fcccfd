#include "MusicComposer.hpp"

#include "Band.hpp"
#include "LoopBuffer.hpp"
#include "Pcm.hpp"
#include "PingPongDelay.hpp"
#include "Reverb.hpp"

#include <vector>

namespace {

constexpr int kStepsPerBar = 16;
constexpr int kBarsPerSection = 8;
// Music stays a few dB under full scale; the effects play on top of it.
constexpr float kMasterPeak = 0.7f;

struct Chord
{
    int bass = 0;
    std::vector<int> tones;
};

const Chord kAm9{45, {57, 60, 64, 67, 71}};
const Chord kFmaj7{41, {53, 57, 60, 64}};
const Chord kCmaj7{48, {55, 59, 60, 64}};
const Chord kG6{43, {55, 59, 62, 64}};
const Chord kDm9{38, {53, 57, 60, 64}};
const Chord kEsus{40, {57, 59, 62, 64}};
const Chord kEm7{40, {55, 59, 62, 67}};

const std::vector<Chord> kVerse = {kAm9, kFmaj7, kCmaj7, kG6, kAm9, kFmaj7, kDm9, kEsus};
const std::vector<Chord> kBridge = {kFmaj7, kG6, kEm7, kAm9, kDm9, kEm7, kFmaj7, kG6};

// The lead tune of the last section: (step, length in steps, note), per bar.
struct Note
{
    int step = 0;
    int length = 0;
    int note = 0;
};

const std::vector<std::vector<Note>> kTune = {
    {{0, 6, 76}, {6, 2, 74}, {8, 4, 72}, {12, 4, 74}},
    {{0, 8, 69}, {8, 4, 72}, {12, 4, 76}},
    {{0, 6, 79}, {6, 2, 76}, {8, 8, 72}},
    {{0, 4, 74}, {4, 4, 71}, {8, 8, 67}},
    {{0, 6, 76}, {6, 2, 74}, {8, 4, 72}, {12, 4, 76}},
    {{0, 8, 81}, {8, 4, 79}, {12, 4, 76}},
    {{0, 6, 77}, {6, 2, 76}, {8, 8, 74}},
    {{0, 8, 76}, {8, 8, 71}},
};

// Where one bar sits in the piece and how it is played.
struct Bar
{
    long long start = 0;
    long long length = 0;
    long long step = 0;
    int section = 0;
    int inSection = 0;
    const Chord* chord = nullptr;

    bool Intro() const { return section == 0; }
    bool Bridge() const { return section == 2; }
};

// Pad, bass and arpeggio, plus the lead tune in the last section.
void PlayHarmony(Band& band, const Bar& bar)
{
    const Chord& chord = *bar.chord;
    const long long step = bar.step;

    // Pad: the chord held for the bar, its release overlapping the next one.
    for (const int tone : chord.tones)
        band.Pad(bar.start, bar.length, tone, 0.05f);

    // Bass: long syncopated notes in the intro, bouncing octaves later.
    if (bar.Intro())
    {
        band.Bass(bar.start, 10 * step, chord.bass, 0.32f);
        band.Bass(bar.start + 10 * step, 2 * step, chord.bass, 0.28f);
        band.Bass(bar.start + 12 * step, 4 * step, chord.bass + 12, 0.26f);
    }
    else
    {
        const int bounce[] = {0, 12, 0, 12, 0, 12, 7, 12};
        const int walk[] = {0, 0, 12, 0, 0, 12, 7, 12};
        const int* pattern = bar.Bridge() ? walk : bounce;
        for (int eighth = 0; eighth < 8; ++eighth)
            band.Bass(bar.start + eighth * 2 * step, step * 17 / 10, chord.bass + pattern[eighth], 0.3f);
    }

    // Arpeggio over the chord's tones one and two octaves up, in sixteenths.
    std::vector<int> ladder;
    for (const int tone : chord.tones)
        ladder.push_back(tone + 12);
    for (const int tone : chord.tones)
        ladder.push_back(tone + 24);
    const int rising[] = {0, 1, 2, 3, 4, 3, 2, 1, 0, 1, 2, 3, 4, 5, 4, 2};
    const int weaving[] = {0, 2, 1, 3, 2, 4, 3, 5, 4, 2, 3, 1, 2, 0, 1, 3};
    const int* arp = bar.Bridge() ? weaving : rising;
    for (int s = 0; s < kStepsPerBar; ++s)
    {
        const int note = ladder[static_cast<std::size_t>(arp[s]) % ladder.size()];
        const float accent = s % 4 == 0 ? 1.0f : 0.75f;
        band.Pluck(bar.start + s * step, note, (bar.Intro() ? 0.10f : 0.14f) * accent, s % 2 == 0 ? 0.35f : 0.65f);
    }

    if (bar.section == 3)
        for (const Note& n : kTune[static_cast<std::size_t>(bar.inSection)])
            band.Lead(bar.start + n.step * step, n.length * step - step / 4, n.note, 0.16f);
}

// Hats creep in halfway through the intro; the full kit follows, half-time in
// the bridge; a snare fill closes every section.
void PlayDrums(Band& band, const Bar& bar)
{
    const long long step = bar.step;
    if (bar.Intro())
    {
        if (bar.inSection >= 4)
            for (int s = 0; s < kStepsPerBar; s += 2)
                band.Hat(bar.start + s * step, 0.025f, s % 4 == 2 ? 0.10f : 0.06f);
    }
    else
    {
        if (bar.inSection == 0)
            band.Crash(bar.start, 0.16f);
        for (int s = 0; s < kStepsPerBar; ++s)
        {
            const long long at = bar.start + s * step;
            const bool kick = bar.Bridge() ? (s == 0 || s == 10) : s % 4 == 0;
            const bool snare = bar.Bridge() ? s == 8 : (s == 4 || s == 12);
            if (kick)
                band.Kick(at, 0.75f);
            if (snare)
                band.Snare(at, 0.34f);
            if (s % 4 == 2)
                band.Hat(at, bar.Bridge() ? 0.03f : 0.08f, 0.12f);
            else if (s % 2 == 1)
                band.Hat(at, 0.02f, 0.05f);
        }
    }
    if (bar.inSection == kBarsPerSection - 1)
    {
        const int from = bar.Intro() ? 8 : 12;
        for (int s = from; s < kStepsPerBar; ++s)
            band.Snare(bar.start + s * step,
                       0.12f + 0.22f * static_cast<float>(s - from) / static_cast<float>(kStepsPerBar - from));
    }
}

} // namespace

MusicComposer::MusicComposer(unsigned sampleRate)
    : sampleRate(sampleRate)
{
}

std::size_t MusicComposer::LoopFrames() const
{
    // 126 bpm at 44.1 kHz gives 21000 frames per beat: whole frames for every
    // sixteenth note, so the loop is exact.
    const std::size_t beat = static_cast<std::size_t>(sampleRate) * 60 / kBeatsPerMinute;
    return beat * 4 * kBars;
}

std::vector<sf::Int16> MusicComposer::Compose() const
{
    const float rate = static_cast<float>(sampleRate);
    const std::size_t frames = LoopFrames();
    Band band(rate, frames);

    Bar bar;
    bar.length = static_cast<long long>(frames) / kBars;
    bar.step = bar.length / kStepsPerBar;
    for (int b = 0; b < kBars; ++b)
    {
        bar.start = b * bar.length;
        bar.section = b / kBarsPerSection;
        bar.inSection = b % kBarsPerSection;
        const auto& progression = bar.Bridge() ? kBridge : kVerse;
        bar.chord = &progression[static_cast<std::size_t>(bar.inSection)];
        PlayHarmony(band, bar);
        PlayDrums(band, bar);
    }

    // Echo on the arpeggio and tune (a dotted eighth), then a shared room.
    PingPongDelay echo(static_cast<std::size_t>(3 * bar.step), 0.38f, 0.4f);
    band.LeadBus().ApplyLooped(echo);

    LoopBuffer music(frames);
    band.PadBus().MixInto(music, 1.0f);
    band.BassBus().MixInto(music, 1.0f);
    band.LeadBus().MixInto(music, 1.0f);

    LoopBuffer room(frames);
    band.PadBus().MixInto(room, 0.6f);
    band.LeadBus().MixInto(room, 0.5f);
    band.DrumBus().MixInto(room, 0.12f);
    Reverb reverb(rate, 0.84f, 0.35f);
    room.ApplyLooped(reverb);

    music.Multiply(band.Ducking());
    LoopBuffer master(frames);
    music.MixInto(master, 1.0f);
    band.DrumBus().MixInto(master, 1.0f);
    room.MixInto(master, 0.45f);

    // Whatever offset is left (decaying drum tones are not symmetric) is the
    // same all around the loop, so taking the average out keeps the join intact.
    const auto average = [frames](const std::vector<float>& channel) {
        double sum = 0.0;
        for (const float s : channel)
            sum += s;
        return static_cast<float>(sum / static_cast<double>(frames));
    };
    const float offsetLeft = average(master.Left());
    const float offsetRight = average(master.Right());

    std::vector<float> interleaved;
    interleaved.reserve(frames * 2);
    for (std::size_t i = 0; i < frames; ++i)
    {
        interleaved.push_back(master.Left()[i] - offsetLeft);
        interleaved.push_back(master.Right()[i] - offsetRight);
    }
    return Pcm::Normalised(interleaved, kMasterPeak);
}
