#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// A named pipe at the path. Opening one for reading waits for a writer, so a
// reader that does not check for regular files hangs on it.
inline void MakePipe(const std::string& path)
{
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0) << "mkfifo " << path;
}

// Runs read() and fails the test if it has not returned within two seconds.
// A reader stuck opening the pipe is then released by opening its other end,
// so the test ends either way.
template <typename Read>
auto ReturnsPromptly(const std::string& pipePath, Read read) -> decltype(read())
{
    auto result = std::async(std::launch::async, read);
    if (result.wait_for(std::chrono::seconds(2)) != std::future_status::ready) {
        ADD_FAILURE() << "reading " << pipePath << " did not return within 2 s: it waits on the pipe";
        const int writer = open(pipePath.c_str(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0)
            close(writer);
    }
    return result.get();
}
