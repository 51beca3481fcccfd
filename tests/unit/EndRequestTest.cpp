#include "platform/EndRequest.hpp"

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

using Vexa::EndRequest;

namespace {

constexpr int kEndSignals[] = {SIGTERM, SIGINT, SIGHUP};

// Each case runs in a process of its own, since signal handlers are the
// whole process's. It starts with every signal at its default action, as a
// game started from a terminal does (a test run in the background may have
// inherited some ignored).
void StartAsFromATerminal()
{
    for (const int number : kEndSignals)
        signal(number, SIG_DFL);
    EndRequest::Forget();
}

TEST(EndRequestDeathTest, EachSignalIsNotedAndTheGameCarriesOn)
{
    for (const int number : kEndSignals) {
        EXPECT_EXIT(
            {
                StartAsFromATerminal();
                Vexa::Platform::ListenForEndRequests();
                raise(number);
                _exit(EndRequest::IsNoted() ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "")
            << "signal " << number;
    }
}

TEST(EndRequestDeathTest, ASecondSignalEndsTheGameAtOnceAsTheSignalWould)
{
    EXPECT_EXIT(
        {
            StartAsFromATerminal();
            Vexa::Platform::ListenForEndRequests();
            raise(SIGTERM);
            raise(SIGINT);
            _exit(0);
        },
        ::testing::KilledBySignal(SIGINT), "");
}

TEST(EndRequestDeathTest, ASignalIgnoredAtTheStartStaysIgnored)
{
    // nohup: closing the terminal is not meant to end the game.
    EXPECT_EXIT(
        {
            StartAsFromATerminal();
            signal(SIGHUP, SIG_IGN);
            Vexa::Platform::ListenForEndRequests();
            raise(SIGHUP);
            _exit(EndRequest::IsNoted() ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
