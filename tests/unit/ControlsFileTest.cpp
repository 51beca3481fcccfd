#include "CapturedLog.hpp"
#include "TempDir.hpp"

#include "input/ControlsFile.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using Vexa::Action;
using Vexa::Binding;
using Vexa::ControlsFile;
using Vexa::PadButton;
using namespace std::string_literals;

const Vexa::Controls kDefaults;

// "fire = Space, RControl" spaced out to exactly `bytes` bytes.
std::string FireLineOf(std::size_t bytes)
{
    const std::string start = "fire = Space";
    const std::string end = ", RControl";
    return start + std::string(bytes - start.size() - end.size(), ' ') + end;
}

// What each kind of line gives: the bindings of the actions it names, and a
// warning naming the line and what is wrong with it when it cannot be read.
TEST(ControlsFile, EachLineGivesItsBindingsOrOneWarning)
{
    const std::vector<Binding> fireSpaceRControl{Binding::OfKey(sf::Keyboard::Space),
                                                 Binding::OfKey(sf::Keyboard::RControl)};
    struct Case {
        const char* what;
        std::string text;
        Action action;
        std::vector<Binding> bindings; // empty: the action keeps its defaults
        std::string warning;           // empty: none
    };
    const Case cases[] = {
        {"good", "fire = Space, RControl, Mouse Left, Pad A, Pad RT\n", Action::Fire,
         {Binding::OfKey(sf::Keyboard::Space), Binding::OfKey(sf::Keyboard::RControl),
          Binding::OfMouse(sf::Mouse::Left), Binding::OfPad(PadButton::South), Binding::OfPad(PadButton::RightTrigger)},
         ""},
        {"a letter as it is printed", "up = Ц, Up", Action::Up,
         {Binding::Typing(U'ц'), Binding::OfKey(sf::Keyboard::Up)}, ""},
        {"names in any case, stray spaces", "\t FIRE\t=   space ,rcontrol   \r\n", Action::Fire, fireSpaceRControl, ""},
        {"words of a name spaced out", "pause = pad    start", Action::Pause, {Binding::OfPad(PadButton::Start)}, ""},
        {"the file's own signs by name", "left = Comma, Equal", Action::Left,
         {Binding::Typing(U','), Binding::Typing(U'=')}, ""},
        {"a key twice on one line", "fire = Space, space", Action::Fire, {Binding::OfKey(sf::Keyboard::Space)}, ""},
        {"an empty name between commas", "fire = Space,, RControl,", Action::Fire, fireSpaceRControl, ""},
        {"comments and empty lines", "# fire = Escape\n\n   \n  # up = W\n", Action::Fire, {}, ""},
        {"empty file", "", Action::Fire, {}, ""},
        {"a byte-order mark", "\xEF\xBB\xBF" "fire = Space, RControl", Action::Fire, fireSpaceRControl, ""},
        {"unknown action", "jump = Space", Action::Fire, {}, "line 1: \"jump\" is not an action"},
        {"unknown key", "\nfire = Spacebar", Action::Fire, {}, "line 2: \"Spacebar\" is not a key"},
        {"a key given to two actions", "fire = Space\nboost = LShift, space", Action::Boost, {},
         "line 2: \"space\" is already given to fire on line 1"},
        {"the same character in either case", "up = z\ndown = Z", Action::Down, {},
         "line 2: \"Z\" is already given to up on line 1"},
        {"an action twice", "fire = Space\nfire = RControl", Action::Fire, {Binding::OfKey(sf::Keyboard::Space)},
         "line 2: fire is already given on line 1"},
        {"no keys", "fire =  ", Action::Fire, {}, "line 1: the line gives fire no key"},
        {"no equals sign", "fire Space", Action::Fire, {}, "line 1: \"fire Space\" is not of the form"},
        {"F11", "pause = F11", Action::Pause, {}, "line 1: F11 switches between fullscreen and a window"},
        {"a huge line", "fire = Space" + std::string(600, ' ') + ", RControl", Action::Fire, {},
         "line 1: the line is longer than 500 bytes"},
        {"a line of 499 bytes", FireLineOf(499), Action::Fire, fireSpaceRControl, ""},
        {"a line of exactly 500 bytes", FireLineOf(500), Action::Fire, fireSpaceRControl, ""},
        {"a line of 501 bytes", FireLineOf(501), Action::Fire, {}, "line 1: the line is longer than 500 bytes"},
        {"a line of 500 bytes between blanks, which do not count", "\t  " + FireLineOf(500) + "   \r\n", Action::Fire,
         fireSpaceRControl, ""},
        {"not UTF-8", "fire = \xE9", Action::Fire, {}, "line 1: the line is not UTF-8 text"},
        {"an encoded surrogate", "fire = \xED\xA0\x80", Action::Fire, {}, "line 1: the line is not UTF-8 text"},
        {"an encoded surrogate pair", "fire = Space, \xED\xA0\xBD\xED\xB8\x80", Action::Fire, {},
         "line 1: the line is not UTF-8 text"},
        {"a binary file", std::string("fire = Space\n\x7f" "ELF\x02\x01\x00\x00", 20), Action::Fire, {},
         "line 2: a zero byte: this is not a text file; the default controls are in force"},
        {"a zero byte first", "\0fire = Space\njump = W\n"s, Action::Fire, {},
         "line 1: a zero byte: this is not a text file; the default controls are in force"},
        {"a zero byte right after a byte-order mark", "\xEF\xBB\xBF\0fire = Space\n"s, Action::Fire, {},
         "line 1: a zero byte: this is not a text file; the default controls are in force"},
        {"a zero byte inside a line", "fire = Space\0, RControl\n"s, Action::Fire, {},
         "line 1: a zero byte: this is not a text file; the default controls are in force"},
    };
    for (const Case& c : cases) {
        const ControlsFile::Reading reading = ControlsFile::Parse(c.text);
        const std::vector<Binding>& expected = c.bindings.empty() ? kDefaults.BindingsOf(c.action) : c.bindings;
        EXPECT_EQ(reading.controls.BindingsOf(c.action), expected) << c.what;
        if (c.warning.empty()) {
            EXPECT_TRUE(reading.warnings.empty()) << c.what << ": " << reading.warnings.front();
        } else {
            // Every case is looked at, whichever went wrong before it.
            EXPECT_EQ(reading.warnings.size(), 1u) << c.what;
            if (!reading.warnings.empty()) {
                EXPECT_EQ(reading.warnings[0].rfind(c.warning, 0), 0u) << c.what << ": " << reading.warnings[0];
            }
        }
    }
}

TEST(ControlsFile, ABrokenLineLeavesTheOthersInForce)
{
    const ControlsFile::Reading reading =
        ControlsFile::Parse("fire = Space, Pad A\nup = I, Spacebar\ndown = K\npause = Escape\n");
    ASSERT_EQ(reading.warnings.size(), 1u);
    EXPECT_EQ(reading.warnings[0].rfind("line 2:", 0), 0u) << reading.warnings[0];
    EXPECT_EQ(reading.controls.BindingsOf(Action::Up), kDefaults.BindingsOf(Action::Up));
    EXPECT_EQ(reading.controls.BindingsOf(Action::Down), std::vector<Binding>{Binding::Typing(U'k')});
    EXPECT_EQ(reading.controls.BindingsOf(Action::Pause), std::vector<Binding>{Binding::OfKey(sf::Keyboard::Escape)});
}

TEST(ControlsFile, AFileOfNothingButBrokenLinesSaysSoInAFewLines)
{
    struct Case {
        std::size_t brokenLines;
        std::string summary; // empty: none
    };
    const Case cases[] = {
        {10, ""},
        {11, "1 more lines that cannot be read are ignored"},
        {12, "2 more lines that cannot be read are ignored"},
        {50, "40 more lines that cannot be read are ignored"},
    };
    for (const Case& c : cases) {
        std::string text;
        for (std::size_t i = 0; i < c.brokenLines; ++i)
            text += "nonsense\n";
        const ControlsFile::Reading reading = ControlsFile::Parse(text);
        // One warning a line up to the limit, the last of them line 10's.
        ASSERT_EQ(reading.warnings.size(), ControlsFile::kMaxWarnings + (c.summary.empty() ? 0 : 1)) << c.brokenLines;
        EXPECT_EQ(reading.warnings[ControlsFile::kMaxWarnings - 1].rfind("line 10: ", 0), 0u) << c.brokenLines;
        if (!c.summary.empty()) {
            EXPECT_EQ(reading.warnings.back(), c.summary) << c.brokenLines;
        }
    }
}

TEST(ControlsFile, ReadsTheFileAndNamesItInEachWarning)
{
    TempDir dir;
    CapturedLog log;
    struct Case {
        const char* what;
        std::string name;
        std::string warning; // empty: none
    };
    dir.Write("good.txt", "fire = RControl\n");
    dir.Write("broken.txt", "fire = RControl\njump = Space\n");
    dir.Write("large.txt", std::string(ControlsFile::kMaxFileBytes + 1, '#'));
    std::filesystem::create_directories(dir.Path("folder.txt"));
    const Case cases[] = {
        {"no file", "missing.txt", ""},
        {"a good file", "good.txt", ""},
        {"a broken line", "broken.txt", "warning " + dir.Path("broken.txt") + ", line 2: \"jump\" is not an action"},
        {"a folder", "folder.txt", "warning " + dir.Path("folder.txt") + ": it is not a regular file"},
        {"too large", "large.txt", "warning " + dir.Path("large.txt") + ": it is larger than 64 KiB"},
    };
    for (const Case& c : cases) {
        const Vexa::Controls controls = ControlsFile::Load(dir.Path(c.name));
        const std::string text = log.Take();
        if (c.warning.empty())
            EXPECT_EQ(text, "") << c.what;
        else
            EXPECT_EQ(text.rfind(c.warning, 0), 0u) << c.what << ": " << text;
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), c.warning.empty() ? 0 : 1) << c.what;
        const bool fromFile = c.name == "good.txt" || c.name == "broken.txt";
        EXPECT_EQ(controls.IsGiven(Action::Fire), fromFile) << c.what;
    }
}

// The file the game ships: comments alone, so the defaults, by place, are in
// force until the player writes a line of their own. (The build's pristine
// copy: the one in Resources/ is the player's.)
TEST(ControlsFile, TheShippedFileIsTheDefaults)
{
    const std::string shipped = "pristine/Resources/Data/controls.txt";
    ASSERT_TRUE(std::filesystem::is_regular_file(shipped)) << "the build makes it from Resources/Data";
    const ControlsFile::Reading reading = ControlsFile::Read(shipped);
    EXPECT_TRUE(reading.warnings.empty()) << reading.warnings.front();
    for (std::size_t i = 0; i < Vexa::kActionCount; ++i)
        EXPECT_FALSE(reading.controls.IsGiven(static_cast<Action>(i))) << i;
}

} // namespace
