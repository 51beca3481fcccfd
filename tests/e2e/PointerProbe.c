/* zarkovia_pointer_probe
 *
 * Prints "shown" when the pointer shows a picture where it is now, "hidden"
 * when the window under it has made it invisible (a cursor of transparent
 * pixels only): the picture the server itself draws at the pointer, read
 * through the XFIXES extension. Exits with 2 when it cannot tell. */
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <stdio.h>

int main(void)
{
    Display* display = XOpenDisplay(NULL);
    if (display == NULL) {
        fprintf(stderr, "no display\n");
        return 2;
    }
    int eventBase = 0;
    int errorBase = 0;
    if (!XFixesQueryExtension(display, &eventBase, &errorBase)) {
        fprintf(stderr, "the display has no XFIXES extension\n");
        return 2;
    }
    XFixesCursorImage* image = XFixesGetCursorImage(display);
    if (image == NULL) {
        fprintf(stderr, "no cursor image\n");
        return 2;
    }
    unsigned long opaque = 0;
    const unsigned long pixels = (unsigned long)image->width * image->height;
    for (unsigned long i = 0; i < pixels; ++i)
        if ((image->pixels[i] >> 24) & 0xff)
            ++opaque;
    puts(opaque > 0 ? "shown" : "hidden");
    XFree(image);
    XCloseDisplay(display);
    return 0;
}
