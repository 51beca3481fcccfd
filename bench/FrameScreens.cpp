#include "FrameScreens.hpp"

#include "ScriptedInput.hpp"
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

#include <cstdio>
#include <cstdlib>
#include <limits>
#include <stdexcept>

namespace Bench {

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

} // namespace

const std::vector<std::string>& FrameScreens::Names()
{
    static const std::vector<std::string> names{"menu", "options", "game", "gameover", "pause"};
    return names;
}

FrameScreens::FrameScreens(sf::Vector2u windowSize)
    : data(OpenGameContext(windowSize))
{
    for (BareFrame* bare : {&bareMenu, &bareOptions, &bareGame, &bareOver, &barePause})
        bare->ScaleInto(data->window.getSize());
    auto input = std::make_unique<ScriptedInput>();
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

FrameScreens::~FrameScreens()
{
    menu.reset();
    options.reset();
    game.reset();
    over.reset();
    pause.reset();
    CloseGameContext(*data);
}

void FrameScreens::SetUpMenu()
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

void FrameScreens::SetUpOptions()
{
    options = std::make_unique<Vexa::OptionState>(data);
    options->Setup();
    options->Update(Vexa::GameLoop::kFixedStep);
    bareOptions.Add(Refont(options->MusicText(), bareOptions.LoadFont(kTitleFont)));
}

void FrameScreens::SetUpGame()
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

void FrameScreens::SetUpGameOver()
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

void FrameScreens::SetUpPause()
{
    pause = std::make_unique<Vexa::PauseState>(data);
    pause->Setup();
    pause->Update(Vexa::GameLoop::kFixedStep);
    barePause.Add(sf::Sprite(barePause.LoadTexture(kMenuBackdrop)));
    barePause.Add(Retexture(pause->GetPauseButton(), barePause.LoadTexture(kPauseButton)));
    barePause.Add(Retexture(pause->GetHomeButton(), barePause.LoadTexture(kHomeButton)));
}

void FrameScreens::DrawOurs(const std::string& screen)
{
    if (screen == "menu")
        menu->Draw(0.0f);
    else if (screen == "options")
        options->Draw(0.0f);
    else if (screen == "game")
        game->Draw(0.0f);
    else if (screen == "gameover")
        over->Draw(0.0f);
    else if (screen == "pause")
        pause->Draw(0.0f);
    else
        throw std::invalid_argument("no screen called " + screen);
}

void FrameScreens::DrawBare(const std::string& screen)
{
    sf::RenderWindow& window = data->window;
    if (screen == "menu")
        bareMenu.Draw(window);
    else if (screen == "options")
        bareOptions.Draw(window);
    else if (screen == "game")
        bareGame.Draw(window);
    else if (screen == "gameover")
        bareOver.Draw(window);
    else if (screen == "pause")
        barePause.Draw(window);
    else
        throw std::invalid_argument("no screen called " + screen);
}

std::size_t FrameScreens::Rocks() const
{
    return rocks;
}

std::size_t FrameScreens::Bullets() const
{
    return bullets;
}

Vexa::GameWindow& FrameScreens::Window()
{
    return data->window;
}

} // namespace Bench
