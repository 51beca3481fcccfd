#pragma once

namespace Vexa {

// Whether the audio library has a device to play on. SFML opens the device
// when its first audio object is made and only prints a line when there is
// none; its music thread then spins without pause, writing an error per
// call. Ask after an audio object exists.
bool HasAudioDevice();

} // namespace Vexa
