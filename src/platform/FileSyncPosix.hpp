#pragma once

namespace Vexa::Platform {

// Puts the bytes written to an open file on the disk itself, as
// WriteNewFile does before a file counts as written: fsync, unless a test put
// another call in its place. Returns 0, or -1 with errno set.
int SyncFile(int file);

// From now on SyncFile makes this call instead of fsync (nullptr: fsync
// again), so that a test can see when a new file reaches the disk and with
// what in it, or fail it the way a failing disk does.
void UseFileSync(int (*sync)(int file));

} // namespace Vexa::Platform
