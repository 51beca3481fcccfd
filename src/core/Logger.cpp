#include "core/Logger.hpp"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace Vexa {

std::shared_ptr<spdlog::logger> CreateLogger()
{
    auto sink = std::make_shared<spdlog::sinks::stdout_color_sink_mt>(spdlog::color_mode::automatic);
    sink->set_pattern(kLogPattern);
    spdlog::sinks_init_list sinks{sink};
    auto logger = std::make_shared<spdlog::logger>(kLoggerName, sinks);
    logger->set_level(spdlog::level::trace);
    logger->flush_on(spdlog::level::trace);
    spdlog::register_logger(logger);
    return logger;
}

} // namespace Vexa
