/*
 * Builds the names used in the capture folder and reads them back. FileName and UnfinishedFileName
 * return paths with the folder in front, while NumberOf and WriterOf expect the bare name. The two
 * readers accept a name only when its number parts are spelled as std::to_string would spell them,
 * so a name that merely looks similar is not taken for one of the game's own.
 */
#include "capture/CaptureName.hpp"

#include <cstdlib>
#include <limits>

namespace Vexa {

namespace {

constexpr const char* kFolder = "Resources/Capture";
constexpr const char* kPrefix = "Capture";
constexpr const char* kSuffix = ".jpg";
constexpr const char* kUnfinishedPrefix = ".zarkovia-capture-";
constexpr const char* kUnfinishedSuffix = ".tmp";

bool StartsWith(const std::string& text, const std::string& start)
{
    return text.compare(0, start.size(), start) == 0;
}

bool EndsWith(const std::string& text, const std::string& end)
{
    // The size test comes first, since the subtraction would wrap for a text shorter than the
    // ending.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The number `digits` spells in the shortest decimal way (no leading zeros,
// no plus sign), if it is one within [least, most].
std::optional<long> Decimal(const std::string& digits, long least, long most)
{
    if (digits.empty() || digits.size() > 19 || digits.find_first_not_of("-0123456789") != std::string::npos)
        return std::nullopt;
    char* end = nullptr;
    const long number = std::strtol(digits.c_str(), &end, 10);
    // Writing the number out again refuses 007 and -0, and also a value strtol had to clamp; the
    // end test refuses 1-2 and a lone minus sign.
    if (*end != '\0' || number < least || number > most || std::to_string(number) != digits)
        return std::nullopt;
    return number;
}

} // namespace

const char* CaptureName::Folder()
{
    return kFolder;
}

std::string CaptureName::FileName(std::int16_t number)
{
    return std::string(kFolder) + "/" + kPrefix + std::to_string(number) + kSuffix;
}

// From -1 the unsigned sum is 0x10000, which sixteen bits cut to 0.
std::int16_t CaptureName::NextNumber(std::int16_t number)
{
    // Sixteen bits that count on past 32767 to -32768, then up through -1 to 0.
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uint16_t>(number) + 1u));
}

std::optional<std::int16_t> CaptureName::NumberOf(const std::string& name)
{
    const std::string prefix = kPrefix;
    const std::string suffix = kSuffix;
    // Strictly longer, so at least one character is left for the number.
    if (name.size() <= prefix.size() + suffix.size() || !StartsWith(name, prefix) || !EndsWith(name, suffix))
        return std::nullopt;
    const std::optional<long> number = Decimal(name.substr(prefix.size(), name.size() - prefix.size() - suffix.size()),
                                               std::numeric_limits<std::int16_t>::min(),
                                               std::numeric_limits<std::int16_t>::max());
    if (!number)
        return std::nullopt;
    return static_cast<std::int16_t>(*number);
}

std::string CaptureName::UnfinishedFileName(long processId, unsigned long count)
{
    return std::string(kFolder) + "/" + kUnfinishedPrefix + std::to_string(processId) + "-" + std::to_string(count) +
           kUnfinishedSuffix;
}

std::optional<long> CaptureName::WriterOf(const std::string& name)
{
    const std::string prefix = kUnfinishedPrefix;
    const std::string suffix = kUnfinishedSuffix;
    if (name.size() <= prefix.size() + suffix.size() || !StartsWith(name, prefix) || !EndsWith(name, suffix))
        return std::nullopt;
    const std::string middle = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    // In 4120-3 the first dash parts process 4120 from count 3; a negative process id would leave
    // nothing before the dash and is refused.
    const std::size_t dash = middle.find('-');
    if (dash == std::string::npos)
        return std::nullopt;
    const std::optional<long> process = Decimal(middle.substr(0, dash), 1, std::numeric_limits<long>::max());
    if (!process || !Decimal(middle.substr(dash + 1), 0, std::numeric_limits<long>::max()))
        return std::nullopt;
    return process;
}

} // namespace Vexa
