/*
 * Drives the main menu through events, update steps and drawing, and checks where its items sit,
 * how they light up, where they lead and what becomes of the music. Each test gets a real window,
 * a scripted input device and a temporary working folder, and calls the menu directly, without a
 * game loop. Pointer position and held buttons come from the device and not from the event, so a
 * test sets them before it sends one. Screen changes wait on the state stack until
 * ApplyPendingChanges, so that call comes before any look at the active state.
 */
#include "PackedBytes.hpp"
#include "ScriptedInput.hpp"
#include "TempDir.hpp"

#include "core/GameData.hpp"
#include "game/GameState.hpp"
#include "screens/MainMenuState.hpp"
#include "screens/NewGameState.hpp"
#include "screens/OptionState.hpp"

#include <SFML/Audio/Music.hpp>
#include <SFML/Audio/OutputSoundFile.hpp>
#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

using Vexa::GameData;
using Vexa::MainMenuState;

namespace {

const sf::Color kBackdrop(200, 150, 100);
const sf::Color kButton(40, 60, 220);
constexpr unsigned kButtonWidth = 160;
constexpr unsigned kButtonHeight = 90;

// The menu on a real 1920 x 1080 window, in a working folder that links the
// game's Resources but holds a flat backdrop, a plain button and a short
// tune of its own, so pixels and music can be checked exactly.
class MainMenuStateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The link must come first, because the three files below take the place of single entries
        // in it. current_path() is still the folder the tests were started from; it changes only
        // when cwd is set further down.
        dir.LinkResources(std::filesystem::current_path() / "Resources");

        sf::Image backdrop;
        backdrop.create(1000, 700, kBackdrop);
        Replace("Resources/res/Main Menu Background.png");
        ASSERT_TRUE(backdrop.saveToFile(dir.Path("Resources/res/Main Menu Background.png")));

        Replace("Resources/res/Play Button.dat");
        dir.Write("Resources/res/Play Button.dat", PackedImage(kButtonWidth, kButtonHeight, kButton));

        Replace("Resources/sound/marovine.ogg");
        WriteTune(dir.Path("Resources/sound/marovine.ogg"));

        cwd = std::make_unique<WorkingDirectory>(dir.path);
        data->window.create(sf::VideoMode(1920, 1080), "menu test", sf::Style::Titlebar | sf::Style::Close);
        auto device = std::make_unique<ScriptedInput>();
        // Ownership moves to data->input on the next line; the raw pointer stays behind so that
        // tests can go on scripting the device.
        input = device.get();
        data->input.SetDevice(std::move(device));
    }

    // States go before assets, because the menu's texts point to fonts that the assets own. The
    // window and the working folder are still there at this point, as members are destroyed only
    // after TearDown.
    void TearDown() override
    {
        data->stateStack.Clear();
        data->assets.CleanUp();
    }

    // Never write through a link into the build's Resources.
    void Replace(const std::string& name)
    {
        std::error_code ignored;
        // Removing a symbolic link deletes the link itself and leaves its target alone. With the
        // error code a failure does not throw.
        std::filesystem::remove(dir.path / name, ignored);
        std::filesystem::create_directories((dir.path / name).parent_path());
    }

    // Writes two seconds of a 440 Hz sine in mono: 22050 * 2 = 44100 samples, with a peak of 8000
    // out of 32767. SFML picks the encoder from the file extension. The length matters to the
    // tests that wait for the music to pass 150 ms and then compare offsets.
    static void WriteTune(const std::string& file)
    {
        constexpr unsigned kRate = 22050;
        std::vector<sf::Int16> samples(kRate * 2);
        for (std::size_t i = 0; i < samples.size(); ++i)
            samples[i] = static_cast<sf::Int16>(8000.0 * std::sin(2.0 * 3.14159265 * 440.0 * i / kRate));
        sf::OutputSoundFile out;
        ASSERT_TRUE(out.openFromFile(file, kRate, 1));
        out.write(samples.data(), samples.size());
    }

    // Puts a menu on the stack the way the splash does and returns it.
    MainMenuState& StartMenu()
    {
        data->stateStack.PushState(std::make_unique<MainMenuState>(data), true);
        // The push is only queued until this call; before it, ActiveState() would not give the new
        // menu.
        data->stateStack.ApplyPendingChanges();
        // The cast throws if some other state is active. The reference belongs to the stack and
        // dangles once the menu is removed, so read from it before applying a change that replaces
        // it.
        return dynamic_cast<MainMenuState&>(data->stateStack.ActiveState());
    }

    sf::Music& Music() { return data->assets.GetMusic("BackgroundMusic"); }

    sf::Image Screen()
    {
        sf::Texture shot;
        // The texture needs the window's size before update() can copy the window's pixels into
        // it.
        shot.create(data->window.getSize().x, data->window.getSize().y);
        shot.update(data->window);
        return shot.copyToImage();
    }

    template <typename Active>
    bool ActiveIs()
    {
        // Casting a pointer gives null for another type of state, so a mismatch is a plain false
        // here and not an exception as in StartMenu.
        return dynamic_cast<Active*>(&data->stateStack.ActiveState()) != nullptr;
    }

    static sf::Event Event(sf::Event::EventType type)
    {
        // An sf::Event holds a union, so only the member that belongs to the type is filled in.
        // The coordinates stay 0, 0 because the pointer is scripted through the device.
        sf::Event event;
        event.type = type;
        if (type == sf::Event::MouseButtonPressed || type == sf::Event::MouseButtonReleased)
            event.mouseButton = {sf::Mouse::Left, 0, 0};
        if (type == sf::Event::MouseMoved)
            event.mouseMove = {0, 0};
        return event;
    }

    // A point well inside an item's drawn glyphs or picture.
    static sf::Vector2i Centre(const sf::FloatRect& bounds)
    {
        return {static_cast<int>(bounds.left + bounds.width / 2.0f), static_cast<int>(bounds.top + bounds.height / 2.0f)};
    }

    // A point on the drawn item that also lies in its click rectangle, which
    // starts at the position, above a text's glyphs: for "QUIT" the middle
    // of the glyphs is already below it.
    template <typename Item>
    static sf::Vector2i ClickPoint(const Item& item)
    {
        // With a position of y 700 and glyphs from 712 to 748, the height is 36 and the click
        // rectangle ends at 736. The point lands at (712 + 736) / 2 = 724, inside both. For the
        // play button the two rectangles coincide, which makes it the centre.
        const sf::FloatRect lit = item.getGlobalBounds();
        const float clickBottom = item.getPosition().y + lit.height;
        return {static_cast<int>(lit.left + lit.width / 2.0f), static_cast<int>((lit.top + clickBottom) / 2.0f)};
    }

    // The button counts as held during the press event and as let go during the release. The menu
    // is still alive for the second event even if the first chose another screen, since that
    // change waits for ApplyPendingChanges.
    void ClickAt(MainMenuState& menu, sf::Vector2i point)
    {
        input->mouse = point;
        input->buttons = {sf::Mouse::Left};
        menu.HandleEvent(Event(sf::Event::MouseButtonPressed));
        input->buttons.clear();
        menu.HandleEvent(Event(sf::Event::MouseButtonReleased));
    }

    // Members are destroyed from the bottom up: data goes first, with its window and states, then
    // cwd, and the folder itself last.
    TempDir dir;
    std::unique_ptr<WorkingDirectory> cwd;
    std::shared_ptr<GameData> data = std::make_shared<GameData>();
    ScriptedInput* input = nullptr;
};

TEST_F(MainMenuStateTest, ItemsAreCentredOnTheirLayoutPoints)
{
    MainMenuState& menu = StartMenu();

    // Each item's bounds measured at (0, 0) are centred on its point: the
    // position is the point minus half the bounds' size.
    struct Case {
        const char* name;
        // sf::Transformable is the common base of the sprite and the texts, and gives position and
        // origin for both.
        sf::Transformable const* item;
        sf::FloatRect bounds;
        sf::Vector2f point;
    };
    // Takes the item by value, so moving it to (0, 0) leaves the menu's own item where it is.
    auto at00 = [](auto item) {
        item.setPosition(0.0f, 0.0f);
        return item.getGlobalBounds();
    };
    const Case cases[] = {
        {"play button", &menu.PlayButton(), at00(menu.PlayButton()), {890.0f, 540.0f}},
        {"New Game", &menu.NewGameText(), at00(menu.NewGameText()), {1060.0f, 480.0f}},
        {"Options", &menu.OptionsText(), at00(menu.OptionsText()), {1060.0f, 530.0f}},
        {"QUIT", &menu.QuitText(), at00(menu.QuitText()), {1010.0f, 730.0f}},
    };
    for (const Case& c : cases) {
        // For the play button this gives x = 890 - 160 / 2 = 810 and y = 540 - 90 / 2 = 495. Only
        // the size is halved: the gap a text has above its glyphs is not taken off, so its glyphs
        // sit a little below the point.
        EXPECT_FLOAT_EQ(c.item->getPosition().x, c.point.x - c.bounds.width / 2.0f) << c.name;
        EXPECT_FLOAT_EQ(c.item->getPosition().y, c.point.y - c.bounds.height / 2.0f) << c.name;
        EXPECT_EQ(c.item->getOrigin(), sf::Vector2f(0.0f, 0.0f)) << c.name;
    }
    // The button is shown at the picture's own size, without scaling; the edge cases of the hover
    // test rely on whole pixels.
    EXPECT_EQ(cases[0].bounds, sf::FloatRect(0.0f, 0.0f, kButtonWidth, kButtonHeight));

    struct TextCase {
        const sf::Text& text;
        const char* string;
        unsigned size;
        const char* font;
    };
    const TextCase texts[] = {
        {menu.NewGameText(), "New Game", 30, "Party Font"},
        {menu.OptionsText(), "Options", 50, "Alger Font"},
        {menu.QuitText(), "QUIT", 50, "Alger Font"},
    };
    for (const TextCase& t : texts) {
        EXPECT_EQ(t.text.getString().toAnsiString(), t.string);
        EXPECT_EQ(t.text.getCharacterSize(), t.size) << t.string;
        // Compares addresses: the text must use the very font object the assets hold.
        EXPECT_EQ(t.text.getFont(), &data->assets.GetFont(t.font)) << t.string;
    }
}

TEST_F(MainMenuStateTest, EachItemLightsUpInItsOwnColourUnderThePointer)
{
    MainMenuState& menu = StartMenu();
    const sf::FloatRect play = menu.PlayButton().getGlobalBounds();
    const sf::FloatRect newGame = menu.NewGameText().getGlobalBounds();
    const sf::FloatRect options = menu.OptionsText().getGlobalBounds();
    const sf::FloatRect quit = menu.QuitText().getGlobalBounds();
    const sf::Color W = sf::Color::White, G = sf::Color::Green, R = sf::Color::Red;

    // Hover uses the global bounds: left and top edges count, right and
    // bottom edges do not. Each row is one update step, so moving away
    // turns an item white again at the next step.
    struct Case {
        const char* where;
        sf::Vector2i pointer;
        sf::Color playTint, newGameFill, optionsFill, quitFill;
    };
    // The play button covers x from 810 to 970 and y from 495 to 585. Pixel (810, 495) therefore
    // lights it, while x = 970 and y = 585 are the first ones outside.
    const Case cases[] = {
        {"nowhere", {5, 5}, W, W, W, W},
        {"play button", Centre(play), G, W, W, W},
        {"play top-left corner", {static_cast<int>(play.left), static_cast<int>(play.top)}, G, W, W, W},
        {"play right edge", {static_cast<int>(play.left + play.width), static_cast<int>(play.top) + 5}, W, W, W, W},
        {"play bottom edge", {static_cast<int>(play.left) + 5, static_cast<int>(play.top + play.height)}, W, W, W, W},
        {"New Game", Centre(newGame), W, R, W, W},
        {"Options", Centre(options), W, W, G, W},
        {"QUIT", Centre(quit), W, W, W, G},
        {"away again", {1900, 1070}, W, W, W, W},
    };
    // One menu goes through all the rows, so the last row also proves that QUIT, lit just before,
    // turns white again.
    for (const Case& c : cases) {
        input->mouse = c.pointer;
        menu.Update(0.0f);
        EXPECT_EQ(menu.PlayButton().getColor(), c.playTint) << c.where;
        EXPECT_EQ(menu.NewGameText().getFillColor(), c.newGameFill) << c.where;
        EXPECT_EQ(menu.OptionsText().getFillColor(), c.optionsFill) << c.where;
        EXPECT_EQ(menu.QuitText().getFillColor(), c.quitFill) << c.where;
    }
}

TEST_F(MainMenuStateTest, APadLightsTheItemsInReadingOrderAsThePointerDoesAndATakesTheLitOne)
{
    using Vexa::PadButton;
    const sf::Color W = sf::Color::White, G = sf::Color::Green, R = sf::Color::Red;
    struct Case {
        const char* what;
        std::vector<PadButton> pushes;
        sf::Color playTint, newGameFill, optionsFill, quitFill;
        std::size_t stackSize;
        bool isOptions, isNewGame, isGame, open;
    };
    // The order is play button, New Game, Options, QUIT. With nothing lit, down takes the first
    // and up the last, and right moves on just as down does. Options goes on top of the menu,
    // giving a stack of 2; New Game and the game take its place, leaving 1.
    const Case cases[] = {
        {"down lights the play button", {PadButton::DpadDown}, G, W, W, W, 1, false, false, false, true},
        {"down, right: New Game", {PadButton::DpadDown, PadButton::DpadRight}, W, R, W, W, 1, false, false, false, true},
        {"up lights QUIT", {PadButton::DpadUp}, W, W, W, G, 1, false, false, false, true},
        {"down three times, A: Options", {PadButton::DpadDown, PadButton::DpadDown, PadButton::DpadDown, PadButton::South},
         W, W, G, W, 2, true, false, false, true},
        {"down twice, A: New Game", {PadButton::DpadDown, PadButton::DpadDown, PadButton::South}, W, R, W, W, 1, false,
         true, false, true},
        {"A with nothing lit does nothing", {PadButton::South}, W, W, W, W, 1, false, false, false, true},
        {"Start plays at once", {PadButton::Start}, W, W, W, W, 1, false, false, true, true},
        {"up, A: QUIT", {PadButton::DpadUp, PadButton::South}, W, W, W, G, 1, false, false, false, false},
    };
    for (const Case& c : cases) {
        data->stateStack.Clear();
        // Choosing QUIT closes the window, so each row opens a new one and does not depend on the
        // row before.
        data->window.create(sf::VideoMode(1920, 1080), "menu test", sf::Style::Titlebar | sf::Style::Close);
        MainMenuState& menu = StartMenu();
        // Away from every item, so that only the pad can light one.
        input->mouse = {5, 5};
        for (const PadButton push : c.pushes)
            menu.HandleEvent(PadPress(push));
        // Colours change in the update step, not in the event. They are read before
        // ApplyPendingChanges below, which may destroy this menu when a new screen replaces it.
        menu.Update(0.0f);
        EXPECT_EQ(menu.PlayButton().getColor(), c.playTint) << c.what;
        EXPECT_EQ(menu.NewGameText().getFillColor(), c.newGameFill) << c.what;
        EXPECT_EQ(menu.OptionsText().getFillColor(), c.optionsFill) << c.what;
        EXPECT_EQ(menu.QuitText().getFillColor(), c.quitFill) << c.what;
        data->stateStack.ApplyPendingChanges();
        EXPECT_EQ(data->stateStack.Size(), c.stackSize) << c.what;
        EXPECT_EQ(ActiveIs<Vexa::OptionState>(), c.isOptions) << c.what;
        EXPECT_EQ(ActiveIs<Vexa::NewGameState>(), c.isNewGame) << c.what;
        EXPECT_EQ(ActiveIs<Vexa::GameState>(), c.isGame) << c.what;
        EXPECT_EQ(data->window.isOpen(), c.open) << c.what;
    }
}

TEST_F(MainMenuStateTest, WhicheverOfThePointerAndThePadMovedLastDecidesWhatIsLit)
{
    MainMenuState& menu = StartMenu();
    // The pointer rests on Options for the whole test; only the events decide whether it or the
    // pad counts.
    input->mouse = Centre(menu.OptionsText().getGlobalBounds());
    menu.Update(0.0f);
    ASSERT_EQ(menu.OptionsText().getFillColor(), sf::Color::Green);

    // The pad goes on from the item under the pointer: Options, then QUIT.
    menu.HandleEvent(PadPress(Vexa::PadButton::DpadDown));
    // A step that looked at the pointer alone would light Options again here.
    menu.Update(0.0f);
    EXPECT_EQ(menu.OptionsText().getFillColor(), sf::Color::White);
    EXPECT_EQ(menu.QuitText().getFillColor(), sf::Color::Green);

    // The mouse moves: its item again.
    sf::Event moved{};
    // The scripted position does not change: the event itself is what hands control back to the
    // pointer.
    moved.type = sf::Event::MouseMoved;
    menu.HandleEvent(moved);
    menu.Update(0.0f);
    EXPECT_EQ(menu.OptionsText().getFillColor(), sf::Color::Green);
    EXPECT_EQ(menu.QuitText().getFillColor(), sf::Color::White);
}

TEST_F(MainMenuStateTest, TextClickRectangleStartsAtThePositionNotAtTheGlyphs)
{
    MainMenuState& menu = StartMenu();
    const sf::Text& options = menu.OptionsText();
    const sf::FloatRect lit = options.getGlobalBounds();
    const sf::Vector2f position = options.getPosition();
    // The glyphs start some pixels below the text's position; the two
    // rectangles differ by that offset.
    ASSERT_GE(lit.top - position.y, 3.0f) << "this font leaves no gap above its glyphs";

    const int x = static_cast<int>(lit.left + lit.width / 2.0f);
    const int clickTop = static_cast<int>(position.y);
    // Position and height are cut to whole pixels separately. A position of 700.5 and a height of
    // 36.8 give 700 + 36 = 736, where cutting the sum 737.3 would give 737.
    const int clickBottom = static_cast<int>(position.y) + static_cast<int>(lit.height); // exclusive
    struct Case {
        const char* where;
        int y;
        bool lit, clicks;
    };
    // Rows are tested on both sides of each edge. For the last glyph row, a bottom edge at 748.4
    // gives 749 - 1 = 748 and one at exactly 748 gives 747, both still inside the exclusive edge.
    const Case cases[] = {
        {"just above the glyphs", clickTop + 1, false, true},
        {"top of the click rectangle", clickTop, false, true},
        {"above the click rectangle", clickTop - 1, false, false},
        {"middle", static_cast<int>(lit.top + lit.height / 2.0f), true, true},
        {"last row of the click rectangle", clickBottom - 1, true, true},
        {"below the click rectangle, on the glyphs", clickBottom, true, false},
        {"last row of the glyphs", static_cast<int>(std::ceil(lit.top + lit.height)) - 1, true, false},
    };
    for (const Case& c : cases) {
        input->mouse = {x, c.y};
        // Lets go of the button held in the row before, so this step tests hovering alone.
        input->buttons.clear();
        menu.Update(0.0f);
        EXPECT_EQ(menu.OptionsText().getFillColor() == sf::Color::Green, c.lit) << c.where << " y=" << c.y;

        input->buttons = {sf::Mouse::Left};
        menu.HandleEvent(Event(sf::Event::MouseButtonPressed));
        data->stateStack.ApplyPendingChanges();
        EXPECT_EQ(ActiveIs<Vexa::OptionState>(), c.clicks) << c.where << " y=" << c.y;
        if (ActiveIs<Vexa::OptionState>()) {
            // Options lies on top of the menu; taking it off brings the same menu back for the
            // next row.
            data->stateStack.PopState();
            data->stateStack.ApplyPendingChanges();
        }
        // Compares the object and not just its type, since the rows that follow go on using this
        // reference.
        ASSERT_EQ(&data->stateStack.ActiveState(), &menu);
    }
}

TEST_F(MainMenuStateTest, FirstUpdateStartsTheLoopingMusicOnce)
{
    MainMenuState& menu = StartMenu();
    EXPECT_TRUE(Music().getLoop());
    EXPECT_EQ(Music().getStatus(), sf::Music::Stopped) << "Setup only opens it";

    input->mouse = {5, 5};
    menu.Update(0.0f);
    EXPECT_EQ(Music().getStatus(), sf::Music::Playing);

    // If every step started the music, the next one would bring it back after this stop.
    Music().stop();
    menu.Update(0.0f);
    EXPECT_EQ(Music().getStatus(), sf::Music::Stopped) << "a menu starts the music only at its first step";
}

TEST_F(MainMenuStateTest, NewMenuRestartsTheMusicFromTheBeginningAtTheVolumeLeft)
{
    MainMenuState& first = StartMenu();
    first.Update(0.0f);
    Music().setVolume(0.0f);
    // The stream thread may start late on a busy machine: wait for it to get going.
    for (int waited = 0; waited < 5000 && Music().getPlayingOffset() <= sf::milliseconds(150); waited += 50)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // The wait above gives up after 100 sleeps of 50 ms. The offset has to be past 150 ms first,
    // or the check below 100 ms further down could not tell a restart from music that simply
    // played on.
    ASSERT_GT(Music().getPlayingOffset(), sf::milliseconds(150));

    MainMenuState& second = StartMenu();
    second.Update(0.0f);
    EXPECT_EQ(Music().getStatus(), sf::Music::Playing);
    EXPECT_LT(Music().getPlayingOffset(), sf::milliseconds(100));
    EXPECT_FLOAT_EQ(Music().getVolume(), 0.0f) << "silenced music stays silent in a new menu";
}

TEST_F(MainMenuStateTest, ItemsLeadToTheirScreens)
{
    struct Case {
        const char* item;
        // A function and not a fixed point, because each row builds a new menu and the place is
        // taken from that menu's own item.
        std::function<sf::Vector2i(const MainMenuState&)> point;
        std::size_t stackSize;
        bool isOptions, isNewGame, isGame;
        sf::SoundSource::Status music;
    };
    const Case cases[] = {
        {"Options", [](const MainMenuState& m) { return ClickPoint(m.OptionsText()); }, 2, true, false, false,
         sf::Music::Playing},
        {"New Game", [](const MainMenuState& m) { return ClickPoint(m.NewGameText()); }, 1, false, true, false,
         sf::Music::Playing},
        {"play button", [](const MainMenuState& m) { return ClickPoint(m.PlayButton()); }, 1, false, false, true,
         sf::Music::Stopped},
    };
    for (const Case& c : cases) {
        data->stateStack.Clear();
        MainMenuState& menu = StartMenu();
        input->mouse = {5, 5};
        menu.Update(0.0f);

        ClickAt(menu, c.point(menu));
        // Checked before the pending change is applied, so it is the menu that stops the music for
        // the play button, not the screen that follows.
        EXPECT_EQ(Music().getStatus(), c.music) << c.item;
        data->stateStack.ApplyPendingChanges();

        EXPECT_EQ(data->stateStack.Size(), c.stackSize) << c.item;
        EXPECT_EQ(ActiveIs<Vexa::OptionState>(), c.isOptions) << c.item;
        EXPECT_EQ(ActiveIs<Vexa::NewGameState>(), c.isNewGame) << c.item;
        EXPECT_EQ(ActiveIs<Vexa::GameState>(), c.isGame) << c.item;
        EXPECT_TRUE(data->window.isOpen()) << c.item;
    }
}

TEST_F(MainMenuStateTest, HeldButtonOverPlayGivesOneGameAndStopsTheMusic)
{
    MainMenuState& menu = StartMenu();
    menu.Update(0.0f);
    ASSERT_EQ(Music().getStatus(), sf::Music::Playing);

    input->mouse = ClickPoint(menu.PlayButton());
    input->buttons = {sf::Mouse::Left};
    // All four events arrive with the button held over the play button, and each could count as a
    // click. The menu must still end up replaced by a single game.
    for (auto type : {sf::Event::MouseButtonPressed, sf::Event::MouseMoved, sf::Event::MouseMoved,
                      sf::Event::GainedFocus})
        menu.HandleEvent(Event(type));
    EXPECT_EQ(Music().getStatus(), sf::Music::Stopped);

    data->stateStack.ApplyPendingChanges();
    EXPECT_EQ(data->stateStack.Size(), 1u);
    EXPECT_TRUE(ActiveIs<Vexa::GameState>());
}

TEST_F(MainMenuStateTest, PressOnEmptySpaceThenDragOntoOptionsOpensThem)
{
    MainMenuState& menu = StartMenu();
    input->buttons = {sf::Mouse::Left};
    input->mouse = {5, 5};
    menu.HandleEvent(Event(sf::Event::MouseButtonPressed));
    data->stateStack.ApplyPendingChanges();
    ASSERT_EQ(&data->stateStack.ActiveState(), &menu) << "a press on empty space does nothing";

    // The button is still held from the press on empty space. A move is enough to choose the item,
    // so the menu looks at the held button on other events too and not just on the press.
    input->mouse = ClickPoint(menu.OptionsText());
    menu.HandleEvent(Event(sf::Event::MouseMoved));
    data->stateStack.ApplyPendingChanges();
    EXPECT_EQ(data->stateStack.Size(), 2u) << "the menu stays under the options";
    EXPECT_TRUE(ActiveIs<Vexa::OptionState>());
}

TEST_F(MainMenuStateTest, ReturningFromOptionsKeepsTheMusicRunning)
{
    MainMenuState& menu = StartMenu();
    menu.Update(0.0f);
    ClickAt(menu, ClickPoint(menu.OptionsText()));
    data->stateStack.ApplyPendingChanges();
    ASSERT_TRUE(ActiveIs<Vexa::OptionState>());
    // However slowly the machine streams, the music gets well past its start.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (Music().getPlayingOffset() < sf::milliseconds(150) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The wait ends soon after 150 ms, far from the end of the two-second tune, where looping
    // would bring the offset back towards 0 and upset the comparison below.
    const sf::Time before = Music().getPlayingOffset();
    ASSERT_GE(before, sf::milliseconds(150)) << "the music did not play on under the options";

    data->stateStack.PopState();
    data->stateStack.ApplyPendingChanges();
    ASSERT_EQ(&data->stateStack.ActiveState(), &menu);
    // The menu already had its first step before the options opened, so this one must leave the
    // music alone.
    menu.Update(0.0f);
    EXPECT_EQ(Music().getStatus(), sf::Music::Playing);
    EXPECT_GE(Music().getPlayingOffset(), before) << "not restarted";
}

TEST_F(MainMenuStateTest, CloseRequestStopsTheMusicButQuitLeavesItPlaying)
{
    struct Case {
        const char* how;
        bool closeEvent;
        sf::SoundSource::Status music;
    };
    const Case cases[] = {
        {"close button", true, sf::Music::Stopped},
        {"QUIT", false, sf::Music::Playing},
    };
    for (const Case& c : cases) {
        data->stateStack.Clear();
        // Both ways close the window, so the second row needs a new one.
        data->window.create(sf::VideoMode(1920, 1080), "menu test", sf::Style::Titlebar | sf::Style::Close);
        MainMenuState& menu = StartMenu();
        menu.Update(0.0f);
        ASSERT_EQ(Music().getStatus(), sf::Music::Playing) << c.how;

        if (c.closeEvent)
            menu.HandleEvent(Event(sf::Event::Closed));
        else
            ClickAt(menu, ClickPoint(menu.QuitText()));

        // The window closes while the event is handled; nothing has to be applied on the stack
        // first.
        EXPECT_FALSE(data->window.isOpen()) << c.how;
        EXPECT_EQ(Music().getStatus(), c.music) << c.how;
    }
}

TEST_F(MainMenuStateTest, OverlayDarkensTheBackdropByATenthUnderTheItems)
{
    MainMenuState& menu = StartMenu();
    input->mouse = {5, 5};
    menu.Update(0.0f);
    menu.Draw(0.0f);
    const sf::Image screen = Screen();

    EXPECT_TRUE(menu.IsOverlayShaded()) << "the overlay shader did not build on this GL";
    // The backdrop is 1000 x 700 and drawn unscaled from the top-left corner, so (100, 100) lies
    // on it and clear of the items.
    const sf::Color dark = screen.getPixel(100, 100);
    // The flat colour 200, 150, 100 should come out as 180, 135, 90; the tolerance of 1 allows for
    // rounding in the shader.
    EXPECT_NEAR(dark.r, kBackdrop.r * 0.9, 1.0);
    EXPECT_NEAR(dark.g, kBackdrop.g * 0.9, 1.0);
    EXPECT_NEAR(dark.b, kBackdrop.b * 0.9, 1.0);
    EXPECT_EQ(screen.getPixel(1500, 900), sf::Color::Black) << "cleared black beyond the backdrop";

    const sf::FloatRect play = menu.PlayButton().getGlobalBounds();
    // Five pixels in from the corner is (815, 500). Under the overlay the button's 40, 60, 220
    // would read 36, 54, 198, so the exact match shows the drawing order.
    EXPECT_EQ(screen.getPixel(static_cast<unsigned>(play.left) + 5, static_cast<unsigned>(play.top) + 5), kButton)
        << "the button is drawn over the overlay, not darkened";
}

} // namespace
