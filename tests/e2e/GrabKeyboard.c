/* zarkovia_grab_keyboard
 *
 * What a screen locker or a password prompt does: maps a small window of its
 * own and grabs the keyboard for it, so that every key goes there. Prints
 * "grabbed" once it holds the keyboard, keeps it (taking in the keys typed
 * meanwhile) until its standard input ends, lets go, prints "released" and
 * exits. */
#include <X11/Xlib.h>

#include <errno.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

static double Now(void)
{
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (double)now.tv_sec + (double)now.tv_nsec / 1e9;
}

int main(int argc, char** argv)
{
    if (argc != 1)
    {
        fprintf(stderr, "usage: %s (holds the keyboard until its standard input ends)\n", argv[0]);
        return 2;
    }
    Display* display = XOpenDisplay(NULL);
    if (!display)
    {
        fprintf(stderr, "%s: cannot open the display\n", argv[0]);
        return 1;
    }
    /* Down in the corner, clear of the ship and the pause screen's buttons. */
    Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 20, 1000, 200, 60, 0, 0,
                                        WhitePixel(display, DefaultScreen(display)));
    XStoreName(display, window, "grabber");
    XSelectInput(display, window, StructureNotifyMask | KeyPressMask | KeyReleaseMask);
    XMapRaised(display, window);
    for (;;)
    {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == MapNotify)
            break;
    }

    /* The harness's one deadline rule: a minute, times E2E_DEADLINE_SCALE. */
    const char* scaleText = getenv("E2E_DEADLINE_SCALE");
    double scale = scaleText != NULL ? strtod(scaleText, NULL) : 1.0;
    if (!(scale > 0.0))
        scale = 1.0;
    int status = GrabNotViewable;
    double deadline = Now() + 60.0 * scale;
    while ((status = XGrabKeyboard(display, window, False, GrabModeAsync, GrabModeAsync, CurrentTime)) != GrabSuccess)
    {
        if (Now() > deadline)
        {
            fprintf(stderr, "%s: could not grab the keyboard (status %d)\n", argv[0], status);
            return 1;
        }
        usleep(20000);
    }
    printf("grabbed\n");
    fflush(stdout);

    for (;;)
    {
        while (XPending(display))
        {
            XEvent event;
            XNextEvent(display, &event);
        }
        struct pollfd input = {0, POLLIN, 0};
        const int ready = poll(&input, 1, 10);
        if (ready < 0 && errno != EINTR)
            break;
        if (ready > 0)
        {
            char bytes[64];
            const ssize_t got = read(0, bytes, sizeof bytes);
            if (got <= 0 && !(got < 0 && errno == EINTR))
                break;
        }
    }
    XUngrabKeyboard(display, CurrentTime);
    XDestroyWindow(display, window);
    XCloseDisplay(display);
    printf("released\n");
    return 0;
}
