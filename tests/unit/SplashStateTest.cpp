#include "TempDir.hpp"

#include "core/GameData.hpp"
#include "screens/MainMenuState.hpp"
#include "screens/SplashState.hpp"

#include <SFML/Graphics/Texture.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

using Vexa::GameData;
using Vexa::SplashState;

namespace {

// The splash on a real window, in a working folder whose backdrop is a small
// picture, so the red clear colour shows around it.
class SplashStateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir.LinkResources(std::filesystem::current_path() / "Resources");
        dir.Remove("Resources/res/Game Background.dat");
        std::string backdrop = {100, 0, 0, 0, 100, 0, 0, 0};
        for (int i = 0; i < 100 * 100; ++i)
            backdrop += {0, 0, 40, static_cast<char>(255)};
        dir.Write("Resources/res/Game Background.dat", backdrop);

        cwd = std::make_unique<WorkingDirectory>(dir.path);
        data->window.create(sf::VideoMode(800, 600), "splash test", sf::Style::Titlebar | sf::Style::Close);
    }

    sf::Image Screen()
    {
        sf::Texture shot;
        shot.create(data->window.getSize().x, data->window.getSize().y);
        shot.update(data->window);
        return shot.copyToImage();
    }

    TempDir dir;
    std::unique_ptr<WorkingDirectory> cwd;
    std::shared_ptr<GameData> data = std::make_shared<GameData>();
};

TEST_F(SplashStateTest, ShowsLoadingOverTheBackdropOnRed)
{
    // The 100 x 100 backdrop covers the top-left corner of the layout; the
    // rest of the layout is red, and on a window of another shape the bands
    // beside the scaled layout are black.
    struct Case {
        unsigned width, height;
        sf::Vector2u backdrop, red, band;
    };
    const Case cases[] = {
        {1920, 1080, {50, 50}, {400, 300}, {0, 0}},
        {800, 600, {20, 95}, {200, 150}, {400, 30}}, // layout 800 x 450 from y = 75
        {1000, 450, {120, 20}, {300, 100}, {50, 200}}, // layout 800 x 450 from x = 100
    };
    for (const Case& c : cases) {
        data->window.create(sf::VideoMode(c.width, c.height), "splash test", sf::Style::Titlebar | sf::Style::Close);
        SplashState splash(data);
        splash.Setup();
        splash.Draw(0.0f);

        const sf::Image screen = Screen();
        const std::string size = std::to_string(c.width) + "x" + std::to_string(c.height);
        EXPECT_EQ(screen.getPixel(c.backdrop.x, c.backdrop.y), sf::Color(0, 0, 40)) << size << ": backdrop top left";
        EXPECT_EQ(screen.getPixel(c.red.x, c.red.y), sf::Color::Red) << size << ": red where the backdrop ends";
        if (c.band != sf::Vector2u(0, 0)) {
            EXPECT_EQ(screen.getPixel(c.band.x, c.band.y), sf::Color::Black) << size << ": band beside the layout";
        }
    }
}

TEST_F(SplashStateTest, LoadingTextIsCentredOnTheLayoutCentre)
{
    data->window.create(sf::VideoMode(1920, 1080), "splash test", sf::Style::Titlebar | sf::Style::Close);
    SplashState splash(data);
    splash.Setup();
    splash.Draw(0.0f);

    const sf::Image screen = Screen();
    int lightPixels = 0;
    for (unsigned y = 440; y < 640; ++y)
        for (unsigned x = 660; x < 1260; ++x)
            if (screen.getPixel(x, y).r > 200 && screen.getPixel(x, y).g > 200 && screen.getPixel(x, y).b > 200)
                ++lightPixels;
    EXPECT_GT(lightPixels, 500) << "white text around the centre";
}

TEST_F(SplashStateTest, HandsOverToOneMenuOnceTheDelayIsOver)
{
    data->stateStack.PushState(std::make_unique<SplashState>(data), true);
    data->stateStack.ApplyPendingChanges();
    auto& splash = dynamic_cast<SplashState&>(data->stateStack.ActiveState());

    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    ASSERT_TRUE(splash.IsDelayOver());
    splash.Update(0.0f);
    splash.Update(0.0f);
    splash.Update(0.0f);
    data->stateStack.ApplyPendingChanges();

    EXPECT_EQ(data->stateStack.Size(), 1u);
    EXPECT_NE(dynamic_cast<Vexa::MainMenuState*>(&data->stateStack.ActiveState()), nullptr);
    data->stateStack.Clear();
}

TEST(SplashDelay, HandsOverOnlyAfterMoreThanTwentyMilliseconds)
{
    struct Case {
        sf::Time elapsed;
        bool over;
    };
    const Case cases[] = {
        {sf::Time::Zero, false},
        {sf::milliseconds(10), false},
        {sf::microseconds(19999), false},
        {sf::milliseconds(20), false}, // exactly 0.02 does not switch
        {sf::microseconds(20001), true},
        {sf::seconds(1.0f), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplashState::IsDelayOverAfter(c.elapsed), c.over) << c.elapsed.asMicroseconds() << " us";
}

TEST_F(SplashStateTest, StaysWhileTheDelayRuns)
{
    // The splash's clock starts after `before`: an Update less than 20 ms
    // after `before` comes before the delay is over. A machine too busy to
    // make one such try in a hundred does not exist here.
    int tries = 0;
    for (; tries < 100; ++tries) {
        const auto before = std::chrono::steady_clock::now();
        SplashState splash(data);
        splash.Update(0.0f);
        if (std::chrono::steady_clock::now() - before >= std::chrono::milliseconds(15)) {
            data->stateStack.Clear(); // whatever this slow try asked for
            continue;
        }
        data->stateStack.ApplyPendingChanges();
        EXPECT_TRUE(data->stateStack.IsEmpty()) << "the splash handed over within 15 ms";
        break;
    }
    EXPECT_LT(tries, 100) << "no Update came within 15 ms of building the splash";
}

TEST_F(SplashStateTest, CloseRequestClosesTheWindow)
{
    SplashState splash(data);
    sf::Event closed;
    closed.type = sf::Event::Closed;
    splash.HandleEvent(closed);
    EXPECT_FALSE(data->window.isOpen());
}

} // namespace
