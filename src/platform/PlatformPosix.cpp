#include "platform/Platform.hpp"

#include <X11/Xlib.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace Vexa::Platform {

void* FindAudioFunction(const char* name)
{
    return dlsym(RTLD_DEFAULT, name);
}

NewFile CreateNewFile(const std::string& name, std::string& reason)
{
    // O_EXCL creates the file or fails if the name exists in any form; a
    // link is not followed, so even one that leads nowhere keeps its name.
    const int file = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (file >= 0) {
        close(file);
        return NewFile::Created;
    }
    reason = std::strerror(errno);
    return errno == EEXIST ? NewFile::NameTaken : NewFile::Failed;
}

std::string WriteNewFile(const std::string& name, const std::string& bytes)
{
    const int file = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (file < 0)
        return std::strerror(errno);
    int error = 0;
    for (std::size_t done = 0; done < bytes.size() && error == 0;) {
        const ssize_t written = write(file, bytes.data() + done, bytes.size() - done);
        if (written > 0)
            done += static_cast<std::size_t>(written);
        else if (written < 0 && errno != EINTR)
            error = errno;
        else if (written == 0)
            error = EIO;
    }
    if (error == 0 && fsync(file) != 0)
        error = errno;
    if (close(file) != 0 && error == 0)
        error = errno;
    return error == 0 ? std::string() : std::strerror(error);
}

std::string RenameOver(const std::string& from, const std::string& to)
{
    return std::rename(from.c_str(), to.c_str()) == 0 ? std::string() : std::strerror(errno);
}

namespace {

void (*displayLostReport)(const std::string& line) = nullptr;

// Xlib calls this when the connection to the display breaks, and requires
// that it never returns.
int OnDisplayConnectionLost(Display* display)
{
    if (displayLostReport != nullptr)
        displayLostReport(std::string("ZARKOVIA cannot go on: the connection to the display \"") +
                          DisplayString(display) + "\" was lost");
    std::fflush(nullptr);
    _exit(1);
}

} // namespace

void EndGameWhenDisplayIsLost(void (*report)(const std::string& line))
{
    displayLostReport = report;
    XSetIOErrorHandler(OnDisplayConnectionLost);
}

void UseExecutableFolder() {}

void ShowFatalError(const std::string& /*line*/) {}

} // namespace Vexa::Platform
