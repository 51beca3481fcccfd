/* An emulated gamepad for the end-to-end tests, preloaded into the game
 * (LD_PRELOAD). There is no /dev/input or /dev/uinput on the test machines, so
 * this library plays both parts SFML talks to on Linux:
 *
 *  - libudev: one device in the "input" subsystem, node /dev/input/js0, with
 *    ID_INPUT_JOYSTICK=1, ID_VENDOR_ID and ID_MODEL_ID; its monitor is an
 *    inotify watch on the control folder, so SFML rescans when the pad is
 *    plugged or unplugged, as it would on a udev event;
 *  - the kernel's joystick interface: open of that node, the JSIOC* ioctls
 *    and reads of 8-byte js_event records, starting with the JS_EVENT_INIT
 *    records of every button and axis, as joydev sends them on open.
 *
 * Control folder ($ZARKOVIA_FAKE_PAD_DIR), written by tests/e2e/lib_pad.sh:
 *   plugged  present while the pad is plugged in; a new file is a new plug,
 *            and descriptors opened before it fail with ENODEV
 *   events   lines appended by the test: "button N 0|1", "axis N VALUE"
 *            (N the js number, VALUE -32767 .. 32767); the pad's state on
 *            open is its rest state changed by every line so far
 * Pad description (optional):
 *   ZARKOVIA_FAKE_PAD_VENDOR, ZARKOVIA_FAKE_PAD_PRODUCT  hex ids (045e, 028e)
 *   ZARKOVIA_FAKE_PAD_NAME     "Microsoft X-Box 360 pad"
 *   ZARKOVIA_FAKE_PAD_AXES     evdev axes in js order, each NAME[=REST]:
 *                              "X,Y,Z=-32767,RX,RY,RZ=-32767,HAT0X,HAT0Y"
 *   ZARKOVIA_FAKE_PAD_BUTTONS  button count (11)
 * Those defaults are an Xbox 360 pad under Linux's xpad driver. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <linux/input-event-codes.h>
#include <linux/joystick.h>
#include <pthread.h>
#include <stdarg.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/inotify.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <time.h>
#include <unistd.h>

#define PAD_NODE "/dev/input/js0"
#define PAD_SYSPATH "/sys/devices/virtual/input/input90/js0"
#define MAX_AXES 32
#define MAX_BUTTONS 64
#define MAX_DESCRIPTORS 8

#define EXPORT __attribute__((visibility("default")))

/* --- configuration -------------------------------------------------------- */

static struct {
    int enabled;
    char pluggedPath[4096];
    char eventsPath[4096];
    char directory[4096];
    char vendor[16];
    char product[16];
    char name[128];
    int axisCount;
    uint8_t axisMap[ABS_CNT];
    int axisRest[MAX_AXES];
    int buttonCount;
} config;

static pthread_once_t configOnce = PTHREAD_ONCE_INIT;

static const struct {
    const char* name;
    int code;
} kAxisNames[] = {
    {"X", ABS_X},         {"Y", ABS_Y},         {"Z", ABS_Z},         {"RX", ABS_RX},
    {"RY", ABS_RY},       {"RZ", ABS_RZ},       {"THROTTLE", ABS_THROTTLE},
    {"RUDDER", ABS_RUDDER}, {"WHEEL", ABS_WHEEL}, {"GAS", ABS_GAS},   {"BRAKE", ABS_BRAKE},
    {"HAT0X", ABS_HAT0X}, {"HAT0Y", ABS_HAT0Y}, {"HAT1X", ABS_HAT1X}, {"HAT1Y", ABS_HAT1Y},
    {"HAT2X", ABS_HAT2X}, {"HAT2Y", ABS_HAT2Y}, {"HAT3X", ABS_HAT3X}, {"HAT3Y", ABS_HAT3Y},
};

static void Complain(const char* what, const char* value)
{
    fprintf(stderr, "fake pad: %s: '%s'\n", what, value);
}

static const char* Setting(const char* name, const char* fallback)
{
    const char* value = getenv(name);
    return value && *value ? value : fallback;
}

static int AxisCode(const char* name)
{
    for (size_t i = 0; i < sizeof kAxisNames / sizeof kAxisNames[0]; ++i)
        if (strcasecmp(kAxisNames[i].name, name) == 0)
            return kAxisNames[i].code;
    char* end;
    long code = strtol(name, &end, 0);
    return (*name && !*end && code >= 0 && code <= ABS_MAX) ? (int)code : -1;
}

static void ReadAxes(const char* list)
{
    char copy[1024];
    snprintf(copy, sizeof copy, "%s", list);
    char* save = NULL;
    for (char* item = strtok_r(copy, ",", &save); item && config.axisCount < MAX_AXES;
         item = strtok_r(NULL, ",", &save)) {
        char* rest = strchr(item, '=');
        if (rest)
            *rest++ = '\0';
        int code = AxisCode(item);
        if (code < 0) {
            Complain("unknown axis in ZARKOVIA_FAKE_PAD_AXES", item);
            continue;
        }
        config.axisMap[config.axisCount] = (uint8_t)code;
        config.axisRest[config.axisCount] = rest ? atoi(rest) : 0;
        ++config.axisCount;
    }
}

static void ReadConfig(void)
{
    const char* directory = getenv("ZARKOVIA_FAKE_PAD_DIR");
    config.enabled = directory && *directory;
    if (!config.enabled)
        return;
    snprintf(config.directory, sizeof config.directory, "%s", directory);
    snprintf(config.pluggedPath, sizeof config.pluggedPath, "%s/plugged", directory);
    snprintf(config.eventsPath, sizeof config.eventsPath, "%s/events", directory);
    snprintf(config.vendor, sizeof config.vendor, "%s", Setting("ZARKOVIA_FAKE_PAD_VENDOR", "045e"));
    snprintf(config.product, sizeof config.product, "%s", Setting("ZARKOVIA_FAKE_PAD_PRODUCT", "028e"));
    snprintf(config.name, sizeof config.name, "%s", Setting("ZARKOVIA_FAKE_PAD_NAME", "Microsoft X-Box 360 pad"));
    ReadAxes(Setting("ZARKOVIA_FAKE_PAD_AXES", "X,Y,Z=-32767,RX,RY,RZ=-32767,HAT0X,HAT0Y"));
    config.buttonCount = atoi(Setting("ZARKOVIA_FAKE_PAD_BUTTONS", "11"));
    if (config.buttonCount < 0 || config.buttonCount > MAX_BUTTONS) {
        Complain("button count out of 0..64", Setting("ZARKOVIA_FAKE_PAD_BUTTONS", ""));
        config.buttonCount = 11;
    }
}

static void Configure(void)
{
    pthread_once(&configOnce, ReadConfig);
}

/* --- the real functions --------------------------------------------------- */

typedef int (*OpenFunction)(const char*, int, ...);
typedef int (*CloseFunction)(int);
typedef ssize_t (*ReadFunction)(int, void*, size_t);
typedef int (*IoctlFunction)(int, unsigned long, ...);

/* Puts the next definition of NAME (libc's) into *SLOT, once. dlsym gives an
 * object pointer; POSIX lets it be copied into a function pointer. */
static void Bind(void* slot, const char* name)
{
    void* function;
    memcpy(&function, slot, sizeof function);
    if (function)
        return;
    function = dlsym(RTLD_NEXT, name);
    if (!function) {
        fprintf(stderr, "fake pad: no %s to wrap\n", name);
        abort();
    }
    memcpy(slot, &function, sizeof function);
}

/* --- plugged or not ------------------------------------------------------- */

/* A plug is identified by its file: a new file (new inode or time) is a new plug. */
struct Plug {
    dev_t device;
    ino_t inode;
    struct timespec changed;
};

static int CurrentPlug(struct Plug* plug)
{
    struct stat status;
    if (!config.enabled || stat(config.pluggedPath, &status) != 0)
        return 0;
    plug->device = status.st_dev;
    plug->inode = status.st_ino;
    plug->changed = status.st_mtim;
    return 1;
}

static int SamePlug(const struct Plug* a, const struct Plug* b)
{
    return a->device == b->device && a->inode == b->inode && a->changed.tv_sec == b->changed.tv_sec
           && a->changed.tv_nsec == b->changed.tv_nsec;
}

/* --- open descriptors of the node ----------------------------------------- */

struct Descriptor {
    int fd; /* -1 when free; the descriptor is the events file, opened read-only */
    struct Plug plug;
    off_t offset; /* how far into the events file this descriptor has read */
    struct js_event pending[MAX_AXES + MAX_BUTTONS];
    int pendingCount;
    int pendingNext;
};

static struct Descriptor descriptors[MAX_DESCRIPTORS] = {
    {.fd = -1}, {.fd = -1}, {.fd = -1}, {.fd = -1}, {.fd = -1}, {.fd = -1}, {.fd = -1}, {.fd = -1},
};

/* The game reads other files on other threads (music): finding a descriptor
 * must not need a lock. Only the thread that polls the pad changes them. */
static struct Descriptor* Tracked(int fd)
{
    if (fd < 0)
        return NULL;
    for (int i = 0; i < MAX_DESCRIPTORS; ++i)
        if (__atomic_load_n(&descriptors[i].fd, __ATOMIC_ACQUIRE) == fd)
            return &descriptors[i];
    return NULL;
}

static uint32_t Milliseconds(void)
{
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (uint32_t)(now.tv_sec * 1000 + now.tv_nsec / 1000000);
}

/* One line of the events file as a js_event; 0 when it is not one. */
static int ParseLine(const char* line, struct js_event* event)
{
    char kind[16];
    int number, value;
    if (sscanf(line, "%15s %d %d", kind, &number, &value) != 3)
        return 0;
    if (strcmp(kind, "button") == 0 && number >= 0 && number < config.buttonCount)
        event->type = JS_EVENT_BUTTON;
    else if (strcmp(kind, "axis") == 0 && number >= 0 && number < config.axisCount)
        event->type = JS_EVENT_AXIS;
    else
        return 0;
    event->number = (uint8_t)number;
    event->value = (int16_t)(value < -32767 ? -32767 : value > 32767 ? 32767 : value);
    event->time = Milliseconds();
    return 1;
}

/* The next whole line of the events file from *offset; 0 when there is none. */
static int NextLine(int fd, off_t* offset, char* line, size_t size)
{
    ssize_t got = pread(fd, line, size - 1, *offset);
    if (got <= 0)
        return 0;
    line[got] = '\0';
    char* end = strchr(line, '\n');
    if (!end)
        return 0; /* the test is still writing it */
    *end = '\0';
    *offset += (end - line) + 1;
    return 1;
}

/* What joydev hands a new reader first: every button, then every axis, as it
 * is now, flagged JS_EVENT_INIT. */
static void QueueInitialState(struct Descriptor* d)
{
    int buttons[MAX_BUTTONS] = {0};
    int axes[MAX_AXES];
    for (int i = 0; i < config.axisCount; ++i)
        axes[i] = config.axisRest[i];

    char line[256];
    struct js_event event;
    while (NextLine(d->fd, &d->offset, line, sizeof line)) {
        if (!ParseLine(line, &event))
            continue;
        if (event.type == JS_EVENT_BUTTON)
            buttons[event.number] = event.value;
        else
            axes[event.number] = event.value;
    }

    uint32_t now = Milliseconds();
    d->pendingCount = d->pendingNext = 0;
    for (int i = 0; i < config.buttonCount; ++i)
        d->pending[d->pendingCount++] = (struct js_event){now, (int16_t)buttons[i], JS_EVENT_BUTTON | JS_EVENT_INIT, (uint8_t)i};
    for (int i = 0; i < config.axisCount; ++i)
        d->pending[d->pendingCount++] = (struct js_event){now, (int16_t)axes[i], JS_EVENT_AXIS | JS_EVENT_INIT, (uint8_t)i};
}

static int OpenPad(int flags)
{
    struct Plug plug;
    if (!CurrentPlug(&plug)) {
        errno = ENOENT;
        return -1;
    }
    if ((flags & O_ACCMODE) != O_RDONLY) {
        errno = EACCES; /* what a player without write access to the node meets */
        return -1;
    }
    static OpenFunction realOpen;
    Bind(&realOpen, "open");
    int fd = realOpen(config.eventsPath, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    for (int i = 0; i < MAX_DESCRIPTORS; ++i) {
        struct Descriptor* d = &descriptors[i];
        if (d->fd != -1)
            continue;
        d->plug = plug;
        d->offset = 0;
        d->fd = fd; /* before the replay: it reads through the descriptor */
        QueueInitialState(d);
        __atomic_store_n(&d->fd, fd, __ATOMIC_RELEASE);
        return fd;
    }
    static CloseFunction realClose;
    Bind(&realClose, "close");
    realClose(fd);
    errno = EMFILE;
    return -1;
}

static int IsPadNode(const char* path)
{
    Configure();
    return config.enabled && path && strcmp(path, PAD_NODE) == 0;
}

/* open and open64 alike: the pad's node here, every other path to libc. */
static int OpenPath(OpenFunction* real, const char* name, const char* path, int flags, mode_t mode)
{
    if (IsPadNode(path))
        return OpenPad(flags);
    Bind(real, name);
    return (*real)(path, flags, mode);
}

#define MODE_ARGUMENT(flags, mode)                                                                 \
    do {                                                                                           \
        if ((flags) & (O_CREAT | O_TMPFILE)) {                                                     \
            va_list arguments;                                                                     \
            va_start(arguments, flags);                                                            \
            (mode) = va_arg(arguments, mode_t);                                                    \
            va_end(arguments);                                                                     \
        }                                                                                          \
    } while (0)

EXPORT int open(const char* path, int flags, ...)
{
    static OpenFunction real;
    mode_t mode = 0;
    MODE_ARGUMENT(flags, mode);
    return OpenPath(&real, "open", path, flags, mode);
}

EXPORT int open64(const char* path, int flags, ...)
{
    static OpenFunction real;
    mode_t mode = 0;
    MODE_ARGUMENT(flags, mode);
    return OpenPath(&real, "open64", path, flags, mode);
}

EXPORT int close(int fd)
{
    static CloseFunction real;
    Bind(&real, "close");
    struct Descriptor* d = Tracked(fd);
    if (d)
        __atomic_store_n(&d->fd, -1, __ATOMIC_RELEASE);
    return real(fd);
}

static int StillPlugged(const struct Descriptor* d)
{
    struct Plug now;
    return CurrentPlug(&now) && SamePlug(&now, &d->plug);
}

EXPORT ssize_t read(int fd, void* buffer, size_t size)
{
    struct Descriptor* d = Tracked(fd);
    if (!d) {
        static ReadFunction real;
        Bind(&real, "read");
        return real(fd, buffer, size);
    }
    if (!StillPlugged(d)) {
        errno = ENODEV;
        return -1;
    }
    if (size < sizeof(struct js_event)) {
        errno = EINVAL;
        return -1;
    }
    size_t count = 0;
    struct js_event* events = buffer;
    char line[256];
    while ((count + 1) * sizeof(struct js_event) <= size) {
        if (d->pendingNext < d->pendingCount) {
            events[count++] = d->pending[d->pendingNext++];
            continue;
        }
        if (!NextLine(fd, &d->offset, line, sizeof line))
            break;
        if (ParseLine(line, &events[count]))
            ++count;
        else
            Complain("not an event line in the events file", line);
    }
    if (count == 0) {
        errno = EAGAIN;
        return -1;
    }
    return (ssize_t)(count * sizeof(struct js_event));
}

EXPORT int ioctl(int fd, unsigned long request, ...)
{
    va_list arguments;
    va_start(arguments, request);
    void* argument = va_arg(arguments, void*);
    va_end(arguments);

    struct Descriptor* d = Tracked(fd);
    if (!d) {
        static IoctlFunction real;
        Bind(&real, "ioctl");
        return real(fd, request, argument);
    }
    if (!StillPlugged(d)) {
        errno = ENODEV;
        return -1;
    }
    if (_IOC_TYPE(request) == 'j' && _IOC_NR(request) == _IOC_NR(JSIOCGNAME(0))
        && _IOC_DIR(request) == _IOC_READ) {
        size_t room = _IOC_SIZE(request);
        size_t length = strlen(config.name) + 1;
        if (length > room)
            length = room;
        memcpy(argument, config.name, length);
        return (int)length;
    }
    switch (request) {
    case JSIOCGVERSION:
        *(uint32_t*)argument = JS_VERSION;
        return 0;
    case JSIOCGAXES:
        *(uint8_t*)argument = (uint8_t)config.axisCount;
        return 0;
    case JSIOCGBUTTONS:
        *(uint8_t*)argument = (uint8_t)config.buttonCount;
        return 0;
    case JSIOCGAXMAP:
        memcpy(argument, config.axisMap, sizeof config.axisMap);
        return 0;
    case JSIOCGBTNMAP: {
        /* xpad's key codes for an X-input pad, then the extra-button range */
        static const uint16_t xpad[] = {BTN_A, BTN_B, BTN_X, BTN_Y, BTN_TL, BTN_TR,
                                        BTN_SELECT, BTN_START, BTN_MODE, BTN_THUMBL, BTN_THUMBR};
        uint16_t* map = argument;
        memset(map, 0, sizeof(uint16_t) * (KEY_MAX - BTN_MISC + 1));
        for (int i = 0; i < config.buttonCount; ++i)
            map[i] = i < 11 ? xpad[i] : (uint16_t)(BTN_TRIGGER_HAPPY1 + i - 11);
        return 0;
    }
    default:
        errno = EINVAL;
        return -1;
    }
}

/* --- libudev --------------------------------------------------------------- */

struct udev {
    int unused;
};
struct udev_list_entry {
    const char* name;
};
struct udev_enumerate {
    int input;  /* asked for the "input" subsystem */
    int listed; /* the pad was plugged at the scan */
    struct udev_list_entry entry;
};
struct udev_device {
    int unused;
};
struct udev_monitor {
    int fd;
};

static struct udev theContext;

EXPORT struct udev* udev_new(void)
{
    Configure();
    return &theContext;
}

EXPORT struct udev* udev_unref(struct udev* udev)
{
    (void)udev;
    return NULL;
}

EXPORT struct udev_enumerate* udev_enumerate_new(struct udev* udev)
{
    (void)udev;
    struct udev_enumerate* enumerate = calloc(1, sizeof *enumerate);
    if (enumerate)
        enumerate->entry.name = PAD_SYSPATH;
    return enumerate;
}

EXPORT int udev_enumerate_add_match_subsystem(struct udev_enumerate* enumerate, const char* subsystem)
{
    if (subsystem && strcmp(subsystem, "input") == 0)
        enumerate->input = 1;
    return 0;
}

EXPORT int udev_enumerate_scan_devices(struct udev_enumerate* enumerate)
{
    struct Plug plug;
    enumerate->listed = enumerate->input && CurrentPlug(&plug);
    return 0;
}

EXPORT struct udev_list_entry* udev_enumerate_get_list_entry(struct udev_enumerate* enumerate)
{
    return enumerate->listed ? &enumerate->entry : NULL;
}

EXPORT struct udev_enumerate* udev_enumerate_unref(struct udev_enumerate* enumerate)
{
    free(enumerate);
    return NULL;
}

EXPORT const char* udev_list_entry_get_name(struct udev_list_entry* entry)
{
    return entry ? entry->name : NULL;
}

EXPORT struct udev_list_entry* udev_list_entry_get_next(struct udev_list_entry* entry)
{
    (void)entry;
    return NULL;
}

EXPORT struct udev_device* udev_device_new_from_syspath(struct udev* udev, const char* syspath)
{
    (void)udev;
    if (!config.enabled || !syspath || strcmp(syspath, PAD_SYSPATH) != 0) {
        errno = ENODEV;
        return NULL;
    }
    return calloc(1, sizeof(struct udev_device));
}

EXPORT struct udev_device* udev_device_unref(struct udev_device* device)
{
    free(device);
    return NULL;
}

EXPORT const char* udev_device_get_devnode(struct udev_device* device)
{
    return device ? PAD_NODE : NULL;
}

EXPORT const char* udev_device_get_syspath(struct udev_device* device)
{
    return device ? PAD_SYSPATH : NULL;
}

EXPORT const char* udev_device_get_action(struct udev_device* device)
{
    (void)device;
    return NULL; /* devices from a scan carry no action */
}

EXPORT const char* udev_device_get_property_value(struct udev_device* device, const char* key)
{
    if (!device || !key)
        return NULL;
    if (strcmp(key, "ID_INPUT") == 0 || strcmp(key, "ID_INPUT_JOYSTICK") == 0)
        return "1";
    if (strcmp(key, "ID_VENDOR_ID") == 0)
        return config.vendor;
    if (strcmp(key, "ID_MODEL_ID") == 0)
        return config.product;
    return NULL;
}

EXPORT const char* udev_device_get_sysattr_value(struct udev_device* device, const char* name)
{
    (void)device;
    (void)name;
    return NULL;
}

EXPORT struct udev_device* udev_device_get_parent_with_subsystem_devtype(struct udev_device* device,
                                                                         const char* subsystem,
                                                                         const char* devtype)
{
    (void)device;
    (void)subsystem;
    (void)devtype;
    return NULL; /* no USB parent: the ids come from the properties */
}

EXPORT struct udev_monitor* udev_monitor_new_from_netlink(struct udev* udev, const char* name)
{
    (void)udev;
    (void)name;
    Configure();
    if (!config.enabled)
        return NULL;
    int fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd < 0)
        return NULL;
    if (inotify_add_watch(fd, config.directory, IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO) < 0) {
        Complain("cannot watch the control folder", config.directory);
        close(fd);
        return NULL;
    }
    struct udev_monitor* monitor = calloc(1, sizeof *monitor);
    if (!monitor) {
        close(fd);
        return NULL;
    }
    monitor->fd = fd;
    return monitor;
}

EXPORT int udev_monitor_filter_add_match_subsystem_devtype(struct udev_monitor* monitor,
                                                           const char* subsystem, const char* devtype)
{
    (void)monitor;
    (void)subsystem;
    (void)devtype;
    return 0;
}

EXPORT int udev_monitor_enable_receiving(struct udev_monitor* monitor)
{
    (void)monitor;
    return 0;
}

EXPORT int udev_monitor_get_fd(struct udev_monitor* monitor)
{
    return monitor ? monitor->fd : -1;
}

/* Something changed in the control folder: SFML rescans when handed no device. */
EXPORT struct udev_device* udev_monitor_receive_device(struct udev_monitor* monitor)
{
    char buffer[4096];
    while (monitor && read(monitor->fd, buffer, sizeof buffer) > 0) {
    }
    return NULL;
}

EXPORT struct udev_monitor* udev_monitor_unref(struct udev_monitor* monitor)
{
    if (monitor) {
        close(monitor->fd);
        free(monitor);
    }
    return NULL;
}
