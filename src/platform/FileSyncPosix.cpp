#include "platform/FileSyncPosix.hpp"

#include <unistd.h>

#include <atomic>

namespace Vexa::Platform {

namespace {
// Read on the capture worker's thread.
std::atomic<int (*)(int)> syncInstead{nullptr};
} // namespace

int SyncFile(int file)
{
    int (*const sync)(int) = syncInstead.load();
    return sync != nullptr ? sync(file) : fsync(file);
}

void UseFileSync(int (*sync)(int file))
{
    syncInstead.store(sync);
}

} // namespace Vexa::Platform
