/* Counts the calls to the X server that wait for its answer, in a program
 * that runs with this library preloaded (LD_PRELOAD): the game itself, say.
 *
 * Wrapped and forwarded to the real functions (dlsym RTLD_NEXT):
 *   - the Xlib calls that wait for a reply and that a step could make:
 *     XQueryKeymap (SFML's sf::Keyboard::isKeyPressed), XQueryPointer
 *     (sf::Mouse::isButtonPressed, sf::Mouse::getPosition), XGetInputFocus
 *     (sf::Window::hasFocus), XSync, XGetWindowAttributes, XGetGeometry,
 *     XTranslateCoordinates, XGetWindowProperty, XInternAtom;
 *   - every wait for a reply below Xlib and the GL driver alike, in libxcb:
 *     xcb_wait_for_reply, xcb_wait_for_reply64 (what Xlib's own replies go
 *     through) and xcb_request_check. This is the catch-all: a round trip
 *     made by any function, named above or not, lands here.
 *
 * Each call is counted in the phase of the game's loop it falls in, told
 * apart by three SFML calls the game makes through the dynamic linker:
 *   step   from the first sf::Window::pollEvent after a frame was shown up to
 *          the next sf::RenderTarget::clear: the frame's steps (each one the
 *          screen's ProcessEvents, which begins by polling, and its Update);
 *   frame  from sf::RenderTarget::clear to the end of sf::Window::display:
 *          the screen's Draw (Mesa's llvmpipe waits on XSync once a frame
 *          there, the driver's wait, not the game's);
 *   other  everything else: start-up, and the loop's own bookkeeping between
 *          a frame shown and the next poll.
 * A step is counted each time sf::Window::pollEvent answers "no more
 * events": a screen's ProcessEvents polls until then, once per step.
 *
 * Reading the counters: SIGUSR1 appends one line of JSON with every counter
 * so far to the file named by ZARKOVIA_COUNT_X_CALLS_FILE (and so does the
 * end of the program). The difference of two lines is what happened between
 * them. The handler formats the numbers itself and only calls write(2).
 */
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <xcb/xcb.h>

#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdatomic.h>
#include <stdbool.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

enum Phase { kOther, kStep, kFrame, kPhases };
static const char* const kPhaseNames[kPhases] = {"other", "step", "frame"};

enum Call {
    kXQueryKeymap,
    kXQueryPointer,
    kXGetInputFocus,
    kXSync,
    kXGetWindowAttributes,
    kXGetGeometry,
    kXTranslateCoordinates,
    kXGetWindowProperty,
    kXInternAtom,
    kXcbWaitForReply,
    kXcbWaitForReply64,
    kXcbRequestCheck,
    kCalls
};
static const char* const kCallNames[kCalls] = {
    "XQueryKeymap",        "XQueryPointer",       "XGetInputFocus",     "XSync",
    "XGetWindowAttributes", "XGetGeometry",       "XTranslateCoordinates", "XGetWindowProperty",
    "XInternAtom",         "xcb_wait_for_reply",  "xcb_wait_for_reply64", "xcb_request_check"};

static atomic_int phase = kOther;
static atomic_ullong counts[kPhases][kCalls];
static atomic_ullong steps;
static atomic_ullong frames;

static void* Real(const char* name)
{
    void* function = dlsym(RTLD_NEXT, name);
    if (!function) {
        static const char message[] = "CountXCalls: a wrapped function is missing\n";
        ssize_t ignored = write(2, message, sizeof message - 1);
        (void)ignored;
        abort();
    }
    return function;
}

// The real function of the same name, looked up once: real_NAME.
#define REAL(name)                                                                                                     \
    static __typeof__(&name) real_##name;                                                                              \
    if (!real_##name)                                                                                                  \
        real_##name = (__typeof__(&name))(uintptr_t)Real(#name)

static void Count(enum Call call)
{
    atomic_fetch_add(&counts[atomic_load(&phase)][call], 1);
}

/* --- the Xlib calls that wait for the server's reply ------------------------ */

int XQueryKeymap(Display* display, char keys[32])
{
    REAL(XQueryKeymap);
    Count(kXQueryKeymap);
    return real_XQueryKeymap(display, keys);
}

Bool XQueryPointer(Display* display, Window window, Window* root, Window* child, int* rootX, int* rootY, int* x,
                   int* y, unsigned int* mask)
{
    REAL(XQueryPointer);
    Count(kXQueryPointer);
    return real_XQueryPointer(display, window, root, child, rootX, rootY, x, y, mask);
}

int XGetInputFocus(Display* display, Window* focus, int* revert)
{
    REAL(XGetInputFocus);
    Count(kXGetInputFocus);
    return real_XGetInputFocus(display, focus, revert);
}

int XSync(Display* display, Bool discard)
{
    REAL(XSync);
    Count(kXSync);
    return real_XSync(display, discard);
}

Status XGetWindowAttributes(Display* display, Window window, XWindowAttributes* attributes)
{
    REAL(XGetWindowAttributes);
    Count(kXGetWindowAttributes);
    return real_XGetWindowAttributes(display, window, attributes);
}

Status XGetGeometry(Display* display, Drawable drawable, Window* root, int* x, int* y, unsigned int* width,
                    unsigned int* height, unsigned int* border, unsigned int* depth)
{
    REAL(XGetGeometry);
    Count(kXGetGeometry);
    return real_XGetGeometry(display, drawable, root, x, y, width, height, border, depth);
}

Bool XTranslateCoordinates(Display* display, Window source, Window destination, int sourceX, int sourceY,
                           int* destinationX, int* destinationY, Window* child)
{
    REAL(XTranslateCoordinates);
    Count(kXTranslateCoordinates);
    return real_XTranslateCoordinates(display, source, destination, sourceX, sourceY, destinationX, destinationY,
                                      child);
}

int XGetWindowProperty(Display* display, Window window, Atom property, long offset, long length, Bool remove,
                       Atom type, Atom* actualType, int* actualFormat, unsigned long* items, unsigned long* after,
                       unsigned char** data)
{
    REAL(XGetWindowProperty);
    Count(kXGetWindowProperty);
    return real_XGetWindowProperty(display, window, property, offset, length, remove, type, actualType,
                                   actualFormat, items, after, data);
}

Atom XInternAtom(Display* display, const char* name, Bool onlyIfExists)
{
    REAL(XInternAtom);
    Count(kXInternAtom);
    return real_XInternAtom(display, name, onlyIfExists);
}

/* --- every reply waited for, whoever asked ----------------------------------- */

void* xcb_wait_for_reply(xcb_connection_t* connection, unsigned int request, xcb_generic_error_t** error)
{
    REAL(xcb_wait_for_reply);
    Count(kXcbWaitForReply);
    return real_xcb_wait_for_reply(connection, request, error);
}

void* xcb_wait_for_reply64(xcb_connection_t* connection, uint64_t request, xcb_generic_error_t** error)
{
    REAL(xcb_wait_for_reply64);
    Count(kXcbWaitForReply64);
    return real_xcb_wait_for_reply64(connection, request, error);
}

xcb_generic_error_t* xcb_request_check(xcb_connection_t* connection, xcb_void_cookie_t cookie)
{
    REAL(xcb_request_check);
    Count(kXcbRequestCheck);
    return real_xcb_request_check(connection, cookie);
}

/* --- the phases of the game's loop, from SFML's own calls -------------------- */

// bool sf::Window::pollEvent(sf::Event&)
bool _ZN2sf6Window9pollEventERNS_5EventE(void* window, void* event)
{
    REAL(_ZN2sf6Window9pollEventERNS_5EventE);
    atomic_store(&phase, kStep);
    const bool got = real__ZN2sf6Window9pollEventERNS_5EventE(window, event);
    if (!got)
        atomic_fetch_add(&steps, 1);
    return got;
}

// void sf::RenderTarget::clear(const sf::Color&)
void _ZN2sf12RenderTarget5clearERKNS_5ColorE(void* target, const void* colour)
{
    REAL(_ZN2sf12RenderTarget5clearERKNS_5ColorE);
    atomic_store(&phase, kFrame);
    real__ZN2sf12RenderTarget5clearERKNS_5ColorE(target, colour);
}

// void sf::Window::display()
void _ZN2sf6Window7displayEv(void* window)
{
    REAL(_ZN2sf6Window7displayEv);
    atomic_store(&phase, kFrame);
    real__ZN2sf6Window7displayEv(window);
    atomic_fetch_add(&frames, 1);
    atomic_store(&phase, kOther);
}

/* --- the report: one JSON line, made with write(2) alone --------------------- */

static char line[4096];
static size_t used;

static void Put(const char* text)
{
    const size_t length = strlen(text);
    if (used + length < sizeof line) {
        memcpy(line + used, text, length);
        used += length;
    }
}

static void PutNumber(unsigned long long value)
{
    char digits[24];
    int at = (int)sizeof digits;
    digits[--at] = '\0';
    do {
        digits[--at] = (char)('0' + value % 10);
        value /= 10;
    } while (value > 0);
    Put(digits + at);
}

static void WriteCounts(void)
{
    const char* path = getenv("ZARKOVIA_COUNT_X_CALLS_FILE");
    if (!path || !*path)
        return;
    used = 0;
    Put("{\"steps\": ");
    PutNumber(atomic_load(&steps));
    Put(", \"frames\": ");
    PutNumber(atomic_load(&frames));
    for (int p = 0; p < kPhases; ++p) {
        Put(", \"");
        Put(kPhaseNames[p]);
        Put("\": {");
        for (int c = 0; c < kCalls; ++c) {
            Put(c ? ", \"" : "\"");
            Put(kCallNames[c]);
            Put("\": ");
            PutNumber(atomic_load(&counts[p][c]));
        }
        Put("}");
    }
    Put("}\n");
    const int file = open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (file < 0)
        return;
    ssize_t ignored = write(file, line, used);
    (void)ignored;
    close(file);
}

static void OnSignal(int signal)
{
    (void)signal;
    const int savedErrno = errno;
    WriteCounts();
    errno = savedErrno;
}

__attribute__((constructor)) static void Begin(void)
{
    struct sigaction action;
    memset(&action, 0, sizeof action);
    action.sa_handler = OnSignal;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    sigaction(SIGUSR1, &action, NULL);
}

__attribute__((destructor)) static void End(void)
{
    WriteCounts();
}
