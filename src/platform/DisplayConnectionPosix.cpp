#include "platform/DisplayConnection.hpp"

#include <GL/glx.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <vector>

namespace Vexa::Platform {

namespace {

// Mesa's prefix for what it writes on the error stream.
constexpr const char* kDriverPrefix = "libGL error: ";

// What the OpenGL driver writes on the error stream while the check runs,
// kept back: when the check fails it is the best reason there is (Mesa says
// which driver it could not load, and why), and it goes into the one line
// that ends the game. A full pipe drops what more comes rather than block.
class ErrorStreamCapture {
public:
    ErrorStreamCapture()
    {
        int ends[2];
        if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
            return;
        std::fflush(stderr);
        saved = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
        if (saved < 0 || dup2(ends[1], STDERR_FILENO) < 0) {
            close(ends[0]);
            close(ends[1]);
            if (saved >= 0)
                close(saved);
            saved = -1;
            return;
        }
        close(ends[1]);
        reader = ends[0];
    }

    ~ErrorStreamCapture() { Release(); }

    ErrorStreamCapture(const ErrorStreamCapture&) = delete;
    ErrorStreamCapture& operator=(const ErrorStreamCapture&) = delete;

    // Gives the error stream back; returns what was written to it meanwhile.
    std::string Release()
    {
        if (reader < 0)
            return {};
        std::fflush(stderr);
        dup2(saved, STDERR_FILENO);
        close(saved);
        std::string text;
        char buffer[4096];
        for (ssize_t got; (got = read(reader, buffer, sizeof buffer)) > 0;)
            text.append(buffer, static_cast<std::size_t>(got));
        close(reader);
        reader = -1;
        return text;
    }

private:
    int saved = -1;
    int reader = -1;
};

// Xlib's error handler belongs to the whole process, and its default one
// ends the process with a report of the failed request. While the check
// runs, the first error the X server answers with is noted here instead: a
// refusal is the answer the check asks for. A display lost meanwhile is
// reported as anywhere else, on the error stream given back first.
class XErrorTrap {
public:
    XErrorTrap(Display* display, ErrorStreamCapture& capture)
        : display(display)
    {
        XSync(display, False);
        first.reset();
        activeCapture = &capture;
        previous = XSetErrorHandler(OnError);
        previousLost = XSetIOErrorHandler(OnConnectionLost);
    }

    ~XErrorTrap()
    {
        XSync(display, False);
        XSetErrorHandler(previous);
        XSetIOErrorHandler(previousLost);
        activeCapture = nullptr;
    }

    XErrorTrap(const XErrorTrap&) = delete;
    XErrorTrap& operator=(const XErrorTrap&) = delete;

    // Whether the X server refused anything asked so far.
    bool Refused()
    {
        XSync(display, False);
        return first.has_value();
    }

    // "the X server refused X_GLXCreateContext: BadValue (...)", or empty.
    std::string Describe(int glxOpcode) const
    {
        if (!first)
            return {};
        char error[256];
        XGetErrorText(display, first->error_code, error, sizeof error);
        const std::string key = first->request_code == glxOpcode
                                    ? "GLX." + std::to_string(first->minor_code)
                                    : std::to_string(first->request_code);
        const std::string fallback = "request " + key;
        char request[256];
        XGetErrorDatabaseText(display, "XRequest", key.c_str(), fallback.c_str(), request, sizeof request);
        return std::string("the X server refused ") + request + ": " + error;
    }

private:
    static int OnError(Display* /*display*/, XErrorEvent* event)
    {
        if (!first)
            first = *event;
        return 0;
    }

    // Xlib requires that this never returns; the handler before it ends
    // the process.
    static int OnConnectionLost(Display* display)
    {
        if (activeCapture != nullptr)
            activeCapture->Release();
        return previousLost(display);
    }

    static inline std::optional<XErrorEvent> first;
    static inline ErrorStreamCapture* activeCapture = nullptr;
    static inline XIOErrorHandler previousLost = nullptr;
    Display* display;
    XErrorHandler previous = nullptr;
};

// What the check makes on the display, given back in the reverse order.
struct GlProbe {
    explicit GlProbe(Display* display)
        : display(display)
    {
    }
    ~GlProbe()
    {
        if (current)
            glXMakeCurrent(display, None, nullptr);
        if (context != nullptr)
            glXDestroyContext(display, context);
        if (window != None)
            XDestroyWindow(display, window);
        if (colours != None)
            XFreeColormap(display, colours);
        if (visual != nullptr)
            XFree(visual);
    }
    GlProbe(const GlProbe&) = delete;
    GlProbe& operator=(const GlProbe&) = delete;

    Display* display;
    XVisualInfo* visual = nullptr;
    Colormap colours = None;
    Window window = None;
    GLXContext context = nullptr;
    bool current = false;
};

// The first step of making and using a context that fails, in words; empty
// when none does. The window is small and never shown.
std::string TryOpenGl(Display* display, XErrorTrap& trap)
{
    int errorBase = 0;
    int eventBase = 0;
    if (!glXQueryExtension(display, &errorBase, &eventBase))
        return std::string("the X server of the display \"") + DisplayString(display) + "\" has no GLX extension";

    GlProbe probe(display);
    int attributes[] = {GLX_RGBA, None};
    probe.visual = glXChooseVisual(display, DefaultScreen(display), attributes);
    if (probe.visual == nullptr || trap.Refused())
        return "the display has no visual that OpenGL can draw into";

    const Window root = RootWindow(display, probe.visual->screen);
    probe.colours = XCreateColormap(display, root, probe.visual->visual, AllocNone);
    XSetWindowAttributes windowAttributes{};
    windowAttributes.colormap = probe.colours;
    windowAttributes.border_pixel = 0;
    probe.window = XCreateWindow(display, root, 0, 0, 1, 1, 0, probe.visual->depth, InputOutput,
                                 probe.visual->visual, CWColormap | CWBorderPixel, &windowAttributes);
    if (trap.Refused())
        return "no window for OpenGL could be made";

    probe.context = glXCreateContext(display, probe.visual, nullptr, True);
    if (probe.context == nullptr || trap.Refused())
        return "no OpenGL context could be made";

    probe.current = glXMakeCurrent(display, probe.window, probe.context);
    if (!probe.current || trap.Refused())
        return "an OpenGL context could not be used";
    return {};
}

// The driver's lines, without its prefix, one after the other.
std::vector<std::string> DriverLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        if (line.rfind(kDriverPrefix, 0) == 0)
            line.erase(0, std::char_traits<char>::length(kDriverPrefix));
        if (!line.empty())
            lines.push_back(line);
    }
    return lines;
}

} // namespace

DisplayConnection::DisplayConnection()
{
    const char* name = std::getenv("DISPLAY");
    if (name == nullptr || *name == '\0') {
        problem = "DISPLAY is not set";
        return;
    }
    display = XOpenDisplay(name);
    if (display == nullptr)
        problem = std::string("there is no display \"") + name + "\" (named by DISPLAY) to connect to";
}

DisplayConnection::~DisplayConnection()
{
    Close();
}

const std::string& DisplayConnection::Problem() const
{
    return problem;
}

std::string DisplayConnection::OpenGlProblem()
{
    auto* const x = static_cast<Display*>(display);
    int glxOpcode = -1;
    int unused = 0;
    XQueryExtension(x, "GLX", &glxOpcode, &unused, &unused);

    ErrorStreamCapture driverWords;
    std::string failed;
    std::string refusal;
    {
        XErrorTrap trap(x, driverWords);
        failed = TryOpenGl(x, trap);
        refusal = trap.Describe(glxOpcode);
    }
    const std::string said = driverWords.Release();
    if (failed.empty()) {
        std::fputs(said.c_str(), stderr);
        return {};
    }

    std::vector<std::string> reasons = DriverLines(said);
    if (!refusal.empty())
        reasons.push_back(refusal);
    for (std::size_t i = 0; i < reasons.size(); ++i)
        failed += (i == 0 ? ": " : "; ") + reasons[i];
    return failed;
}

void DisplayConnection::Close()
{
    if (display != nullptr)
        XCloseDisplay(static_cast<Display*>(display));
    display = nullptr;
}

} // namespace Vexa::Platform
