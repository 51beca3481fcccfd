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
 * ZARKOVIA_FRAME_LOG the library only passes the call on.
 *
 * With ZARKOVIA_FRAMES_A_SECOND set to N, a swap also returns no sooner than
 * 1/N s after the one before, as a driver that waits for a display of N Hz
 * would hold it: the game, none the wiser, draws no more frames than that,
 * and sleeps the rest of the time (the scenarios' games need no more). */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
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
/* The least time between two swaps returning, 0 for none. */
static long long leastGapNs;
static long long lastReturnNs;

static void Open(void)
{
    realSwapBuffers = (SwapBuffers)dlsym(RTLD_NEXT, "glXSwapBuffers");
    const char* name = getenv("ZARKOVIA_FRAME_LOG");
    if (name != NULL && *name != '\0')
        logFile = open(name, O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0644);
    const char* rate = getenv("ZARKOVIA_FRAMES_A_SECOND");
    const long perSecond = rate != NULL ? strtol(rate, NULL, 10) : 0;
    if (perSecond > 0)
        leastGapNs = 1000000000LL / perSecond;
}

static long long Nanoseconds(const struct timespec* at)
{
    return (long long)at->tv_sec * 1000000000LL + at->tv_nsec;
}

/* Sleeps until the least gap since the last swap's return has passed. */
static void HoldBack(void)
{
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    if (lastReturnNs != 0 && Nanoseconds(&now) < lastReturnNs + leastGapNs) {
        const long long until = lastReturnNs + leastGapNs;
        const struct timespec at = {(time_t)(until / 1000000000LL), (long)(until % 1000000000LL)};
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, NULL) == EINTR) {
        }
        clock_gettime(CLOCK_MONOTONIC, &now);
    }
    lastReturnNs = Nanoseconds(&now);
}

__attribute__((visibility("default"))) void glXSwapBuffers(Display* display, GLXDrawable drawable)
{
    pthread_once(&once, Open);
    if (realSwapBuffers != NULL)
        realSwapBuffers(display, drawable);
    if (leastGapNs > 0)
        HoldBack();
    if (logFile < 0)
        return;
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    char line[64];
    const int length = snprintf(line, sizeof line, "%llu %lld\n", ++frames, Nanoseconds(&now));
    if (length > 0 && write(logFile, line, (size_t)length) < 0) {
        close(logFile);
        logFile = -1;
    }
}
