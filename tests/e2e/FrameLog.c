/* Preloaded into the game (LD_PRELOAD): notes the moment of every frame that
 * reaches the screen, that is every glXSwapBuffers call, as one line in the
 * file ZARKOVIA_FRAME_LOG names:
 *
 *     <frame number from 1> <CLOCK_MONOTONIC in nanoseconds>
 *
 * The scenarios read it to wait for a frame drawn after an input, and to
 * count frames a second; bench programs read the gaps between frames. The
 * file is written with one write() per frame, so a reader never sees half a
 * line for long and a killed game loses nothing already noted. Without
 * ZARKOVIA_FRAME_LOG the library only passes the call on. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

typedef struct _XDisplay Display;
typedef unsigned long GLXDrawable;
typedef void (*SwapBuffers)(Display*, GLXDrawable);

static pthread_once_t once = PTHREAD_ONCE_INIT;
static SwapBuffers realSwapBuffers;
static int logFile = -1;
static unsigned long long frames;

static void Open(void)
{
    realSwapBuffers = (SwapBuffers)dlsym(RTLD_NEXT, "glXSwapBuffers");
    const char* name = getenv("ZARKOVIA_FRAME_LOG");
    if (name != NULL && *name != '\0')
        logFile = open(name, O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0644);
}

__attribute__((visibility("default"))) void glXSwapBuffers(Display* display, GLXDrawable drawable)
{
    pthread_once(&once, Open);
    if (realSwapBuffers != NULL)
        realSwapBuffers(display, drawable);
    if (logFile < 0)
        return;
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    char line[64];
    const int length = snprintf(line, sizeof line, "%llu %lld\n", ++frames,
                                (long long)now.tv_sec * 1000000000LL + now.tv_nsec);
    if (length > 0 && write(logFile, line, (size_t)length) < 0) {
        close(logFile);
        logFile = -1;
    }
}
