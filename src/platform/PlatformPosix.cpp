#include "platform/Platform.hpp"

#include "platform/FileSyncPosix.hpp"

#include <X11/Xlib.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace Vexa::Platform {

namespace {
// How much nicer a thread put behind is, and the nicest a thread can be.
constexpr int kBehindNice = 10;
constexpr int kLeastNice = 19;
} // namespace

void* FindAudioFunction(const char* name)
{
    return dlsym(RTLD_DEFAULT, name);
}

NewFile WriteNewFile(const std::string& name, const std::string& bytes, std::string& reason)
{
    // O_EXCL creates the file or fails if the name exists in any form; a
    // link is not followed, so even one that leads nowhere keeps its name.
    const int file = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (file < 0) {
        const int error = errno;
        reason = std::strerror(error);
        return error == EEXIST ? NewFile::NameTaken : NewFile::Failed;
    }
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
    if (error == 0 && SyncFile(file) != 0)
        error = errno;
    if (close(file) != 0 && error == 0)
        error = errno;
    if (error == 0)
        return NewFile::Created;
    unlink(name.c_str());
    reason = std::strerror(error);
    return NewFile::Failed;
}

NewName GiveNewName(const std::string& from, const std::string& to, std::string& reason)
{
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return NewName::Given;
    // Some file systems know no such rename; a second link to the file and
    // then the first one's removal does the same, never replacing anything.
    if (errno == EINVAL || errno == ENOSYS) {
        if (link(from.c_str(), to.c_str()) == 0) {
            unlink(from.c_str());
            return NewName::Given;
        }
    }
    const int error = errno;
    reason = std::strerror(error);
    return error == EEXIST ? NewName::NameTaken : NewName::Failed;
}

std::string SyncFolder(const std::string& folder)
{
    const int file = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (file < 0)
        return std::strerror(errno);
    const int error = fsync(file) == 0 ? 0 : errno;
    close(file);
    return error == 0 ? std::string() : std::strerror(error);
}

void PutThisThreadBehind()
{
    // Linux gives each thread a nice value of its own.
    const id_t thread = static_cast<id_t>(syscall(SYS_gettid));
    errno = 0;
    const int nice = getpriority(PRIO_PROCESS, thread);
    if (errno == 0)
        setpriority(PRIO_PROCESS, thread, std::min(nice + kBehindNice, kLeastNice));
}

long ProcessId()
{
    return static_cast<long>(getpid());
}

bool IsProcessRunning(long processId)
{
    // Signal 0 only asks; a process of another user answers EPERM.
    return kill(static_cast<pid_t>(processId), 0) == 0 || errno == EPERM;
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
