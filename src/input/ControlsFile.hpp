#pragma once

#include "input/Controls.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Vexa {

// The player's controls file, which the game only reads: plain UTF-8 text,
// one action a line, then "=" and its keys, mouse buttons and pad buttons
// separated by commas:
//
//     fire = Space, RControl, Mouse Left, Pad A, Pad RT
//     up = Ц, Up
//
// A key of the typing block is written as the character it types (a letter
// in either case); the other keys by their names (Space, Enter, LShift, Up,
// F1, Numpad0 ...); the mouse as "Mouse Left"; a pad's buttons by place, as
// on an Xbox pad ("Pad A" is the bottom face button). Lines starting with #
// are comments. An action without a line keeps its defaults. A line that
// cannot be read is left out with a warning naming the file, the line and
// what is wrong, and everything else is in force.
class ControlsFile {
public:
    static constexpr const char* kFile = "Resources/Data/controls.txt";
    // Far more than a file of eight lines and its comments needs: anything
    // larger is not a controls file.
    static constexpr std::size_t kMaxFileBytes = 64 * 1024;
    static constexpr std::size_t kMaxLineBytes = 500;
    // Warnings beyond this many are summed up in one more line.
    static constexpr std::size_t kMaxWarnings = 10;

    struct Reading {
        Controls controls;
        // Each one line, without the file's name ("line 3: ...").
        std::vector<std::string> warnings;
    };

    // What the game makes of a controls file's text.
    static Reading Parse(std::string_view text);
    // What the game makes of the file at `path`: the defaults, silently, when
    // there is none; with a warning when it cannot be read (a folder under
    // the name, no permission, too large).
    static Reading Read(const std::string& path);
    // Read, with each warning written through "VexaLogger" as
    // "<path>, line N: ...".
    static Controls Load(const std::string& path = kFile);

    // The binding a name stands for ("Space", "Pad A", "z", "Ц"), matched
    // without regard to case; none for a name the game does not know.
    static std::optional<Binding> BindingNamed(std::string_view name);
};

} // namespace Vexa
