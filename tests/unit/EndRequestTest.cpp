#include "platform/EndRequest.hpp"

#include <gtest/gtest.h>

#include <pthread.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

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

// Whether the thread is waiting in read() right now, as the system tells;
// where it does not tell which call, whether the thread is asleep at all.
bool WaitsInRead(long thread)
{
    const std::string task = "/proc/self/task/" + std::to_string(thread);
    std::ifstream call(task + "/syscall");
    std::string number;
    if (call >> number)
        return number == std::to_string(SYS_read);
    std::ifstream status(task + "/stat");
    std::string stat((std::istreambuf_iterator<char>(status)), {});
    const std::size_t nameEnd = stat.rfind(')');
    return nameEnd != std::string::npos && nameEnd + 2 < stat.size() && stat[nameEnd + 2] == 'S';
}

// Reads from a pipe while another thread sends SIGINT to this one and then
// writes something to read. Returns 0 when the read got it.
int ReadWithSigintInTheMiddle()
{
    int ends[2];
    if (pipe(ends) != 0)
        return 2;
    const long reader = syscall(SYS_gettid);
    const pthread_t readerThread = pthread_self();
    std::thread outside([&] {
        while (!WaitsInRead(reader))
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        pthread_kill(readerThread, SIGINT);
        while (!EndRequest::IsNoted())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        const ssize_t written = write(ends[1], "x", 1);
        (void)written;
    });
    char byte = 0;
    const ssize_t got = read(ends[0], &byte, 1);
    const int error = errno;
    outside.join();
    if (got != 1) {
        std::fprintf(stderr, "the read ended with %s\n", std::strerror(error));
        return 1;
    }
    return EndRequest::IsNoted() ? 0 : 1;
}

// Ctrl+C while the game waits for the disk or the display: the call goes on
// as it would without a handler instead of failing with EINTR (a capture
// being written would be lost).
TEST(EndRequestDeathTest, ACallTheSignalLandsInCarriesOn)
{
    EXPECT_EXIT(
        {
            StartAsFromATerminal();
            Vexa::Platform::ListenForEndRequests();
            _exit(ReadWithSigintInTheMiddle());
        },
        ::testing::ExitedWithCode(0), "");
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
