#include "platform/Pacing.hpp"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dlfcn.h>

#include <cerrno>
#include <ctime>
#include <vector>

namespace Vexa::Platform {

namespace {

// A connection of the game's own for these few questions; the media library
// keeps its connection to itself. Opened at the first question, kept to the end.
Display* Connection()
{
    static Display* const display = XOpenDisplay(nullptr);
    return display;
}

// A property of the window made of 32-bit items (atoms, states), as longs;
// empty when the window has none of that type.
std::vector<long> Property(Display* display, Window window, const char* name, Atom type)
{
    const Atom property = XInternAtom(display, name, True);
    if (property == None)
        return {};
    constexpr long kMostItems = 64;
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::vector<long> items;
    if (XGetWindowProperty(display, window, property, 0, kMostItems, False, type, &actualType, &format, &count, &after,
                           &data) == Success &&
        data != nullptr) {
        // Xlib hands format 32 out as longs, whatever their size.
        if (actualType == type && format == 32)
            items.assign(reinterpret_cast<long*>(data), reinterpret_cast<long*>(data) + count);
        XFree(data);
    }
    return items;
}

bool IsIconified(Display* display, Window window)
{
    const Atom wmState = XInternAtom(display, "WM_STATE", True);
    if (wmState == None)
        return false;
    const std::vector<long> state = Property(display, window, "WM_STATE", wmState);
    return !state.empty() && state[0] == IconicState;
}

bool IsHiddenByWindowManager(Display* display, Window window)
{
    const Atom hidden = XInternAtom(display, "_NET_WM_STATE_HIDDEN", True);
    if (hidden == None)
        return false;
    for (const long state : Property(display, window, "_NET_WM_STATE", XA_ATOM))
        if (static_cast<Atom>(state) == hidden)
            return true;
    return false;
}

// XRandR's library comes with the media library's window module; asking it
// by name spares the game a build dependency on its headers.
unsigned AskRandrForRate(Display* display, Window window, void* randr)
{
    struct ScreenConfiguration;
    using QueryExtension = Bool (*)(Display*, int*, int*);
    using GetScreenInfo = ScreenConfiguration* (*)(Display*, Window);
    using CurrentRate = short (*)(ScreenConfiguration*);
    using FreeInfo = void (*)(ScreenConfiguration*);
    const auto hasRandr = reinterpret_cast<QueryExtension>(dlsym(randr, "XRRQueryExtension"));
    const auto getInfo = reinterpret_cast<GetScreenInfo>(dlsym(randr, "XRRGetScreenInfo"));
    const auto currentRate = reinterpret_cast<CurrentRate>(dlsym(randr, "XRRConfigCurrentRate"));
    const auto freeInfo = reinterpret_cast<FreeInfo>(dlsym(randr, "XRRFreeScreenConfigInfo"));
    int eventBase = 0;
    int errorBase = 0;
    if (hasRandr == nullptr || getInfo == nullptr || currentRate == nullptr || freeInfo == nullptr ||
        !hasRandr(display, &eventBase, &errorBase))
        return 0;
    ScreenConfiguration* info = getInfo(display, window);
    if (info == nullptr)
        return 0;
    const short rate = currentRate(info);
    freeInfo(info);
    return rate > 0 ? static_cast<unsigned>(rate) : 0;
}

} // namespace

void SleepFor(std::chrono::nanoseconds duration)
{
    if (duration <= std::chrono::nanoseconds::zero())
        return;
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(duration);
    timespec left{static_cast<time_t>(seconds.count()), static_cast<long>((duration - seconds).count())};
    while (nanosleep(&left, &left) != 0 && errno == EINTR) {
    }
}

bool IsWindowHidden(sf::WindowHandle window)
{
    Display* display = Connection();
    XWindowAttributes attributes;
    if (display == nullptr || XGetWindowAttributes(display, window, &attributes) == 0)
        return false;
    // A window manager unmaps the windows it minimises; without one,
    // unmapped is the only hidden there is.
    return attributes.map_state != IsViewable || IsIconified(display, window) ||
           IsHiddenByWindowManager(display, window);
}

unsigned RefreshRate(sf::WindowHandle window)
{
    Display* display = Connection();
    void* randr = dlopen("libXrandr.so.2", RTLD_LAZY);
    if (display == nullptr || randr == nullptr)
        return 0;
    const unsigned rate = AskRandrForRate(display, window, randr);
    dlclose(randr);
    return rate;
}

} // namespace Vexa::Platform
