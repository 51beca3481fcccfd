#include "AssetToolModCheck.hpp"

#include "AssetToolError.hpp"
#include "AssetToolPackedInfo.hpp"

#include "game/Player.hpp"
#include "game/PlayerMod.hpp"

#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <memory>
#include <ostream>
#include <sstream>
#include <utility>

namespace
{

using Vexa::PlayerMod;

const char* const kFieldNames[] = {"speed", "shot cooldown", "health", "boost energy"};
constexpr std::size_t kFieldWidth = 15;
// Ignored lines shown one by one before the rest are summed up in one line.
constexpr int kIgnoredLinesShown = 10;
constexpr std::size_t kQuotedLength = 40;

// While it lives, the game's "VexaLogger" writes into a string, so the
// report can quote the warning a player would see.
class CaughtWarnings
{
public:
    CaughtWarnings()
        : previous(spdlog::get("VexaLogger"))
    {
        spdlog::drop("VexaLogger");
        auto sink = std::make_shared<spdlog::sinks::ostream_sink_st>(text);
        sink->set_pattern("%v");
        spdlog::register_logger(std::make_shared<spdlog::logger>("VexaLogger", std::move(sink)));
    }
    ~CaughtWarnings()
    {
        spdlog::drop("VexaLogger");
        if (previous)
            spdlog::register_logger(previous);
    }
    CaughtWarnings(const CaughtWarnings&) = delete;
    CaughtWarnings& operator=(const CaughtWarnings&) = delete;

    std::string Text() const
    {
        std::string caught = text.str();
        while (!caught.empty() && (caught.back() == '\n' || caught.back() == '\r'))
            caught.pop_back();
        return caught;
    }

private:
    std::shared_ptr<spdlog::logger> previous;
    std::ostringstream text;
};

std::string Quote(const std::string& line)
{
    std::string shown = line.substr(0, kQuotedLength);
    if (!shown.empty() && shown.back() == '\r')
        shown.pop_back();
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = '?';
    return "\"" + shown + (line.size() > kQuotedLength ? "...\"" : "\"");
}

std::string Number(double value, bool whole)
{
    std::ostringstream text;
    if (whole)
        text << static_cast<long long>(value);
    else
        text << std::setprecision(7) << value;
    return text.str();
}

// What a value does to the ship when it is unusual; empty when it is not.
std::string Note(std::size_t index, const PlayerMod::LineReading& reading)
{
    const double value = reading.value;
    switch (index)
    {
    case 0:
        if (value == 0.0)
            return "the ship cannot move";
        if (value < 0.0)
            return "negative: the ship flies against the keys";
        return "pixels per step, " + Number(value * 2.0, false) + " when boosting";
    case 1:
        if (value <= 0.0)
            return "no wait: a shot every step while fire is held";
        // Not through an integer: a cooldown of 1e30 is a valid float.
        return "a shot every " + Number(std::ceil(value / Player::kAttackTick), false) + " steps";
    case 2:
        if (value < 0.0)
            return "below 0: the ship starts with 0 health, so the game is over as it starts";
        if (value == 0.0)
            return "no health: the game is over as it starts";
        break;
    case 3:
        if (value < 0.0)
            return "below 0: the ship starts with 0 boost energy, so no boost";
        if (value == 0.0)
            return "no boost";
        break;
    default:
        break;
    }
    // A whole-number line cut short where a decimal point or exponent begins.
    const double asDecimal = std::strtod(reading.text.c_str(), nullptr);
    if (std::isfinite(asDecimal) && asDecimal != value)
        return "whole numbers only: the game takes " + Number(value, true) + " and ignores the rest of the line";
    return "";
}

std::string Padded(const std::string& text)
{
    return text.size() >= kFieldWidth ? text + " " : text + std::string(kFieldWidth - text.size(), ' ');
}

std::string Defaults()
{
    return "speed " + Number(PlayerMod::kDefaultSpeed, false) + ", shot cooldown " +
           Number(PlayerMod::kDefaultAttackCooldown, false) + ", health " + std::to_string(PlayerMod::kDefaultHealth) +
           ", boost energy " + std::to_string(PlayerMod::kDefaultEnergy);
}

} // namespace

AssetToolModCheck::AssetToolModCheck(std::string path)
    : path(std::move(path))
{
}

int AssetToolModCheck::Report(std::ostream& out) const
{
    // Throws for a missing, unreadable or non-regular file, which the game
    // would replace by its defaults.
    (void)AssetToolPackedInfo::Examine(path);

    // Text mode, as the game opens it.
    std::ifstream forLines(path);
    std::ifstream forGame(path);
    if (!forLines.is_open() || !forGame.is_open())
        throw AssetToolError(AssetToolError::kBadInput, path + ": cannot open it");
    const auto readings = PlayerMod::ReadValueLines(forLines);

    PlayerMod mod;
    std::string warning;
    {
        CaughtWarnings caught;
        mod.SetEnabled(true);
        mod.LoadFrom(forGame);
        warning = caught.Text();
    }

    out << path << ": what the game reads from it\n";
    bool faulty = false;
    for (std::size_t index = 0; index < readings.size(); ++index)
    {
        const PlayerMod::LineReading& reading = readings[index];
        const bool whole = index >= 2;
        out << "  line " << index + 1 << "  " << Padded(kFieldNames[index]);
        if (!reading.fault.empty())
        {
            faulty = true;
            out << "wrong: " << reading.fault << "\n";
            continue;
        }
        out << Number(reading.value, whole);
        const std::string note = Note(index, reading);
        if (!note.empty())
            out << "  (" << note << ")";
        out << "\n";
    }

    // The game stops after line 4; list what it skips so a modder sees that
    // a fifth value does nothing.
    std::ifstream rest(path);
    std::string line;
    int number = 0;
    int lastIgnored = 0;
    while (std::getline(rest, line))
    {
        ++number;
        if (number <= static_cast<int>(readings.size()))
            continue;
        if (number <= static_cast<int>(readings.size()) + kIgnoredLinesShown)
            out << "  line " << number << "  " << Padded("ignored") << Quote(line) << "\n";
        lastIgnored = number;
    }
    const int firstSummed = static_cast<int>(readings.size()) + kIgnoredLinesShown + 1;
    if (lastIgnored >= firstSummed)
        out << "  lines " << firstSummed << " to " << lastIgnored << "  ignored\n";

    if (faulty || !warning.empty())
    {
        out << "result: the game ignores the whole file and uses its defaults (" << Defaults()
            << "), with one warning:\n  " << (warning.empty() ? "(none)" : warning) << "\n";
        return AssetToolError::kBadInput;
    }
    // The ship, not the reader, lifts a negative health or energy to 0.
    out << "result: the game builds the ship from this file: speed " << Number(mod.GetSpeed(), false)
        << ", shot cooldown " << Number(mod.GetAttackCooldown(), false) << ", health "
        << Player::StartingLevel(mod.GetHealth()) << ", boost energy " << Player::StartingLevel(mod.GetEnergy())
        << "\n";
    return 0;
}
