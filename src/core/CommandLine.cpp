#include "core/CommandLine.hpp"

#include "core/CommandLineError.hpp"

#include <algorithm>
#include <cstddef>
#include <string>

#ifndef ZARKOVIA_VERSION
#define ZARKOVIA_VERSION "unknown"
#endif

namespace Vexa {

namespace {

constexpr const char* kWindowOption = "--window";
// Far beyond any screen, and well inside 32 bits.
constexpr unsigned long kMaxSide = 100000;
constexpr std::size_t kMaxSideDigits = 6;

// "1280x720" (or "1280X720") into its two numbers; false for anything else.
bool ReadSize(const std::string& text, sf::Vector2u& size)
{
    const std::size_t cross = text.find_first_of("xX");
    if (cross == std::string::npos || cross == 0 || cross + 1 == text.size())
        return false;
    const auto readSide = [](const std::string& digits, unsigned& side) {
        if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos)
            return false;
        // Leading zeros are only zeros, however many, as in every decimal
        // reading; the length of what follows them keeps the conversion from
        // ever overflowing.
        const std::size_t first = std::min(digits.find_first_not_of('0'), digits.size() - 1);
        const std::string significant = digits.substr(first);
        if (significant.size() > kMaxSideDigits)
            return false;
        const unsigned long value = std::stoul(significant);
        if (value > kMaxSide)
            return false;
        side = static_cast<unsigned>(value);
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

} // namespace

LaunchOptions CommandLine::Parse(const std::vector<std::string>& arguments)
{
    LaunchOptions options;
    bool help = false;
    bool version = false;
    bool optionsEnded = false;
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
        } else if (argument == kWindowOption) {
            if (i + 1 == arguments.size())
                throw CommandLineError("--window needs a size such as 1280x720");
            options.windowSize = WindowSize(arguments[++i]);
        } else if (argument.rfind(std::string(kWindowOption) + "=", 0) == 0) {
            options.windowSize = WindowSize(argument.substr(std::string(kWindowOption).size() + 1));
        } else {
            throw CommandLineError("unknown option \"" + argument + "\"");
        }
    }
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
    return "Usage: zarkovia [--window WIDTHxHEIGHT] [--fullscreen]\n"
           "       zarkovia --help | --version\n"
           "\n"
           "Options:\n"
           "  --window WIDTHxHEIGHT  play in a window of that size, from 320x180 up to the\n"
           "                         desktop's size (without it: as large as the desktop)\n"
           "  --fullscreen           start fullscreen at the desktop's resolution\n"
           "  --help                 show this help and quit\n"
           "  --version              show the version and quit\n"
           "\n"
           "Keys:\n"
           "  A D W S, arrow keys     fly (A D W S by place: the keys where a US keyboard has\n"
           "                          them, whatever your layout types: Q D Z S on a French one)\n"
           "  Shift (held)            boost: double speed, costs boost energy\n"
           "  Space, left button      fire\n"
           "  P                       pause (the pause screen's buttons resume or go home)\n"
           "  C                       save a screen capture in Resources/Capture/\n"
           "                          (P and C: where a layout has no Latin letters, the keys\n"
           "                          at their places on a US keyboard)\n"
           "  F11, Alt+Enter          switch between fullscreen and the window\n"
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
           "The game reads its files from Resources/ in the folder it is started in.\n";
}

std::string CommandLine::Version()
{
    return std::string("zarkovia ") + ZARKOVIA_VERSION + "\n";
}

} // namespace Vexa
