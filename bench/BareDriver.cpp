// The bare SFML program the game's whole-process figures are measured
// against (rows 4 and 5). It opens the same window and loads the same files
// as the game, with no screens, store or loop of the game:
//   zarkovia_bench_bare menu   loads what the game loads up to its first
//                              menu frame, draws that picture once, prints
//                              "shown" and ends;
//   zarkovia_bench_bare play   then also holds what a game holds (textures,
//                              fonts, sounds, playing music, the light
//                              shader) and draws as many frames of the game's
//                              picture as the game driver does.
#include "BareFrame.hpp"
#include "BareImage.hpp"

#include <SFML/Audio/Music.hpp>
#include <SFML/Audio/Sound.hpp>
#include <SFML/Audio/SoundBuffer.hpp>
#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Shader.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/Window/VideoMode.hpp>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// As many frames as the game driver draws while it plays.
constexpr int kPlayFrames = 251;

template <typename Item>
Item CentredAt(Item item, float x, float y)
{
    const sf::FloatRect bounds = item.getGlobalBounds();
    item.setPosition(x - bounds.width / 2.0f, y - bounds.height / 2.0f);
    return item;
}

sf::Text Label(const char* string, const sf::Font& font, unsigned int size, float x, float y)
{
    return CentredAt(sf::Text(string, font, size), x, y);
}

} // namespace

int main(int argc, char** argv)
{
    const bool play = argc > 1 && std::strcmp(argv[1], "play") == 0;

    sf::RenderWindow window(sf::VideoMode::getDesktopMode(), "ZARKOVIA", sf::Style::Titlebar | sf::Style::Close);
    window.setKeyRepeatEnabled(true);
    const sf::Image icon = Bench::ReadWholeFileIntoImage("Resources/res/Ship.dat");
    window.setIcon(icon.getSize().x, icon.getSize().y, icon.getPixelsPtr());

    // Everything the splash screen and the menu read.
    Bench::BareFrame menu(sf::Color::Black);
    const sf::Texture& gameBackdrop = menu.LoadTexture("Resources/res/Game Background.dat");
    const sf::Font& title = menu.LoadFont("Resources/fonts/ALGER.ttf");
    const sf::Font& playful = menu.LoadFont("Resources/fonts/PartyConfettiRegular.ttf");
    auto music = std::make_unique<sf::Music>();
    music->openFromFile("Resources/sound/marovine.ogg");
    music->setLoop(true);
    menu.Add(sf::Sprite(menu.LoadTexture("Resources/res/Main Menu Background.png")));
    sf::RectangleShape overlay({1920.0f, 1080.0f});
    overlay.setFillColor(sf::Color(0, 0, 0, 26));
    menu.Add(overlay);
    menu.Add(CentredAt(sf::Sprite(menu.LoadTexture("Resources/res/Play Button.dat")), 890.0f, 540.0f));
    menu.Add(Label("QUIT", title, 50, 1010.0f, 730.0f));
    menu.Add(Label("Options", title, 50, 1060.0f, 530.0f));
    menu.Add(Label("New Game", playful, 30, 1060.0f, 480.0f));
    menu.Draw(window);
    std::puts("shown");
    std::fflush(stdout);

    if (play) {
        // Everything a game holds beside that.
        music->play();
        Bench::BareFrame game(sf::Color::Black);
        game.Add(sf::Sprite(gameBackdrop));
        sf::Sprite ship(game.LoadTexture("Resources/res/Ship.dat"));
        ship.setPosition(850.0f, 960.0f);
        ship.setScale(0.6f, 0.6f);
        game.Add(ship);
        game.LoadTexture("Resources/res/Home Button.dat");
        const sf::Texture& bullet = game.LoadTexture("Resources/res/Bullet.dat");
        // The game keeps a second bullet texture of its own beside the store's.
        Bench::BareFrame spare(sf::Color::Black);
        spare.LoadTexture("Resources/res/Bullet.dat");
        for (int i = 0; i < 4; ++i) {
            sf::Sprite shot(bullet);
            shot.setPosition(905.0f, 200.0f + 200.0f * static_cast<float>(i));
            shot.setScale(0.1f, 0.1f);
            game.Add(shot);
        }
        const sf::Font& hud = game.LoadFont("Resources/fonts/PartyConfettiRegular.ttf");
        sf::Text points("Points: 0", hud, 40);
        points.setPosition(1600.0f, 25.0f);
        game.Add(points);
        sf::Text hint("Press P for Pause the Game", hud, 20);
        hint.setPosition(1600.0f, 1000.0f);
        game.Add(hint);
        sf::SoundBuffer fireBuffer;
        fireBuffer.loadFromFile("Resources/sound/Bullet Sound.wav");
        sf::SoundBuffer breakBuffer;
        breakBuffer.loadFromFile("Resources/sound/Rock Break.wav");
        sf::Sound fire(fireBuffer);
        sf::Sound rockBreak(breakBuffer);
        sf::Shader light;
        light.loadFromFile("Resources/Shader/Light.vert", "Resources/Shader/Light.frag");

        for (int frame = 0; frame < kPlayFrames && window.isOpen(); ++frame) {
            if (frame % 3 == 0)
                fire.play();
            game.Draw(window);
        }
        fire.stop();
        rockBreak.stop();
        music->stop();
    }
    music.reset();
    return 0;
}
