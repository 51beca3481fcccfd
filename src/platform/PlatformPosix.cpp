#include "platform/Platform.hpp"

#include <X11/Xlib.h>
#include <dlfcn.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace Vexa::Platform {

void* FindAudioFunction(const char* name)
{
    return dlsym(RTLD_DEFAULT, name);
}

NewFile CreateNewFile(const std::string& name)
{
    // "x" creates the file or fails if the name exists in any form; a link
    // is not followed, so even one that leads nowhere keeps its name.
    errno = 0;
    if (std::FILE* file = std::fopen(name.c_str(), "wbx")) {
        std::fclose(file);
        return NewFile::Created;
    }
    return errno == EEXIST ? NewFile::NameTaken : NewFile::Failed;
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

std::string DisplayProblem()
{
    const char* name = std::getenv("DISPLAY");
    if (name == nullptr || *name == '\0')
        return "DISPLAY is not set";
    Display* display = XOpenDisplay(name);
    if (display == nullptr)
        return std::string("there is no display \"") + name + "\" (named by DISPLAY) to connect to";
    XCloseDisplay(display);
    return {};
}

void EndGameWhenDisplayIsLost(void (*report)(const std::string& line))
{
    displayLostReport = report;
    XSetIOErrorHandler(OnDisplayConnectionLost);
}

void UseExecutableFolder() {}

void ShowFatalError(const std::string& /*line*/) {}

} // namespace Vexa::Platform
