#include "game/PlayerMod.hpp"

#include <spdlog/spdlog.h>

#include <array>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <istream>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace Vexa {

namespace {

constexpr int kValueLines = PlayerMod::kValueLines;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// What is wrong with one line of the file.
struct Fault {
    int line;
    std::string what;
};

// The text of a line as a player would recognise it in a warning.
std::string Quote(const std::string& text)
{
    constexpr std::size_t kShown = 40;
    std::string shown = text.substr(0, kShown);
    if (!shown.empty() && shown.back() == '\r')
        shown.pop_back();
    // Control bytes would move the console's cursor or change its colours.
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = '?';
    return "\"" + shown + (text.size() > kShown ? "...\"" : "\"");
}

// A float read like std::stof: leading blanks skipped, the longest numeric
// prefix taken, the rest of the line ignored.
std::optional<Fault> ReadFloat(const std::string& text, int line, float& value)
{
    const char* begin = text.c_str();
    char* end = nullptr;
    errno = 0;
    const float parsed = std::strtof(begin, &end);
    if (end == begin)
        return Fault{line, Quote(text) + " does not start with a number"};
    if (errno == ERANGE)
        return Fault{line, Quote(text) + " is out of the range of a float"};
    // strtof takes nan and inf in every spelling; a ship built on them
    // leaves the window for good or fires every step, so they break the file.
    if (!std::isfinite(parsed))
        return Fault{line, Quote(text) + " is not a finite number"};
    value = parsed;
    return std::nullopt;
}

// A base-10 integer read like std::stoi, which must also fit 32 bits (long
// is 64 bits here, so strtol alone would let larger values through).
std::optional<Fault> ReadInt(const std::string& text, int line, std::int32_t& value)
{
    const char* begin = text.c_str();
    char* end = nullptr;
    errno = 0;
    const long parsed = std::strtol(begin, &end, 10);
    if (end == begin)
        return Fault{line, Quote(text) + " does not start with a whole number"};
    if (errno == ERANGE || parsed < std::numeric_limits<std::int32_t>::min() ||
        parsed > std::numeric_limits<std::int32_t>::max())
        return Fault{line, Quote(text) + " is out of the range of a 32-bit integer"};
    value = static_cast<std::int32_t>(parsed);
    return std::nullopt;
}

// The first four lines of the stream, read from at most maxBytes of it. A
// fault when the four lines do not end within that many bytes.
std::optional<Fault> ReadLines(std::istream& in, std::size_t maxBytes, std::array<std::string, kValueLines>& lines,
                               int& linesRead)
{
    std::string text(maxBytes, '\0');
    in.read(text.data(), static_cast<std::streamsize>(maxBytes));
    text.resize(static_cast<std::size_t>(in.gcount()));
    const bool more = text.size() == maxBytes && in.peek() != std::istream::traits_type::eof();
    // Editors such as Windows Notepad put an invisible UTF-8 byte-order mark
    // in front of the first line; it is not part of the speed.
    if (text.compare(0, kByteOrderMark.size(), kByteOrderMark) == 0)
        text.erase(0, kByteOrderMark.size());

    // A line is everything up to a line feed; a last line without one counts.
    linesRead = 0;
    std::size_t start = 0;
    while (linesRead < kValueLines && start < text.size()) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            if (more)
                return Fault{linesRead + 1, "the line does not end within the first " + std::to_string(maxBytes) +
                                                " bytes of the file"};
            lines[linesRead++] = text.substr(start);
            break;
        }
        lines[linesRead++] = text.substr(start, end - start);
        start = end + 1;
    }
    return std::nullopt;
}

void Warn(const Fault& fault)
{
    if (auto logger = spdlog::get("VexaLogger"))
        logger->warn("{}, line {}: {}; the ship keeps its default statistics (speed {}, cooldown {}, health {}, "
                     "energy {})",
                     PlayerMod::kFile, fault.line, fault.what, PlayerMod::kDefaultSpeed,
                     PlayerMod::kDefaultAttackCooldown, PlayerMod::kDefaultHealth, PlayerMod::kDefaultEnergy);
}

} // namespace

PlayerMod::PlayerMod()
    : enabled(false)
    , speed(kDefaultSpeed)
    , attackCooldown(kDefaultAttackCooldown)
    , health(kDefaultHealth)
    , energy(kDefaultEnergy)
{
}

void PlayerMod::Load()
{
    if (!enabled) {
        UseDefaults();
        return;
    }
    std::error_code error;
    const auto status = std::filesystem::status(kFile, error);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        Warn({1, "it is not a regular file (a folder, a pipe or a device)"});
        UseDefaults();
        return;
    }
    if (!file.is_open())
        file.open(kFile);
    if (!file.is_open())
        UseDefaults();
    else
        LoadFrom(file);
    file.close();
}

void PlayerMod::SetEnabled(bool isEnabled)
{
    enabled = isEnabled;
}

bool PlayerMod::IsEnabled() const
{
    return enabled;
}

float PlayerMod::GetSpeed() const
{
    return speed;
}

float PlayerMod::GetAttackCooldown() const
{
    return attackCooldown;
}

std::int32_t PlayerMod::GetHealth() const
{
    return health;
}

std::int32_t PlayerMod::GetEnergy() const
{
    return energy;
}

void PlayerMod::UseDefaults()
{
    speed = kDefaultSpeed;
    attackCooldown = kDefaultAttackCooldown;
    health = kDefaultHealth;
    energy = kDefaultEnergy;
}

void PlayerMod::LoadFrom(std::istream& in)
{
    const std::array<LineReading, kValueLines> readings = ReadValueLines(in);

    // A broken file must not end the game: it is either all of the file or
    // all of the defaults, never a ship made of both.
    for (int index = 0; index < kValueLines; ++index) {
        if (!readings[index].fault.empty()) {
            Warn({index + 1, readings[index].fault});
            UseDefaults();
            return;
        }
    }
    // Exact: every float and every 32-bit integer is a double.
    speed = static_cast<float>(readings[0].value);
    attackCooldown = static_cast<float>(readings[1].value);
    health = static_cast<std::int32_t>(readings[2].value);
    energy = static_cast<std::int32_t>(readings[3].value);
}

std::array<PlayerMod::LineReading, PlayerMod::kValueLines> PlayerMod::ReadValueLines(std::istream& in)
{
    std::array<std::string, kValueLines> lines;
    int linesRead = 0;
    const std::optional<Fault> unended = ReadLines(in, kMaxFileBytes, lines, linesRead);

    std::array<LineReading, kValueLines> readings;
    for (int index = 0; index < kValueLines; ++index) {
        LineReading& reading = readings[index];
        const int line = index + 1;
        reading.present = index < linesRead;
        reading.text = lines[index];

        std::optional<Fault> fault;
        if (unended && unended->line == line) {
            fault = unended;
        } else if (!reading.present) {
            fault = Fault{line, "the line is missing"};
        } else if (index < 2) {
            // Speed and shot cooldown are floats, health and energy integers.
            float number = 0.0f;
            fault = ReadFloat(reading.text, line, number);
            // For the same reason as nan and inf: a speed that a step can
            // overflow takes the ship out of the window for good.
            if (!fault && index == 0 && std::fabs(number) > kMaxSpeed)
                fault = Fault{line, Quote(reading.text) + " is too fast: a speed can be at most " +
                                        fmt::format("{:g}", kMaxSpeed) + " either way"};
            reading.value = number;
        } else {
            std::int32_t number = 0;
            fault = ReadInt(reading.text, line, number);
            reading.value = number;
        }
        if (fault)
            reading.fault = fault->what;
    }
    return readings;
}

} // namespace Vexa
