// Row 3: one frame of each screen (its Draw: clear, draw, display) in a real
// 1920 x 1080 window on the virtual display, against a bare SFML frame that
// clears, draws the same textures, shapes and texts from its own copies of
// the files and displays.
#include "BareFrame.hpp"
#include "BenchInput.hpp"
#include "GameWindow.hpp"

#include "core/GameLoop.hpp"
#include "game/GameState.hpp"
#include "screens/MainMenuState.hpp"
#include "screens/OptionState.hpp"
#include "screens/PauseState.hpp"

#include <SFML/Audio/Music.hpp>
#include <SFML/Graphics/CircleShape.hpp>
#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Text.hpp>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <memory>
#include <string>

namespace {

constexpr const char* kMenuBackdrop = "Resources/res/Main Menu Background.png";
constexpr const char* kGameBackdrop = "Resources/res/Game Background.dat";
constexpr const char* kPlayButton = "Resources/res/Play Button.dat";
constexpr const char* kPauseButton = "Resources/res/Pause Button.dat";
constexpr const char* kHomeButton = "Resources/res/Home Button.dat";
constexpr const char* kShip = "Resources/res/Ship.dat";
constexpr const char* kBullet = "Resources/res/Bullet.dat";
constexpr const char* kTitleFont = "Resources/fonts/ALGER.ttf";
constexpr const char* kPlayfulFont = "Resources/fonts/PartyConfettiRegular.ttf";

// Steps played with fire held before the game frame is measured, so that
// the score, the bars and the ship are those of a game under way.
constexpr int kStepsPlayed = 600;
// Then the sky is filled to the game's real load: the most rocks a
// 1080-pixel window holds at once, and the bullets of a held fire button.
constexpr int kFullSkyRocks = 12;
constexpr int kFullSkyBullets = 4;

sf::Text Refont(sf::Text text, const sf::Font& font)
{
    text.setFont(font);
    return text;
}

sf::Sprite Retexture(sf::Sprite sprite, const sf::Texture& texture)
{
    sprite.setTexture(texture);
    return sprite;
}

sf::RectangleShape Bar(sf::Vector2f size, sf::Vector2f position, sf::Color colour)
{
    sf::RectangleShape bar(size);
    bar.setPosition(position);
    bar.setFillColor(colour);
    return bar;
}

struct Screens {
    Vexa::GameDataRef data = Bench::OpenGameContext();
    Bench::BenchInput* player = nullptr;
    std::unique_ptr<Vexa::MainMenuState> menu;
    std::unique_ptr<Vexa::OptionState> options;
    std::unique_ptr<Vexa::GameState> game;
    std::unique_ptr<Vexa::GameState> over;
    std::unique_ptr<Vexa::PauseState> pause;
    Bench::BareFrame bareMenu{sf::Color::Black};
    Bench::BareFrame bareOptions{sf::Color::Blue};
    Bench::BareFrame bareGame{sf::Color::Black};
    Bench::BareFrame bareOver{sf::Color::Black};
    Bench::BareFrame barePause{sf::Color::Black};
    std::size_t rocks = 0;
    std::size_t bullets = 0;

    Screens()
    {
        auto input = std::make_unique<Bench::BenchInput>();
        player = input.get();
        data->input.SetDevice(std::move(input));
        SetUpMenu();
        SetUpOptions();
        SetUpGame();
        SetUpGameOver();
        SetUpPause();
        // Only frames are timed here: the music's decoding thread stays quiet.
        data->assets.GetMusic("BackgroundMusic").stop();
    }

    ~Screens()
    {
        menu.reset();
        options.reset();
        game.reset();
        over.reset();
        pause.reset();
        Bench::CloseGameContext(*data);
    }

    void SetUpMenu()
    {
        menu = std::make_unique<Vexa::MainMenuState>(data);
        menu->Setup();
        menu->Update(Vexa::GameLoop::kFixedStep);

        bareMenu.Add(sf::Sprite(bareMenu.LoadTexture(kMenuBackdrop)));
        // The darkening overlay as a plain translucent quad: a tenth of black.
        bareMenu.Add(Bar({1920.0f, 1080.0f}, {0.0f, 0.0f}, sf::Color(0, 0, 0, 26)));
        bareMenu.Add(Retexture(menu->PlayButton(), bareMenu.LoadTexture(kPlayButton)));
        const sf::Font& title = bareMenu.LoadFont(kTitleFont);
        bareMenu.Add(Refont(menu->QuitText(), title));
        bareMenu.Add(Refont(menu->OptionsText(), title));
        bareMenu.Add(Refont(menu->NewGameText(), bareMenu.LoadFont(kPlayfulFont)));
    }

    void SetUpOptions()
    {
        options = std::make_unique<Vexa::OptionState>(data);
        options->Setup();
        options->Update(Vexa::GameLoop::kFixedStep);
        bareOptions.Add(Refont(options->MusicText(), bareOptions.LoadFont(kTitleFont)));
    }

    void SetUpGame()
    {
        game = std::make_unique<Vexa::GameState>(data);
        game->Setup();
        // Fire held, the same rocks every run.
        std::srand(1);
        player->keys.insert(sf::Keyboard::Space);
        for (int step = 0; step < kStepsPlayed; ++step)
            game->Update(Vexa::GameLoop::kFixedStep);
        player->keys.clear();
        game->RemoveEnemiesAndBullets();
        for (int i = 0; i < kFullSkyRocks; ++i)
            game->AddEnemy(60.0f + 150.0f * static_cast<float>(i), 40.0f + 230.0f * static_cast<float>(i % 4));
        const sf::Vector2f shipAt = game->GetPlayer().GetPosition();
        for (int i = 0; i < kFullSkyBullets; ++i)
            game->AddBullet(shipAt.x + 55.0f, shipAt.y - 120.0f - 220.0f * static_cast<float>(i));
        rocks = game->GetEnemies().size();
        bullets = game->GetBullets().size();
        if (game->GetPlayer().GetHealth() == 0) {
            std::fprintf(stderr, "the ship died while the sky filled; pick another seed\n");
            std::exit(1);
        }

        bareGame.Add(sf::Sprite(bareGame.LoadTexture(kGameBackdrop)));
        sf::Sprite ship(bareGame.LoadTexture(kShip));
        ship.setPosition(game->GetPlayer().GetPosition());
        ship.setScale(Player::kScale, Player::kScale);
        bareGame.Add(ship);
        const sf::Texture& bulletTexture = bareGame.LoadTexture(kBullet);
        for (const auto& bullet : game->GetBullets()) {
            sf::Sprite sprite(bulletTexture);
            sprite.setPosition(bullet->GetPosition());
            sprite.setScale(Bullet::kScale, Bullet::kScale);
            bareGame.Add(sprite);
        }
        for (const auto& enemy : game->GetEnemies())
            bareGame.Add(enemy->GetShape());
        const sf::Font& font = bareGame.LoadFont(kPlayfulFont);
        bareGame.Add(Refont(game->GetPointsText(), font));
        bareGame.Add(Bar({300.0f, 25.0f}, {20.0f, 20.0f}, sf::Color(25, 25, 25, 200)));
        bareGame.Add(game->GetHpBar());
        bareGame.Add(Bar({250.0f, 20.0f}, {20.0f, 50.0f}, sf::Color(25, 25, 50, 200)));
        bareGame.Add(game->GetEnergyBar());
        sf::Text hint("Press P for Pause the Game", font, 20);
        hint.setPosition(1600.0f, 1000.0f);
        bareGame.Add(hint);
    }

    void SetUpGameOver()
    {
        over = std::make_unique<Vexa::GameState>(data);
        over->Setup();
        over->GetPlayer().LoseHealth(std::numeric_limits<std::int32_t>::max());
        over->Update(Vexa::GameLoop::kFixedStep);

        sf::Text title("Game Over!", bareOver.LoadFont(kPlayfulFont), 60);
        title.setFillColor(sf::Color::Red);
        const sf::FloatRect bounds = title.getGlobalBounds();
        title.setPosition(960.0f - bounds.width / 2.0f, 540.0f - bounds.height / 2.0f);
        bareOver.Add(title);
        bareOver.Add(Retexture(over->GetHomeButton(), bareOver.LoadTexture(kHomeButton)));
    }

    void SetUpPause()
    {
        pause = std::make_unique<Vexa::PauseState>(data);
        pause->Setup();
        pause->Update(Vexa::GameLoop::kFixedStep);
        barePause.Add(sf::Sprite(barePause.LoadTexture(kMenuBackdrop)));
        barePause.Add(Retexture(pause->GetPauseButton(), barePause.LoadTexture(kPauseButton)));
        barePause.Add(Retexture(pause->GetHomeButton(), barePause.LoadTexture(kHomeButton)));
    }
};

void Register(const std::string& screen, std::function<void()> ours, std::function<void()> bare)
{
    // One frame of each first: glyphs rendered, shaders built, buffers touched.
    ours();
    bare();
    benchmark::RegisterBenchmark(("Frame/" + screen + "/ours").c_str(),
                                 [ours](benchmark::State& state) {
                                     for (auto _ : state)
                                         ours();
                                 })
        ->UseRealTime()
        ->MeasureProcessCPUTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("Frame/" + screen + "/bare").c_str(),
                                 [bare](benchmark::State& state) {
                                     for (auto _ : state)
                                         bare();
                                 })
        ->UseRealTime()
        ->MeasureProcessCPUTime()
        ->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    auto screens = std::make_unique<Screens>();
    sf::RenderWindow& window = screens->data->window;
    Screens& s = *screens;
    Register("menu", [&s] { s.menu->Draw(0.0f); }, [&s, &window] { s.bareMenu.Draw(window); });
    Register("options", [&s] { s.options->Draw(0.0f); }, [&s, &window] { s.bareOptions.Draw(window); });
    Register("game", [&s] { s.game->Draw(0.0f); }, [&s, &window] { s.bareGame.Draw(window); });
    Register("gameover", [&s] { s.over->Draw(0.0f); }, [&s, &window] { s.bareOver.Draw(window); });
    Register("pause", [&s] { s.pause->Draw(0.0f); }, [&s, &window] { s.barePause.Draw(window); });
    benchmark::AddCustomContext("sky", std::to_string(s.rocks) + " rocks, " + std::to_string(s.bullets) + " bullets");

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    screens.reset();
    return 0;
}
