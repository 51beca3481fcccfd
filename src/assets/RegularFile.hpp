#pragma once

#include <string>

namespace Vexa {

// Whether the path names a regular file, directly or through links. Reading
// anything else under a resource name goes wrong in a way a player cannot
// see: opening a pipe waits for a writer that never comes, a device such as
// /dev/zero never ends, and a folder opens but reads nothing.
bool IsRegularFile(const std::string& path);

} // namespace Vexa
