#pragma once

#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

#include <memory>
#include <sstream>
#include <string>

// "VexaLogger" writing "level message" lines into a string for as long as
// this lives; whatever logger was registered before comes back afterwards.
class CapturedLog {
public:
    CapturedLog()
        : previous(spdlog::get("VexaLogger"))
    {
        spdlog::drop("VexaLogger");
        auto sink = std::make_shared<spdlog::sinks::ostream_sink_mt>(lines);
        sink->set_pattern("%l %v");
        spdlog::register_logger(std::make_shared<spdlog::logger>("VexaLogger", sink));
    }
    ~CapturedLog()
    {
        spdlog::drop("VexaLogger");
        if (previous)
            spdlog::register_logger(previous);
    }
    CapturedLog(const CapturedLog&) = delete;
    CapturedLog& operator=(const CapturedLog&) = delete;

    // What was written since the last call.
    std::string Take()
    {
        std::string text = lines.str();
        lines.str("");
        return text;
    }

private:
    std::shared_ptr<spdlog::logger> previous;
    std::ostringstream lines;
};
