#include "platform/EndRequest.hpp"

#include <signal.h>

namespace Vexa::Platform {

namespace {

// A logout, a kill without options, Ctrl+C in the terminal, a closed terminal.
constexpr int kEndSignals[] = {SIGTERM, SIGINT, SIGHUP};

void OnEndSignal(int number)
{
    if (EndRequest::Note())
        return;
    // A second one while the game ends: what the signal does by default,
    // at once. The signal is blocked while this runs, so the one raised
    // here is delivered as soon as it returns.
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    sigaction(number, &byDefault, nullptr);
    raise(number);
}

} // namespace

void ListenForEndRequests()
{
    struct sigaction action {};
    action.sa_handler = OnEndSignal;
    sigemptyset(&action.sa_mask);
    for (const int number : kEndSignals)
        sigaddset(&action.sa_mask, number);
    // Reads and writes the signal lands in carry on, as without a handler.
    action.sa_flags = SA_RESTART;
    for (const int number : kEndSignals) {
        struct sigaction before {};
        sigaction(number, nullptr, &before);
        if (before.sa_handler != SIG_IGN)
            sigaction(number, &action, nullptr);
    }
}

} // namespace Vexa::Platform
