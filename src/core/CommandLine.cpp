#include "core/CommandLine.hpp"

#include "core/CommandLineError.hpp"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>

#ifndef ZARKOVIA_VERSION
#define ZARKOVIA_VERSION "unknown"
#endif

namespace Vexa {

namespace {

constexpr const char* kWindowOption = "--window";
constexpr const char* kFrameCapOption = "--max-fps";
// Far beyond any screen or frame rate, and well inside 32 bits.
constexpr unsigned long kLargestNumber = 100000;
constexpr std::size_t kLargestNumberDigits = 6;

// A whole decimal number, digits only; nothing for anything else. A number
// beyond kLargestNumber comes out as kLargestNumber + 1, too large for any
// use here.
std::optional<unsigned long> ReadWholeNumber(const std::string& digits)
{
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    // Leading zeros are only zeros, however many, as in every decimal
    // reading; the length of what follows them keeps the conversion from
    // ever overflowing.
    const std::size_t first = std::min(digits.find_first_not_of('0'), digits.size() - 1);
    const std::string significant = digits.substr(first);
    if (significant.size() > kLargestNumberDigits)
        return kLargestNumber + 1;
    return std::min(std::stoul(significant), kLargestNumber + 1);
}

// "1280x720" (or "1280X720") into its two numbers; false for anything else.
bool ReadSize(const std::string& text, sf::Vector2u& size)
{
    const std::size_t cross = text.find_first_of("xX");
    if (cross == std::string::npos || cross == 0 || cross + 1 == text.size())
        return false;
    const auto readSide = [](const std::string& digits, unsigned& side) {
        const std::optional<unsigned long> value = ReadWholeNumber(digits);
        if (!value || *value > kLargestNumber)
            return false;
        side = static_cast<unsigned>(*value);
        return true;
    };
    return readSide(text.substr(0, cross), size.x) && readSide(text.substr(cross + 1), size.y);
}

sf::Vector2u WindowSize(const std::string& text)
{
    sf::Vector2u size;
    if (!ReadSize(text, size))
        throw CommandLineError("--window \"" + text + "\" is not a size such as 1280x720");
    if (size.x < CommandLine::kMinWidth || size.y < CommandLine::kMinHeight)
        throw CommandLineError("--window " + text + " is smaller than the smallest window, " +
                               std::to_string(CommandLine::kMinWidth) + "x" + std::to_string(CommandLine::kMinHeight));
    return size;
}

std::string FrameCapRange()
{
    return std::to_string(CommandLine::kLeastFrameCap) + " to " + std::to_string(CommandLine::kMostFrameCap);
}

unsigned FrameCap(const std::string& text)
{
    const std::string range = FrameCapRange();
    const std::optional<unsigned long> cap = ReadWholeNumber(text);
    if (!cap)
        throw CommandLineError("--max-fps \"" + text + "\" is not a number of frames a second, " + range);
    if (*cap < CommandLine::kLeastFrameCap || *cap > CommandLine::kMostFrameCap)
        throw CommandLineError("--max-fps " + text + " is outside " + range + " frames a second");
    return static_cast<unsigned>(*cap);
}

// Whether arguments[i] is the option `name`, given its value as the next
// argument or after an equals sign ("--window=1280x720"); puts the value in
// `value` and moves i past it. `needs` says what is missing when no value follows.
bool TakeOptionWithValue(const std::vector<std::string>& arguments, std::size_t& i, const std::string& name,
                         const std::string& needs, std::string& value)
{
    const std::string& argument = arguments[i];
    if (argument == name) {
        if (i + 1 == arguments.size())
            throw CommandLineError(name + " needs " + needs);
        value = arguments[++i];
        return true;
    }
    if (argument.rfind(name + "=", 0) == 0) {
        value = argument.substr(name.size() + 1);
        return true;
    }
    return false;
}

} // namespace

LaunchOptions CommandLine::Parse(const std::vector<std::string>& arguments)
{
    LaunchOptions options;
    bool help = false;
    bool version = false;
    bool optionsEnded = false;
    std::string value;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // After "--" nothing is an option, and the game takes no other argument.
        if (optionsEnded || argument.empty() || argument[0] != '-') {
            throw CommandLineError("unexpected argument \"" + argument + "\"");
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--help" || argument == "-h") {
            help = true;
        } else if (argument == "--version") {
            version = true;
        } else if (argument == "--fullscreen") {
            options.fullscreen = true;
        } else if (argument == "--vsync") {
            options.verticalSync = true;
        } else if (TakeOptionWithValue(arguments, i, kWindowOption, "a size such as 1280x720", value)) {
            options.windowSize = WindowSize(value);
        } else if (TakeOptionWithValue(arguments, i, kFrameCapOption, "a number of frames a second, " + FrameCapRange(),
                                       value)) {
            options.maxFramesPerSecond = FrameCap(value);
        } else {
            throw CommandLineError("unknown option \"" + argument + "\"");
        }
    }
    // Vertical sync sets the pace itself; a cap beside it would fight it.
    if (options.verticalSync && options.maxFramesPerSecond > 0)
        throw CommandLineError("--vsync and --max-fps cannot be used together: choose one");
    if (help)
        options.action = LaunchOptions::Action::ShowHelp;
    else if (version)
        options.action = LaunchOptions::Action::ShowVersion;
    return options;
}

void CommandLine::CheckWindowFits(const LaunchOptions& options, sf::Vector2u desktop)
{
    const sf::Vector2u size = options.windowSize;
    if (size.x == 0 || size.y == 0)
        return;
    if (size.x > desktop.x || size.y > desktop.y)
        throw CommandLineError("--window " + std::to_string(size.x) + "x" + std::to_string(size.y) +
                               " is larger than the desktop, " + std::to_string(desktop.x) + "x" +
                               std::to_string(desktop.y));
}

std::string CommandLine::Usage()
{
    return "Usage: zarkovia [--window WIDTHxHEIGHT] [--fullscreen] [--max-fps N | --vsync]\n"
           "       zarkovia --help | --version\n"
           "\n"
           "Options:\n"
           "  --window WIDTHxHEIGHT  play in a window of that size, from 320x180 up to the\n"
           "                         desktop's size (without it: as large as the desktop)\n"
           "  --fullscreen           start fullscreen at the desktop's resolution\n"
           "  --max-fps N            draw at most N frames a second, 30 to 1000 (without it\n"
           "                         or --vsync: as many as the machine can)\n"
           "  --vsync                draw in step with the screen's refresh, paced by the\n"
           "                         game's own clock where the driver does not wait\n"
           "  --help                 show this help and quit\n"
           "  --version              show the version and quit\n"
           "\n"
           "Keys:\n"
           "  A D W S, arrow keys     fly (A D W S by place: the keys where a US keyboard has\n"
           "                          them, whatever your layout types: Q D Z S on a French one)\n"
           "  Shift (held)            boost: double speed, costs boost energy\n"
           "  Space, left button      fire\n"
           "  P                       pause (the pause screen's buttons resume or go home)\n"
           "  C                       save a screen capture in Resources/Capture/; held\n"
           "                          down, one at every repeat of the key\n"
           "                          (P and C: where a layout has no Latin letters, the keys\n"
           "                          at their places on a US keyboard)\n"
           "  F11, Alt+Enter          switch between fullscreen and the window (once when\n"
           "                          held down; P held pauses once, the keys that fly,\n"
           "                          fire and boost act while held)\n"
           "  Escape                  leave the options screen; quit the new-game screen\n"
           "\n"
           "Your own controls: Resources/Data/controls.txt, one action a line, for example\n"
           "  fire = Space, RControl, Mouse Left, Pad A, Pad RT\n"
           "  up = I, Up\n"
           "Actions: up, down, left, right, fire, boost, pause, capture; a key is written as\n"
           "your keyboard prints it (a letter of any of its layouts, a digit, a sign) or by\n"
           "name (Space, LShift, Up, F1); an action without a line keeps its keys. The file\n"
           "that comes with the game lists every name.\n"
           "\n"
           "Pad (any pad, plugged in at any time; A is the bottom face button, B the right one):\n"
           "  left stick, D-pad       fly; on the screens, light the next item in reading order\n"
           "  A, right trigger        fire; on the screens, take the lit item\n"
           "  left shoulder or trigger (held)  boost\n"
           "  Start                   pause; on the menu, play; on the pause screen, resume\n"
           "  B                       back, as Escape; on the pause screen, resume\n"
           "  Back, View, Share       save a screen capture\n"
           "  Known layouts: Xbox 360, Xbox One/Series, DualShock 4, DualSense, Switch Pro,\n"
           "  8BitDo (X-input), Steam Deck; any other pad: the Xbox layout, triggers not read.\n"
           "  A pad pulled out in play pauses the game.\n"
           "\n"
           "Without the keyboard the game draws at most 30 frames a second, minimised or\n"
           "hidden 5.\n"
           "The game reads its files from Resources/ in the folder it is started in.\n";
}

std::string CommandLine::Version()
{
    return std::string("zarkovia ") + ZARKOVIA_VERSION + "\n";
}

} // namespace Vexa
