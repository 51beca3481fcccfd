/* A stand-in test whose LeakSanitizer tracer crashes at exit, built only with
 * AddressSanitizer (the sanitizer runs). A thread waits in a signal handler
 * on its alternate stack: its stack pointer then lies outside its stack, so
 * LeakSanitizer scans the whole stack, in which a hole has been unmapped.
 *
 *   lsan_tracer_crash MARKER: crashes the tracer unless MARKER exists, and
 *   creates it; so a second run is clean. MARKER "-": crashes every time. */
#define _GNU_SOURCE
#include <pthread.h>
#include <signal.h>
#include <stdio.h>
#include <string.h>
#include <sys/mman.h>
#include <unistd.h>

static const size_t kStackSize = 1 << 20;
static const size_t kPage = 4096;
static char* stack;
static volatile sig_atomic_t holed;

static void MakeHoleAndWait(int signal)
{
    (void)signal;
    munmap(stack + 16 * kPage, 16 * kPage);
    holed = 1;
    for (;;)
        pause();
}

static void* Thread(void* unused)
{
    (void)unused;
    stack_t alternate = {.ss_sp = mmap(NULL, 16 * kPage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0),
                         .ss_size = 16 * kPage};
    sigaltstack(&alternate, NULL);
    struct sigaction action = {.sa_handler = MakeHoleAndWait, .sa_flags = SA_ONSTACK};
    sigaction(SIGUSR1, &action, NULL);
    raise(SIGUSR1);
    return NULL;
}

int main(int argc, char** argv)
{
    const char* marker = argc > 1 ? argv[1] : "-";
    printf("[  PASSED  ] 1 test.\n");
    fflush(stdout);
    if (strcmp(marker, "-") != 0) {
        if (access(marker, F_OK) == 0)
            return 0;
        FILE* file = fopen(marker, "w");
        if (file == NULL)
            return 2;
        fclose(file);
    }
    stack = mmap(NULL, kStackSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstack(&attributes, stack, kStackSize);
    pthread_t thread;
    pthread_create(&thread, &attributes, Thread, NULL);
    while (!holed)
        usleep(1000);
    return 0;
}
