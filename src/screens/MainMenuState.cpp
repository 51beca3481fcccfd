#include "screens/MainMenuState.hpp"

#include "game/GameState.hpp"
#include "screens/NewGameState.hpp"
#include "screens/OptionState.hpp"

#include <SFML/Audio/Music.hpp>
#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/RenderStates.hpp>
#include <SFML/Graphics/Transform.hpp>

#include <iterator>
#include <memory>
#include <utility>

namespace Vexa {

namespace {

constexpr const char* kMusic = "BackgroundMusic";

// The layout is made for a 1920 x 1080 area, whatever the window's size.
constexpr float kLayoutWidth = 1920.0f;
constexpr float kLayoutHeight = 1080.0f;

// Vertex colour times this uniform: black at a tenth, a light darkening.
const sf::Glsl::Vec4 kOverlayTint(1.0f, 1.0f, 1.0f, 0.1f);
// Without shaders the quad carries that tenth itself (0.1 of 255, rounded),
// which blends to the same picture; an opaque black quad would hide the menu.
constexpr sf::Uint8 kUnshadedOverlayAlpha = 26;

// GLSL 1.20 on both stages: Mesa refuses "in"/"out" in a vertex stage without
// a version line, and one version on both stages links everywhere.
// The tint is applied per vertex rather than per pixel: the quad's colour is
// the same everywhere, so the picture is the same (to a rounding step of one
// 255th), but a fragment stage that reads no uniform lets Mesa's software
// renderer blend the full-screen quad on its fast 8-bit path. Per pixel, the
// overlay cost twice what the same quad without a shader costs there.
constexpr const char* kOverlayVertexShader = R"(#version 120
varying vec4 v_color;
uniform vec4 u_color;

void main()
{
    gl_Position = gl_ModelViewProjectionMatrix * gl_Vertex;
    v_color = u_color * gl_Color;
}
)";

constexpr const char* kOverlayFragmentShader = R"(#version 120
varying vec4 v_color;

void main()
{
    gl_FragColor = v_color;
}
)";

// Places an item so that the centre of its bounds, as measured at (0, 0),
// falls on the given point; the origin stays at the item's top left.
template <typename Item>
void PlaceAround(Item& item, float centreX, float centreY)
{
    const sf::FloatRect bounds = item.getGlobalBounds();
    item.setPosition(centreX - bounds.width / 2.0f, centreY - bounds.height / 2.0f);
}

} // namespace

MainMenuState::MainMenuState(GameDataRef gameData)
    : data(std::move(gameData))
{
}

void MainMenuState::Setup()
{
    optionsHovered = 0;
    quitHovered = 0;
    playHovered = 0;
    newGameHovered = 0;

    LoadAssets();

    background.setTexture(data->assets.GetTexture("Background"));
    playButton.setTexture(data->assets.GetTexture("Play Button"));
    quitText.setFont(data->assets.GetFont("Alger Font"));
    optionsText.setFont(data->assets.GetFont("Alger Font"));
    newGameText.setFont(data->assets.GetFont("Party Font"));

    optionsText.setString("Options");
    optionsText.setCharacterSize(50);
    quitText.setString("QUIT");
    quitText.setCharacterSize(50);
    newGameText.setString("New Game");
    newGameText.setCharacterSize(30);

    LayOutItems();
    BuildOverlay();
}

void MainMenuState::LoadAssets()
{
    // Reopening restarts the music from its beginning on every new menu; the
    // volume belongs to the music object and carries over.
    data->assets.OpenMusic(kMusic, "Resources/sound/marovine.ogg");
    data->assets.GetMusic(kMusic).setLoop(true);

    data->assets.LoadTexture("Background", "Resources/res/Main Menu Background.png", false);
    data->assets.LoadTexture("Play Button", "Resources/res/Play Button.dat", true);
    data->assets.LoadFont("Alger Font", "Resources/fonts/ALGER.ttf");
    data->assets.LoadFont("Party Font", "Resources/fonts/PartyConfettiRegular.ttf");
}

void MainMenuState::LayOutItems()
{
    PlaceAround(playButton, 890.0f, 540.0f);
    PlaceAround(quitText, 960.0f + 50.0f, 530.0f + 200.0f);
    PlaceAround(optionsText, 1060.0f, 530.0f);
    PlaceAround(newGameText, 1060.0f, 480.0f);
}

void MainMenuState::BuildOverlay()
{
    overlay.setPrimitiveType(sf::Quads);
    overlay.resize(4);
    overlay[0] = sf::Vertex({0.0f, 0.0f}, sf::Color::Black, {0.0f, 0.0f});
    overlay[1] = sf::Vertex({kLayoutWidth, 0.0f}, sf::Color::Black, {1.0f, 0.0f});
    overlay[2] = sf::Vertex({kLayoutWidth, kLayoutHeight}, sf::Color::Black, {1.0f, 1.0f});
    overlay[3] = sf::Vertex({0.0f, kLayoutHeight}, sf::Color::Black, {0.0f, 1.0f});

    overlayShaded = overlayShader.loadFromMemory(kOverlayVertexShader, kOverlayFragmentShader);
    if (!overlayShaded)
        for (std::size_t i = 0; i < overlay.getVertexCount(); ++i)
            overlay[i].color.a = kUnshadedOverlayAlpha;
}

void MainMenuState::ProcessEvents()
{
    sf::Event event;
    while (data->window.PollEvent(event))
        HandleEvent(event);
}

void MainMenuState::HandleEvent(const sf::Event& event)
{
    const GameWindow& window = data->window;
    const InputQueries& input = data->input;

    if (event.type == sf::Event::Closed) {
        StopMusic();
        data->window.close();
    }
    // No press edge here: while the button is held every event repeats the
    // request, and the stack keeps only the last one, so one change results.
    if (input.IsSpriteClicked(playButton, sf::Mouse::Left, window))
        Activate(Item::Play);
    if (input.IsTextClicked(optionsText, sf::Mouse::Left, window))
        Activate(Item::Options);
    if (input.IsTextClicked(quitText, sf::Mouse::Left, window))
        Activate(Item::Quit);
    if (input.IsTextClicked(newGameText, sf::Mouse::Left, window))
        Activate(Item::NewGame);

    // A pad: Start plays at once, the D-pad lights the items in turn, A
    // takes the one lit, whichever way it was lit.
    if (event.type == sf::Event::MouseMoved)
        cursor.PointerMoved();
    if (event.type == sf::Event::JoystickButtonPressed) {
        const auto button = static_cast<PadButton>(event.joystickButton.button);
        const std::optional<std::size_t> underPointer = ItemUnderPointer();
        cursor.Push(button, underPointer);
        if (button == PadButton::Start)
            Activate(Item::Play);
        const std::optional<std::size_t> lit = cursor.Lit(underPointer);
        if (button == PadButton::South && lit)
            Activate(static_cast<Item>(*lit));
    }
}

void MainMenuState::Activate(Item item)
{
    switch (item) {
    case Item::Play:
        StopMusic();
        data->stateStack.PushState(std::make_unique<GameState>(data), true);
        break;
    case Item::NewGame:
        data->stateStack.PushState(std::make_unique<NewGameState>(data), true);
        break;
    case Item::Options:
        data->stateStack.PushState(std::make_unique<OptionState>(data), false);
        break;
    case Item::Quit:
        data->window.close();
        break;
    }
}

std::optional<std::size_t> MainMenuState::ItemUnderPointer() const
{
    const sf::Vector2i mouse = data->input.GetMousePosition(data->window);
    const sf::Vector2f pointer(static_cast<float>(mouse.x), static_cast<float>(mouse.y));
    // In reading order; the items do not overlap.
    const sf::FloatRect bounds[] = {playButton.getGlobalBounds(), newGameText.getGlobalBounds(),
                                    optionsText.getGlobalBounds(), quitText.getGlobalBounds()};
    for (std::size_t i = 0; i < std::size(bounds); ++i)
        if (bounds[i].contains(pointer))
            return i;
    return std::nullopt;
}

void MainMenuState::Update(float /*dt*/)
{
    const std::optional<std::size_t> lit = cursor.Lit(ItemUnderPointer());
    const auto isLit = [&lit](Item item) { return lit && *lit == static_cast<std::size_t>(item) ? 1 : 0; };

    optionsHovered = isLit(Item::Options);
    quitHovered = isLit(Item::Quit);
    playHovered = isLit(Item::Play);
    newGameHovered = isLit(Item::NewGame);

    optionsText.setFillColor(optionsHovered ? sf::Color::Green : sf::Color::White);
    quitText.setFillColor(quitHovered ? sf::Color::Green : sf::Color::White);
    playButton.setColor(playHovered ? sf::Color::Green : sf::Color::White);
    newGameText.setFillColor(newGameHovered ? sf::Color::Red : sf::Color::White);

    if (musicStarted == 0) {
        data->assets.GetMusic(kMusic).play();
        ++musicStarted;
    }
}

void MainMenuState::Draw(float /*alpha*/)
{
    GameWindow& window = data->window;
    window.Clear(sf::Color::Black);

    window.draw(background);
    if (overlayShaded) {
        overlayShader.setUniform("u_color", kOverlayTint);
        window.draw(overlay, sf::RenderStates(sf::BlendAlpha, sf::Transform::Identity, nullptr, &overlayShader));
    } else {
        window.draw(overlay);
    }
    window.draw(playButton);
    window.draw(quitText);
    window.draw(optionsText);
    window.draw(newGameText);

    window.display();
}

void MainMenuState::StopMusic()
{
    data->assets.GetMusic(kMusic).stop();
}

const sf::Sprite& MainMenuState::PlayButton() const
{
    return playButton;
}

const sf::Text& MainMenuState::NewGameText() const
{
    return newGameText;
}

const sf::Text& MainMenuState::OptionsText() const
{
    return optionsText;
}

const sf::Text& MainMenuState::QuitText() const
{
    return quitText;
}

bool MainMenuState::IsOverlayShaded() const
{
    return overlayShaded;
}

} // namespace Vexa
