// libFuzzer target: the ship modifier reader on any text. A file gives either
// all four of its numbers or all four defaults, and at most one warning; the
// speed and the shot cooldown are always finite.
#include "game/PlayerMod.hpp"

#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

namespace {

std::ostringstream& Logged()
{
    static std::ostringstream logged;
    static const bool registered = [] {
        auto sink = std::make_shared<spdlog::sinks::ostream_sink_st>(logged);
        spdlog::register_logger(std::make_shared<spdlog::logger>("VexaLogger", sink));
        return true;
    }();
    (void)registered;
    return logged;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::ostringstream& logged = Logged();
    logged.str("");

    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    Vexa::PlayerMod mod;
    mod.SetEnabled(true);
    mod.LoadFrom(in);

    const std::string log = logged.str();
    const auto warnings = std::count(log.begin(), log.end(), '\n');
    if (warnings > 1)
        std::abort();
    // Only a warning may give the defaults from a file (which may also hold them).
    const bool defaults = mod.GetHealth() == Vexa::PlayerMod::kDefaultHealth &&
                          mod.GetEnergy() == Vexa::PlayerMod::kDefaultEnergy &&
                          mod.GetSpeed() == Vexa::PlayerMod::kDefaultSpeed &&
                          mod.GetAttackCooldown() == Vexa::PlayerMod::kDefaultAttackCooldown;
    if (warnings == 1 && !defaults)
        std::abort();
    // nan and inf would fly the ship out of the window for good.
    if (!std::isfinite(mod.GetSpeed()) || !std::isfinite(mod.GetAttackCooldown()))
        std::abort();
    return 0;
}
