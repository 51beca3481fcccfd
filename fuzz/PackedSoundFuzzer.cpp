// libFuzzer target: the packed sound reader on any bytes, through the audio
// library as the game uses it (run with ALSOFT_DRIVERS=null). The buffer is
// either empty or holds exactly the samples after the header.
#include "assets/PackedFiles.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>

namespace {

// SFML closes the audio device when its last audio object dies and opens it
// again for the next: one buffer kept alive for the whole run saves that on
// every input. It goes before the audio library's own exit clean-up, which
// insists on no device being left open.
void KeepTheAudioDeviceOpen()
{
    static sf::SoundBuffer* keepAlive = nullptr;
    if (keepAlive != nullptr)
        return;
    keepAlive = new sf::SoundBuffer();
    std::atexit([] {
        delete keepAlive;
        keepAlive = nullptr;
    });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    KeepTheAudioDeviceOpen();
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    const sf::SoundBuffer buffer = Vexa::ReadPackedSound(in);

    const std::size_t count = buffer.getSampleCount();
    if (count == 0)
        return 0;
    if (size < 8 || count != (size - 8) / 2 || count > Vexa::kMaxPackedSoundSamples)
        std::abort();
    // A buffer with samples plays them as the header says.
    const auto le32 = [data](std::size_t offset) {
        return static_cast<std::uint32_t>(data[offset]) | static_cast<std::uint32_t>(data[offset + 1]) << 8 |
               static_cast<std::uint32_t>(data[offset + 2]) << 16 | static_cast<std::uint32_t>(data[offset + 3]) << 24;
    };
    if (buffer.getSampleRate() != le32(0) || buffer.getChannelCount() != le32(4))
        std::abort();
    if (std::memcmp(buffer.getSamples(), data + 8, count * 2) != 0)
        std::abort();
    return 0;
}
