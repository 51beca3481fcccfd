#include "assets/AudioDevice.hpp"

#include "platform/Platform.hpp"

namespace Vexa {

bool HasAudioDevice()
{
    // OpenAL is loaded with SFML's audio module, but the game does not link
    // it itself: look its context query up in the running process. SFML makes
    // the context current as soon as the device opens.
    using ContextQuery = void* (*)();
    static const auto currentContext =
        reinterpret_cast<ContextQuery>(Platform::FindAudioFunction("alcGetCurrentContext"));
    return currentContext != nullptr && currentContext() != nullptr;
}

} // namespace Vexa
