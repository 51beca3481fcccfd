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

const Vexa::Controls kDefaults;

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
        {"not UTF-8", "fire = \xE9", Action::Fire, {}, "line 1: the line is not UTF-8 text"},
        {"a binary file", std::string("fire = Space\n\x7f" "ELF\x02\x01\x00\x00", 20), Action::Fire, {},
         "line 2: a zero byte: this is not a text file; the default controls are in force"},
    };
    for (const Case& c : cases) {
        const ControlsFile::Reading reading = ControlsFile::Parse(c.text);
        const std::vector<Binding>& expected = c.bindings.empty() ? kDefaults.BindingsOf(c.action) : c.bindings;
        EXPECT_EQ(reading.controls.BindingsOf(c.action), expected) << c.what;
        if (c.warning.empty()) {
            EXPECT_TRUE(reading.warnings.empty()) << c.what << ": " << reading.warnings.front();
        } else {
            ASSERT_EQ(reading.warnings.size(), 1u) << c.what;
            EXPECT_EQ(reading.warnings[0].rfind(c.warning, 0), 0u) << c.what << ": " << reading.warnings[0];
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
    std::string text;
    for (int i = 0; i < 50; ++i)
        text += "nonsense\n";
    const ControlsFile::Reading reading = ControlsFile::Parse(text);
    ASSERT_EQ(reading.warnings.size(), ControlsFile::kMaxWarnings + 1);
    EXPECT_EQ(reading.warnings.back(), "40 more lines that cannot be read are ignored");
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
