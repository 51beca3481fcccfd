/* zarkovia_grab_keyboard <seconds>
 *
 * What a screen locker or a password prompt does: maps a small window of its
 * own and grabs the keyboard for it, so that every key goes there. Prints
 * "grabbed" once it holds the keyboard, keeps it for the given time (taking
 * in the keys typed meanwhile), lets go and exits. */
#include <X11/Xlib.h>

#include <errno.h>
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
    char* end = NULL;
    double seconds = argc == 2 ? strtod(argv[1], &end) : -1.0;
    if (argc != 2 || end == argv[1] || *end != '\0' || seconds <= 0.0)
    {
        fprintf(stderr, "usage: %s <seconds>\n", argv[0]);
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

    int status = GrabNotViewable;
    double deadline = Now() + 5.0;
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

    deadline = Now() + seconds;
    while (Now() < deadline)
    {
        while (XPending(display))
        {
            XEvent event;
            XNextEvent(display, &event);
        }
        usleep(10000);
    }
    XUngrabKeyboard(display, CurrentTime);
    XDestroyWindow(display, window);
    XCloseDisplay(display);
    printf("released\n");
    return 0;
}
