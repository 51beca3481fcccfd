/* zarkovia_send_close <window-id>
 *
 * Asks a window to close the way a window manager's close button does: a
 * WM_DELETE_WINDOW client message. xdotool's windowclose destroys the window
 * instead, which the game never sees as sf::Event::Closed. */
#include <X11/Xlib.h>

#include <errno.h>
#include <stdio.h>
#include <stdlib.h>

static int ParseWindowId(const char* text, Window* window)
{
    char* end = NULL;
    errno = 0;
    /* base 0: xdotool prints decimal ids, xwininfo prints 0x... ones */
    unsigned long value = strtoul(text, &end, 0);
    if (errno != 0 || end == text || *end != '\0' || value == 0)
        return 0;
    *window = (Window)value;
    return 1;
}

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        fprintf(stderr, "usage: %s <window-id>\n", argv[0]);
        return 2;
    }
    Window window = 0;
    if (!ParseWindowId(argv[1], &window))
    {
        fprintf(stderr, "%s: not a window id: \"%s\"\n", argv[0], argv[1]);
        return 2;
    }

    Display* display = XOpenDisplay(NULL);
    if (display == NULL)
    {
        fprintf(stderr, "%s: cannot open X display \"%s\"\n", argv[0], XDisplayName(NULL));
        return 1;
    }

    XEvent event = {0};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = (long)XInternAtom(display, "WM_DELETE_WINDOW", False);
    event.xclient.data.l[1] = CurrentTime;

    Status sent = XSendEvent(display, window, False, NoEventMask, &event);
    /* XSync makes a bad window id surface here as an X error, not silently */
    XSync(display, False);
    XCloseDisplay(display);
    if (sent == 0)
    {
        fprintf(stderr, "%s: XSendEvent to window %s failed\n", argv[0], argv[1]);
        return 1;
    }
    return 0;
}
