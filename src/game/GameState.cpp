#include "game/GameState.hpp"

#include "assets/PackedFiles.hpp"
#include "input/PadState.hpp"
#include "screens/MainMenuState.hpp"
#include "screens/PauseState.hpp"

#include <SFML/Audio/Music.hpp>
#include <SFML/Audio/Sound.hpp>
#include <SFML/Graphics/Color.hpp>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <utility>

namespace Vexa {

namespace {

constexpr const char* kBackgroundFile = "Resources/res/Game Background.dat";
constexpr const char* kHomeButtonFile = "Resources/res/Home Button.dat";
constexpr const char* kBulletFile = "Resources/res/Bullet.dat";
constexpr const char* kFontFile = "Resources/fonts/PartyConfettiRegular.ttf";
constexpr const char* kMusic = "BackgroundMusic";
constexpr const char* kBreakSound = "BREAK_SOUND";

const sf::Vector2f kHomeButtonPosition(914.2857f, 600.0f);
const sf::Vector2f kLightStart(400.0f, 300.0f);
constexpr float kLightStartPower = 2.0f;
// The light's y axis points up from a line this far below the top of the window.
constexpr float kLightFloor = 1100.0f;
constexpr float kLightPower = 2000.0f;
const sf::Color kLightColor(1, 1, 1, 1);

constexpr float kSpawnInterval = 50.0f;
constexpr float kSpawnTick = 0.5f;
// New rocks start this far above the window, and at least this far from its left edge.
constexpr float kSpawnY = -100.0f;
constexpr float kSpawnMarginX = 10.0f;
constexpr std::int32_t kEnergyPerRock = 10;
constexpr float kRecoil = 5.0f;
constexpr float kBulletSpeed = 14.0f;
// Half the width of a bullet after its 0.1 scale, so it leaves the ship's middle.
constexpr float kBulletHalfWidth = 5.0f;

constexpr float kHpBarLength = 300.0f;
constexpr float kEnergyBarLength = 250.0f;

struct Steering {
    Action action;
    float dx;
    float dy;
};

// Each key, button or pad direction held for a direction moves the ship on
// its own: opposite ones cancel, and a letter with its arrow moves twice as
// far.
constexpr std::array<Steering, 4> kSteering{{
    {Action::Left, -1.0f, 0.0f},
    {Action::Right, 1.0f, 0.0f},
    {Action::Up, 0.0f, -1.0f},
    {Action::Down, 0.0f, 1.0f},
}};

// The bar's share of its full length; an empty ceiling gives an empty bar
// rather than the NaN of 0 / 0.
float BarLength(std::int32_t value, std::int32_t ceiling, float fullLength)
{
    if (ceiling == 0)
        return 0.0f;
    return static_cast<float>(value) / static_cast<float>(ceiling) * fullLength;
}

// Same height; a new length only when it differs, as resizing rebuilds the shape.
void SetBarLength(sf::RectangleShape& bar, float length)
{
    if (bar.getSize().x != length)
        bar.setSize({length, bar.getSize().y});
}

sf::Text MakeText(const sf::Font& font, const sf::String& string, unsigned int size, const sf::Color& colour)
{
    sf::Text text;
    text.setFont(font);
    text.setCharacterSize(size);
    text.setFillColor(colour);
    text.setString(string);
    return text;
}

sf::RectangleShape MakeBar(const sf::Vector2f& size, const sf::Color& colour, const sf::Vector2f& position)
{
    sf::RectangleShape bar(size);
    bar.setFillColor(colour);
    bar.setPosition(position);
    return bar;
}

} // namespace

GameState::GameState(GameDataRef gameData)
    : data(std::move(gameData))
    , points(0)
    , gameOverHandled(false)
    , captureTaken(false)
    , musicStarted(0)
    , lightPosition(0.0f, 0.0f)
    , spawnTimer(0.0f)
    , spawnInterval(0.0f)
    , homeHovered(0)
{
    // Every game numbers its captures from 0 again.
    data->capture.NewGame();
}

void GameState::Setup()
{
    // The first press of C costs the play no more than the next ones.
    data->capture.Prepare(data->window);
    data->assets.LoadTexture("Game Background", kBackgroundFile, true);
    data->assets.LoadTexture("Home Button", kHomeButtonFile, true);
    background.setTexture(data->assets.GetTexture("Game Background"));
    homeButton.setTexture(data->assets.GetTexture("Home Button"));
    homeButton.setPosition(kHomeButtonPosition);

    lightPosition = kLightStart;
    light.Init(sf::Color::White, lightPosition, kLightStartPower);

    InitBulletTexture();
    InitHud();
    points = 0;
    gameOverHandled = false;
    player = std::make_unique<Player>();
    spawnInterval = kSpawnInterval;
    spawnTimer = kSpawnInterval;
    InitSounds();
}

void GameState::InitHud()
{
    font.loadFromFile(kFontFile);

    pointsText = MakeText(font, "TEST", 40, sf::Color::White);
    pointsText.setPosition(1600.0f, 25.0f);
    pauseHintText = MakeText(font, "Press P for Pause the Game", 20, sf::Color::White);
    pauseHintText.setPosition(1600.0f, 1000.0f);

    // Centred in the layout area, measured while still at (0, 0).
    gameOverText = MakeText(font, "Game Over!", 60, sf::Color::Red);
    const sf::Vector2f window(data->window.GetLayoutSize());
    const sf::FloatRect bounds = gameOverText.getGlobalBounds();
    gameOverText.setPosition(window.x / 2.0f - bounds.width / 2.0f, window.y / 2.0f - bounds.height / 2.0f);

    hpBar = MakeBar({kHpBarLength, 25.0f}, sf::Color::Red, {20.0f, 20.0f});
    hpBarBack = hpBar;
    hpBarBack.setFillColor(sf::Color(25, 25, 25, 200));
    energyBar = MakeBar({kEnergyBarLength, 20.0f}, sf::Color::Blue, {20.0f, 50.0f});
    energyBarBack = energyBar;
    energyBarBack.setFillColor(sf::Color(25, 25, 50, 200));
}

void GameState::InitSounds()
{
    AssetStore& assets = data->assets;
    assets.LoadSoundBuffer("FIRE_BUFFER", "Resources/sound/Bullet Sound.wav", false);
    assets.SetSoundBuffer("FIRE_SOUND", assets.GetSoundBuffer("FIRE_BUFFER"));
    assets.LoadSoundBuffer("BREAK_BUFFER", "Resources/sound/Rock Break.wav", false);
    assets.SetSoundBuffer("BREAK_SOUND", assets.GetSoundBuffer("BREAK_BUFFER"));
    // The main menu opened the music; the game only makes it loop.
    assets.GetMusic(kMusic).setLoop(true);
}

void GameState::InitBulletTexture()
{
    data->assets.LoadTexture("Bullet", kBulletFile, true);
    sf::Texture& bullet = localTextures["BULLET"];
    bullet = sf::Texture();
    bullet.loadFromImage(ReadPackedImage(kBulletFile));
}

void GameState::ProcessEvents()
{
    sf::Event event;
    while (data->window.PollEvent(event))
        HandleEvent(event);
}

void GameState::HandleEvent(const sf::Event& event)
{
    if (event.type == sf::Event::Closed) {
        data->assets.GetMusic(kMusic).stop();
        data->window.close();
    }
    if (data->input.IsPress(event, Action::Capture))
        CaptureShownFrame();
    ShowPointerFor(event);
    // The home button after game over: a pad's D-pad lights it, A takes it.
    if (event.type == sf::Event::MouseMoved)
        homeCursor.PointerMoved();
    if (!IsPlaying() && event.type == sf::Event::JoystickButtonPressed)
        homeCursor.Push(static_cast<PadButton>(event.joystickButton.button), HomeUnderPointer());
    const bool homeByPad = PadState::IsPress(event, PadButton::South) && homeCursor.Lit(HomeUnderPointer());
    // A held button over the home button counts on every event, whatever its type.
    if (!IsPlaying() && (homeByPad || data->input.IsSpriteClicked(homeButton, sf::Mouse::Left, data->window))) {
        data->assets.GetMusic(kMusic).stop();
        data->stateStack.PushState(std::make_unique<MainMenuState>(data), true);
    }
    // A player who turns to another program finds the game paused, as if P
    // had been pressed, rather than hit by rocks they could not see coming;
    // so does one whose pad came out.
    const bool pauseKey = data->input.IsPress(event, Action::Pause);
    const bool inputLost = event.type == sf::Event::LostFocus || event.type == sf::Event::JoystickDisconnected;
    if (IsPlaying() && (pauseKey || inputLost))
        data->stateStack.PushState(std::make_unique<PauseState>(data), false);
}

void GameState::ShowPointerFor(const sf::Event& event)
{
    // A ship flown with keys or a pad has no use for the pointer over it;
    // the mouse brings it back the moment it moves.
    if (event.type == sf::Event::MouseMoved)
        data->window.SetPointerVisible(true);
    else if (IsPlaying() && (event.type == sf::Event::KeyPressed || event.type == sf::Event::JoystickButtonPressed))
        data->window.SetPointerVisible(false);
}

void GameState::Suspend()
{
    // The pause screen is worked with the pointer.
    data->window.SetPointerVisible(true);
}

GameState::~GameState()
{
    data->window.SetPointerVisible(true);
}

void GameState::Update(float /*dt*/)
{
    // The game plays only while its window has the keyboard: a game started
    // or resumed without it is paused at once, as one that loses it is.
    if (IsPlaying() && !data->input.HasFocus(data->window))
        data->stateStack.PushState(std::make_unique<PauseState>(data), false);

    if (IsPlaying()) {
        UpdateInput();
        player->UpdateAttack();
        ClampPlayer();
        UpdateBullets();
        UpdateEnemies();
        UpdateBulletHits();
        UpdateHud();
        UpdateLight();
    } else {
        UpdateGameOver();
    }
    captureTaken = false;

    // The menu stopped the music before it made this screen, so it starts
    // again from its beginning, once, on the first step.
    if (musicStarted == 0) {
        data->assets.GetMusic(kMusic).play();
        ++musicStarted;
    }
}

bool GameState::IsPlaying() const
{
    return player->GetHealth() != 0;
}

void GameState::UpdateInput()
{
    const InputQueries& input = data->input;
    // Without the keyboard nothing held flies or fires the ship (the pause
    // screen is on its way).
    if (!input.HasFocus(data->window))
        return;

    std::array<int, kSteering.size()> held{};
    bool anyHeld = false;
    for (std::size_t i = 0; i < kSteering.size(); ++i) {
        held[i] = input.CountPressed(kSteering[i].action);
        anyHeld = anyHeld || held[i] > 0;
    }
    // Decided once: keys handled after the energy runs out this step still
    // boost.
    const bool hasEnergy = player->GetEnergy() != 0;
    const bool boosting = anyHeld && hasEnergy && input.CountPressed(Action::Boost) > 0;

    for (std::size_t i = 0; i < kSteering.size(); ++i) {
        for (int key = 0; key < held[i]; ++key) {
            if (boosting) {
                player->Move(2.0f * kSteering[i].dx, 2.0f * kSteering[i].dy);
                player->UseEnergy(1);
            } else {
                player->Move(kSteering[i].dx, kSteering[i].dy);
            }
        }
    }

    const bool fire = input.CountPressed(Action::Fire) > 0;
    if (player->IsAttackReady() && fire && player->CanAttack()) {
        data->assets.GetSound("FIRE_SOUND").play();
        FireBullet();
        player->MoveBy(0.0f, kRecoil, false);
    }
}

void GameState::FireBullet()
{
    const sf::FloatRect bounds = player->GetBounds();
    const sf::Vector2f position = player->GetPosition();
    AddBullet(bounds.width * 0.5f + position.x - kBulletHalfWidth, position.y);
}

void GameState::AddBullet(float x, float y)
{
    bullets.push_back(std::make_unique<Bullet>(localTextures.at("BULLET"), x, y, 0.0f, -1.0f, kBulletSpeed));
}

void GameState::AddEnemy(float x, float y)
{
    enemies.push_back(std::make_unique<Enemy>(x, y));
}

void GameState::RemoveEnemiesAndBullets()
{
    bullets.clear();
    enemies.clear();
}

void GameState::ClampPlayer()
{
    const sf::Vector2f window(data->window.GetLayoutSize());

    sf::FloatRect bounds = player->GetBounds();
    if (bounds.left < 0.0f)
        player->SetPosition(0.0f, bounds.top);
    else if (bounds.left + bounds.width >= window.x)
        player->SetPosition(window.x - bounds.width, bounds.top);

    bounds = player->GetBounds();
    if (bounds.top < 0.0f)
        player->SetPosition(bounds.left, 0.0f);
    else if (bounds.top + bounds.height >= window.y)
        player->SetPosition(bounds.left, window.y - bounds.height);
}

void GameState::UpdateBullets()
{
    // A bullet goes once it has wholly left the top of the window.
    for (auto bullet = bullets.begin(); bullet != bullets.end();) {
        (*bullet)->Update();
        const sf::FloatRect bounds = (*bullet)->GetBounds();
        if (bounds.top + bounds.height <= 0.0f)
            bullet = bullets.erase(bullet);
        else
            ++bullet;
    }
}

void GameState::UpdateEnemies()
{
    const sf::Vector2u window = data->window.GetLayoutSize();

    spawnTimer += kSpawnTick;
    if (spawnTimer >= spawnInterval) {
        // Never a division by zero, whatever the layout's size.
        const unsigned spread = std::max(window.x, 1u);
        const float x = static_cast<float>(static_cast<unsigned>(std::rand()) % spread) + kSpawnMarginX;
        enemies.push_back(std::make_unique<Enemy>(x, kSpawnY));
        spawnTimer = 0.0f;
    }

    // Rocks below the window are lost without effect; rocks that touch the
    // ship cost it their damage and break without scoring.
    const float bottom = static_cast<float>(window.y);
    // Losing health does not move the ship: its bounds hold for the whole pass.
    const sf::FloatRect ship = player->GetBounds();
    for (auto enemy = enemies.begin(); enemy != enemies.end();) {
        (*enemy)->Update();
        const sf::FloatRect bounds = (*enemy)->GetBounds();
        if (bounds.top > bottom) {
            enemy = enemies.erase(enemy);
        } else if (bounds.intersects(ship)) {
            player->LoseHealth((*enemy)->GetDamage());
            enemy = enemies.erase(enemy);
            data->assets.GetSound(kBreakSound).play();
        } else {
            ++enemy;
        }
    }
}

void GameState::UpdateBulletHits()
{
    // Bullets stand still during the pass, so each one's bounds are worked out
    // once rather than once per rock; bulletBounds[i] belongs to bullets[i].
    bulletBounds.clear();
    for (const auto& bullet : bullets)
        bulletBounds.push_back(bullet->GetBounds());

    // Oldest rock first; each is broken by the oldest bullet overlapping it,
    // so a bullet breaks one rock at most and the younger ones fly on.
    for (auto enemy = enemies.begin(); enemy != enemies.end();) {
        const sf::FloatRect bounds = (*enemy)->GetBounds();
        const auto hit = std::find_if(bulletBounds.begin(), bulletBounds.end(),
                                      [&bounds](const sf::FloatRect& bullet) { return bullet.intersects(bounds); });
        if (hit == bulletBounds.end()) {
            ++enemy;
            continue;
        }
        points += (*enemy)->GetPoints();
        enemy = enemies.erase(enemy);
        bullets.erase(bullets.begin() + (hit - bulletBounds.begin()));
        bulletBounds.erase(hit);
        data->assets.GetSound(kBreakSound).play();
        player->GainEnergy(kEnergyPerRock);
    }
}

void GameState::UpdateHud()
{
    // Text and shapes rebuild their geometry on every change, so only what
    // differs from the last step is handed to them.
    if (!shownPoints || *shownPoints != points) {
        pointsText.setString("Points: " + std::to_string(static_cast<std::uint32_t>(points)));
        shownPoints = points;
    }
    SetBarLength(hpBar, BarLength(player->GetHealth(), player->GetMaxHealth(), kHpBarLength));
    SetBarLength(energyBar, BarLength(player->GetEnergy(), player->GetMaxEnergy(), kEnergyBarLength));
}

void GameState::UpdateLight()
{
    const sf::Vector2f focus = player->GetFocusPoint();
    lightPosition = {focus.x, kLightFloor - focus.y};
    // Each uniform sent is a round of GL calls; the light already holds
    // whatever did not change since the last step.
    if (light.GetPosition() != lightPosition)
        light.SetPosition(lightPosition);
    if (light.GetPower() != kLightPower)
        light.SetPower(kLightPower);
    if (light.GetColor() != kLightColor)
        light.SetColor(kLightColor);
}

void GameState::UpdateGameOver()
{
    if (!gameOverHandled) {
        bullets.clear();
        enemies.clear();
        // The way home is a button.
        data->window.SetPointerVisible(true);
        gameOverHandled = true;
    }

    if (homeCursor.Lit(HomeUnderPointer())) {
        homeHovered = 1;
        homeButton.setColor(sf::Color::Green);
    } else {
        homeHovered = 0;
    }
    if (homeHovered == 0)
        homeButton.setColor(sf::Color::White);
}

std::optional<std::size_t> GameState::HomeUnderPointer() const
{
    const sf::Vector2i mouse = data->input.GetMousePosition(data->window);
    if (homeButton.getGlobalBounds().contains(static_cast<float>(mouse.x), static_cast<float>(mouse.y)))
        return 0;
    return std::nullopt;
}

void GameState::CaptureShownFrame()
{
    if (captureTaken)
        return;
    // The picture on the screen as the key went down: the next frame is
    // drawn after this step, and a switch to or from fullscreen since then
    // kept it too. It is taken now, before a close later in the same poll.
    data->capture.CaptureShownFrame(data->window);
    captureTaken = true;
}

void GameState::Draw(float /*alpha*/)
{
    GameWindow& window = data->window;
    window.Clear(sf::Color::Black);

    // Game over wipes the world and shows the title and the way home, with
    // the light turned red over the button. The world and the HUD would be
    // cleared away again before anything is shown, so they are not drawn at
    // all then: on the software renderer the backdrop alone costs several
    // times the rest of the game-over frame.
    const bool gameOver = player->GetHealth() <= 0;
    if (!gameOver) {
        window.draw(background);
        player->Render(window);
        for (const auto& bullet : bullets)
            bullet->Render(window);
        for (const auto& enemy : enemies)
            enemy->Render(window);

        window.draw(pointsText);
        window.draw(hpBarBack);
        window.draw(hpBar);
        window.draw(energyBarBack);
        window.draw(energyBar);
        window.draw(pauseHintText);
    } else {
        lightPosition = homeButton.getPosition();
        // As in UpdateLight: the light keeps what it was sent last frame.
        if (light.GetColor() != sf::Color::Red)
            light.SetColor(sf::Color::Red);
        if (light.GetPosition() != lightPosition)
            light.SetPosition(lightPosition);
        window.draw(gameOverText);
        window.draw(homeButton);
    }
    window.display();
}

Player& GameState::GetPlayer()
{
    return *player;
}

std::int32_t GameState::GetPoints() const
{
    return points;
}

const sf::Text& GameState::GetPointsText() const
{
    return pointsText;
}

const sf::RectangleShape& GameState::GetHpBar() const
{
    return hpBar;
}

const sf::RectangleShape& GameState::GetEnergyBar() const
{
    return energyBar;
}

const LightEffect& GameState::GetLight() const
{
    return light;
}

const std::vector<std::unique_ptr<Bullet>>& GameState::GetBullets() const
{
    return bullets;
}

const std::vector<std::unique_ptr<Enemy>>& GameState::GetEnemies() const
{
    return enemies;
}

const sf::Sprite& GameState::GetHomeButton() const
{
    return homeButton;
}

const sf::Text& GameState::GetGameOverText() const
{
    return gameOverText;
}

bool GameState::IsCaptureTaken() const
{
    return captureTaken;
}

bool GameState::IsGameOverHandled() const
{
    return gameOverHandled;
}

} // namespace Vexa
