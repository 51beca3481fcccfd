/* Preloaded into the sanitizer runs (scripts/sanitize.sh, scripts/soak.sh).
 *
 * Mesa's software GL driver (dri/swrast_dri.so, llvmpipe) callocs two 56-byte
 * list nodes once and keeps them in its own globals for good. When SFML closes
 * its X display, libGLX_mesa dlcloses the driver, and LeakSanitizer, scanning
 * at exit, no longer sees the globals that point at the nodes: it reports
 * "112 bytes in 2 indirect allocations" with a stack that ends in the unmapped
 * driver and so shows only sanitizer frames. No suppression can name a module
 * that is gone; keeping the driver mapped until exit lets LSan see the nodes
 * as reachable, which they are. Every other library closes as usual. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <link.h>
#include <string.h>

int dlclose(void* handle)
{
    struct link_map* library = NULL;
    if (dlinfo(handle, RTLD_DI_LINKMAP, &library) == 0 && library != NULL &&
        strstr(library->l_name, "/dri/swrast_dri.so") != NULL)
        return 0;
    static int (*realDlclose)(void*) = NULL;
    if (realDlclose == NULL)
        realDlclose = (int (*)(void*))dlsym(RTLD_NEXT, "dlclose");
    return realDlclose(handle);
}
