#pragma once

#include <spdlog/logger.h>

#include <memory>
#include <string>

namespace Vexa {

inline constexpr const char* kLoggerName = "VexaLogger";
inline constexpr const char* kLogPattern = "%^[%T] %n: %v%$";

// Creates the coloured console logger "VexaLogger" (every level, flushed on
// every message) and registers it with spdlog.
std::shared_ptr<spdlog::logger> CreateLogger();

} // namespace Vexa
