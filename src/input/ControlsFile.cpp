#include "input/ControlsFile.hpp"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>

namespace Vexa {

namespace {

using K = sf::Keyboard;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kBlanks = " \t";

struct Name {
    std::string_view name;
    Binding binding;
};

// Every name a key, mouse button or pad button can be given by, besides the
// single characters a key types. Matched without regard to case.
const std::vector<Name>& Names()
{
    static const std::vector<Name> names = [] {
        std::vector<Name> list{
            {"Space", Binding::OfKey(K::Space)},       {"Enter", Binding::OfKey(K::Enter)},
            {"Return", Binding::OfKey(K::Enter)},      {"Escape", Binding::OfKey(K::Escape)},
            {"Esc", Binding::OfKey(K::Escape)},        {"Tab", Binding::OfKey(K::Tab)},
            {"Backspace", Binding::OfKey(K::Backspace)}, {"LShift", Binding::OfKey(K::LShift)},
            {"RShift", Binding::OfKey(K::RShift)},     {"LControl", Binding::OfKey(K::LControl)},
            {"RControl", Binding::OfKey(K::RControl)}, {"LAlt", Binding::OfKey(K::LAlt)},
            {"RAlt", Binding::OfKey(K::RAlt)},         {"LSystem", Binding::OfKey(K::LSystem)},
            {"RSystem", Binding::OfKey(K::RSystem)},   {"Menu", Binding::OfKey(K::Menu)},
            {"Up", Binding::OfKey(K::Up)},             {"Down", Binding::OfKey(K::Down)},
            {"Left", Binding::OfKey(K::Left)},         {"Right", Binding::OfKey(K::Right)},
            {"Insert", Binding::OfKey(K::Insert)},     {"Delete", Binding::OfKey(K::Delete)},
            {"Home", Binding::OfKey(K::Home)},         {"End", Binding::OfKey(K::End)},
            {"PageUp", Binding::OfKey(K::PageUp)},     {"PageDown", Binding::OfKey(K::PageDown)},
            {"Pause", Binding::OfKey(K::Pause)},       {"Add", Binding::OfKey(K::Add)},
            {"Subtract", Binding::OfKey(K::Subtract)}, {"Multiply", Binding::OfKey(K::Multiply)},
            {"Divide", Binding::OfKey(K::Divide)},
            // The signs that the file's own syntax needs, and SFML's names of
            // the typing block's other keys: each the key that types it.
            {"Comma", Binding::Typing(U',')},          {"Equal", Binding::Typing(U'=')},
            {"Hyphen", Binding::Typing(U'-')},         {"Period", Binding::Typing(U'.')},
            {"Slash", Binding::Typing(U'/')},          {"Backslash", Binding::Typing(U'\\')},
            {"Semicolon", Binding::Typing(U';')},      {"Quote", Binding::Typing(U'\'')},
            {"Tilde", Binding::Typing(U'`')},          {"LBracket", Binding::Typing(U'[')},
            {"RBracket", Binding::Typing(U']')},
            {"Mouse Left", Binding::OfMouse(sf::Mouse::Left)},
            {"Mouse Right", Binding::OfMouse(sf::Mouse::Right)},
            {"Mouse Middle", Binding::OfMouse(sf::Mouse::Middle)},
            {"Mouse X1", Binding::OfMouse(sf::Mouse::XButton1)},
            {"Mouse X2", Binding::OfMouse(sf::Mouse::XButton2)},
            // A pad's buttons by place, named as on an Xbox pad.
            {"Pad A", Binding::OfPad(PadButton::South)},   {"Pad B", Binding::OfPad(PadButton::East)},
            {"Pad X", Binding::OfPad(PadButton::West)},    {"Pad Y", Binding::OfPad(PadButton::North)},
            {"Pad LB", Binding::OfPad(PadButton::LeftShoulder)},
            {"Pad RB", Binding::OfPad(PadButton::RightShoulder)},
            {"Pad LT", Binding::OfPad(PadButton::LeftTrigger)},
            {"Pad RT", Binding::OfPad(PadButton::RightTrigger)},
            {"Pad Back", Binding::OfPad(PadButton::Back)}, {"Pad Start", Binding::OfPad(PadButton::Start)},
            {"Pad LS", Binding::OfPad(PadButton::LeftStick)}, {"Pad RS", Binding::OfPad(PadButton::RightStick)},
            {"Pad Up", Binding::OfPad(PadButton::DpadUp)}, {"Pad Down", Binding::OfPad(PadButton::DpadDown)},
            {"Pad Left", Binding::OfPad(PadButton::DpadLeft)}, {"Pad Right", Binding::OfPad(PadButton::DpadRight)},
        };
        static constexpr std::array<std::string_view, 15> kFunctionKeys{
            "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12", "F13", "F14", "F15"};
        for (std::size_t i = 0; i < kFunctionKeys.size(); ++i)
            list.push_back({kFunctionKeys[i], Binding::OfKey(static_cast<K::Key>(K::F1 + static_cast<int>(i)))});
        static constexpr std::array<std::string_view, 10> kNumpad{"Numpad0", "Numpad1", "Numpad2", "Numpad3",
                                                                  "Numpad4", "Numpad5", "Numpad6", "Numpad7",
                                                                  "Numpad8", "Numpad9"};
        static constexpr std::array<std::string_view, 10> kDigits{"Num0", "Num1", "Num2", "Num3", "Num4",
                                                                  "Num5", "Num6", "Num7", "Num8", "Num9"};
        for (std::size_t i = 0; i < kNumpad.size(); ++i) {
            list.push_back({kNumpad[i], Binding::OfKey(static_cast<K::Key>(K::Numpad0 + static_cast<int>(i)))});
            list.push_back({kDigits[i], Binding::Typing(static_cast<char32_t>(U'0' + i))});
        }
        return list;
    }();
    return names;
}

char AsciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameName(std::string_view a, std::string_view b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

std::string_view Trim(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// The words of a name with one space between them: "Pad   A" is "Pad A".
std::string Words(std::string_view text)
{
    std::string words;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t start = text.find_first_not_of(kBlanks, at);
        if (start == std::string_view::npos)
            break;
        const std::size_t end = std::min(text.find_first_of(kBlanks, start), text.size());
        if (!words.empty())
            words += ' ';
        words.append(text.substr(start, end - start));
        at = end;
    }
    return words;
}

// The code points of UTF-8 text; none when it is not UTF-8 (a stray byte, a
// sequence cut short or too long, a surrogate, beyond U+10FFFF).
std::optional<std::u32string> DecodeUtf8(std::string_view text)
{
    std::u32string decoded;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        char32_t c = 0;
        if (lead < 0x80) {
            length = 1;
            c = lead;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            c = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            c = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            c = lead & 0x07;
        } else {
            return std::nullopt;
        }
        if (i + length > text.size())
            return std::nullopt;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return std::nullopt;
            c = (c << 6) | (next & 0x3F);
        }
        static constexpr std::array<char32_t, 5> kSmallest{0, 0, 0x80, 0x800, 0x10000};
        if (c < kSmallest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            return std::nullopt;
        decoded += c;
        i += length;
    }
    return decoded;
}

// A piece of the player's text as a warning shows it: quoted, cut short,
// control characters (which would move the console's cursor) as "?".
std::string Quote(std::string_view text)
{
    constexpr std::size_t kShown = 40;
    // Never half a character: a cut inside one moves back to its start.
    std::size_t cut = std::min(text.size(), kShown);
    while (cut > 0 && cut < text.size() && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    std::string shown(text.substr(0, cut));
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = '?';
    return "\"" + shown + (cut < text.size() ? "...\"" : "\"");
}

bool IsSingleCharacter(const std::u32string& name)
{
    return name.size() == 1 && name[0] > 0x20 && !(name[0] >= 0x7F && name[0] <= 0xA0);
}

std::optional<Action> ActionNamed(std::string_view name)
{
    for (std::size_t i = 0; i < kActionCount; ++i)
        if (SameName(name, Controls::Name(static_cast<Action>(i))))
            return static_cast<Action>(i);
    return std::nullopt;
}

// One action's line as it was read.
struct GivenLine {
    int line;
    Action action;
    std::vector<std::pair<Binding, std::string>> bindings;
};

// Reads one line; what is wrong with it, or nothing when it is in force.
std::optional<std::string> ReadLine(std::string_view text, int line, const std::vector<GivenLine>& given,
                                    std::optional<GivenLine>& read)
{
    if (text.size() > ControlsFile::kMaxLineBytes)
        return "the line is longer than " + std::to_string(ControlsFile::kMaxLineBytes) + " bytes";
    if (!DecodeUtf8(text))
        return "the line is not UTF-8 text";
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos)
        return Quote(text) + " is not of the form \"action = key, key ...\"";

    const std::string_view actionName = Trim(text.substr(0, equals));
    const std::optional<Action> action = ActionNamed(actionName);
    if (!action)
        return Quote(actionName) + " is not an action (up, down, left, right, fire, boost, pause, capture)";
    for (const GivenLine& earlier : given)
        if (earlier.action == *action)
            return std::string(Controls::Name(*action)) + " is already given on line " + std::to_string(earlier.line);

    GivenLine result{line, *action, {}};
    std::string_view rest = text.substr(equals + 1);
    for (;;) {
        const std::size_t comma = rest.find(',');
        const std::string name = Words(rest.substr(0, comma));
        if (!name.empty()) {
            std::optional<Binding> binding = ControlsFile::BindingNamed(name);
            if (!binding)
                return Quote(name) + " is not a key, mouse button or pad button the game knows";
            if (*binding == Binding::OfKey(K::F11))
                return std::string("F11 switches between fullscreen and a window and cannot be given to ") +
                       Controls::Name(*action);
            for (const GivenLine& earlier : given)
                for (const auto& [taken, takenName] : earlier.bindings)
                    if (taken == *binding)
                        return Quote(name) + " is already given to " + Controls::Name(earlier.action) + " on line " +
                               std::to_string(earlier.line);
            const bool repeated = std::any_of(result.bindings.begin(), result.bindings.end(),
                                              [&](const auto& entry) { return entry.first == *binding; });
            if (!repeated)
                result.bindings.emplace_back(*binding, name);
        }
        if (comma == std::string_view::npos)
            break;
        rest.remove_prefix(comma + 1);
    }
    if (result.bindings.empty())
        return std::string("the line gives ") + Controls::Name(*action) + " no key";
    read = std::move(result);
    return std::nullopt;
}

} // namespace

std::optional<Binding> ControlsFile::BindingNamed(std::string_view name)
{
    if (const std::optional<std::u32string> decoded = DecodeUtf8(name); decoded && IsSingleCharacter(*decoded))
        return Binding::Typing((*decoded)[0]);
    for (const Name& entry : Names())
        if (SameName(name, entry.name))
            return entry.binding;
    return std::nullopt;
}

ControlsFile::Reading ControlsFile::Parse(std::string_view text)
{
    Reading reading;
    if (text.compare(0, kByteOrderMark.size(), kByteOrderMark) == 0)
        text.remove_prefix(kByteOrderMark.size());
    // A zero byte is in no text a player writes: this is some other file.
    if (const std::size_t zero = text.find('\0'); zero != std::string_view::npos) {
        const auto line = 1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(zero), '\n');
        reading.warnings.push_back("line " + std::to_string(line) +
                                   ": a zero byte: this is not a text file; the default controls are in force");
        return reading;
    }

    std::vector<GivenLine> given;
    std::size_t unread = 0;
    int line = 0;
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string_view content = text.substr(start, end - start);
        start = end + 1;
        ++line;
        if (!content.empty() && content.back() == '\r')
            content.remove_suffix(1);
        content = Trim(content);
        if (content.empty() || content.front() == '#')
            continue;

        std::optional<GivenLine> read;
        if (const std::optional<std::string> fault = ReadLine(content, line, given, read)) {
            if (reading.warnings.size() < kMaxWarnings)
                reading.warnings.push_back("line " + std::to_string(line) + ": " + *fault + "; the line is ignored");
            else
                ++unread;
            continue;
        }
        std::vector<Binding> bindings;
        for (const auto& entry : read->bindings)
            bindings.push_back(entry.first);
        reading.controls.Give(read->action, bindings);
        given.push_back(std::move(*read));
    }
    if (unread > 0)
        reading.warnings.push_back(std::to_string(unread) + " more lines that cannot be read are ignored");
    return reading;
}

ControlsFile::Reading ControlsFile::Read(const std::string& path)
{
    Reading reading;
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (!std::filesystem::exists(status))
        return reading;
    if (!std::filesystem::is_regular_file(status)) {
        reading.warnings.push_back("it is not a regular file (a folder, a pipe or a device); the default controls "
                                   "are in force");
        return reading;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file.is_open()) {
        reading.warnings.push_back("it cannot be opened (no permission to read it?); the default controls are in force");
        return reading;
    }
    std::string text(kMaxFileBytes + 1, '\0');
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(file.gcount()));
    if (text.size() > kMaxFileBytes) {
        reading.warnings.push_back("it is larger than " + std::to_string(kMaxFileBytes / 1024) +
                                   " KiB, far too large for a controls file; the default controls are in force");
        return reading;
    }
    return Parse(text);
}

Controls ControlsFile::Load(const std::string& path)
{
    Reading reading = Read(path);
    if (auto logger = spdlog::get("VexaLogger"))
        for (const std::string& warning : reading.warnings)
            logger->warn("{}{}{}", path, warning.rfind("line ", 0) == 0 ? ", " : ": ", warning);
    return std::move(reading.controls);
}

} // namespace Vexa
