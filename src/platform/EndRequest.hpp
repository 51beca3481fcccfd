#pragma once

#include <atomic>

namespace Vexa {

// The system's request that the game end: a logout, Ctrl+C, a closed
// terminal or console. Noted by a signal handler or a thread of the system's
// and read by the main loop between two steps, so that the game ends the way
// a close of its window ends it. One for the whole process, as signals are.
class EndRequest {
public:
    // Notes a request. True for the first one, false when one was noted
    // already (the player insists). Safe inside a signal handler.
    static bool Note() noexcept;
    static bool IsNoted() noexcept;
    // Forgets a request noted before (for tests, which share one process).
    static void Forget() noexcept;

private:
    // A signal handler may only touch lock-free atomics.
    static_assert(std::atomic<bool>::is_always_lock_free);
    static std::atomic<bool> noted;
};

namespace Platform {

// From now on the system's requests to end the game are noted in
// EndRequest instead of ending the process on the spot: SIGTERM, SIGINT and
// SIGHUP on Linux (one the game was started with ignored, as nohup does,
// stays ignored); the console's Ctrl+C, Ctrl+Break and close and the
// session's end on Windows. A second request while the game ends ends it at
// once, as the system would have ended it at the first.
void ListenForEndRequests();

} // namespace Platform

} // namespace Vexa
