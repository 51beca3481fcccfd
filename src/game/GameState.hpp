#pragma once

#include "core/GameData.hpp"
#include "core/State.hpp"
#include "game/Bullet.hpp"
#include "game/Enemy.hpp"
#include "game/LightEffect.hpp"
#include "game/Player.hpp"
#include "screens/MenuCursor.hpp"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/Window/Event.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Vexa {

// The screen the game is played on: the ship, the HUD and the light while the
// ship lives, the "Game Over!" display with its home button once it is dead.
// Everything moves in whole fixed steps; dt and alpha are not used.
class GameState : public State {
public:
    explicit GameState(GameDataRef data);
    // The pointer shows again over whatever screen comes next.
    ~GameState() override;

    void Setup() override;
    void ProcessEvents() override;
    void Update(float dt) override;
    void Draw(float alpha) override;
    void Suspend() override;

    // One window event: close, the capture and pause controls (C, P and the
    // pads' Back and Start unless the player chose others), the home button
    // after game over (a click, or a pad's A once lit); a lost focus or a
    // pad taken out pauses a game in play. A key or pad button pressed in
    // play hides the pointer over the window; a move of the mouse shows it.
    void HandleEvent(const sf::Event& event);

    Player& GetPlayer();
    std::int32_t GetPoints() const;
    const sf::Text& GetPointsText() const;
    const sf::RectangleShape& GetHpBar() const;
    const sf::RectangleShape& GetEnergyBar() const;
    const LightEffect& GetLight() const;
    const std::vector<std::unique_ptr<Bullet>>& GetBullets() const;
    const std::vector<std::unique_ptr<Enemy>>& GetEnemies() const;
    const sf::Sprite& GetHomeButton() const;
    const sf::Text& GetGameOverText() const;
    // Whether this step has taken its capture already: one a step, however
    // many presses it sees.
    bool IsCaptureTaken() const;
    bool IsGameOverHandled() const;

    // Load hooks for the benchmarks, which time a step at a chosen number of
    // rocks and bullets: put one more into play as the game would, or take
    // every rock and bullet away. The game itself never calls them.
    void AddEnemy(float x, float y);
    void AddBullet(float x, float y);
    void RemoveEnemiesAndBullets();

private:
    void InitHud();
    void InitSounds();
    void InitBulletTexture();

    bool IsPlaying() const;
    void ShowPointerFor(const sf::Event& event);
    void UpdateInput();
    void FireBullet();
    void ClampPlayer();
    void UpdateBullets();
    void UpdateEnemies();
    void UpdateBulletHits();
    void UpdateHud();
    void UpdateLight();
    void UpdateGameOver();
    // 0 while the pointer is over the home button.
    std::optional<std::size_t> HomeUnderPointer() const;
    void CaptureShownFrame();

    GameDataRef data;
    sf::Sprite background;
    sf::Sprite homeButton;
    std::map<std::string, sf::Texture> localTextures;
    std::vector<std::unique_ptr<Bullet>> bullets;
    sf::Font font;
    sf::Text pointsText;
    sf::Text pauseHintText;
    sf::Text gameOverText;
    std::int32_t points;
    bool gameOverHandled;
    bool captureTaken;
    std::uint16_t musicStarted;
    std::unique_ptr<Player> player;
    LightEffect light;
    sf::Vector2f lightPosition;
    sf::RectangleShape hpBar;
    sf::RectangleShape hpBarBack;
    sf::RectangleShape energyBar;
    sf::RectangleShape energyBarBack;
    float spawnTimer;
    float spawnInterval;
    std::vector<std::unique_ptr<Enemy>> enemies;
    std::int32_t homeHovered;
    MenuCursor homeCursor{1};
    // The score the HUD shows, none before the first update step.
    std::optional<std::int32_t> shownPoints;
    // The bullets' bounds during UpdateBulletHits, kept to reuse the memory.
    std::vector<sf::FloatRect> bulletBounds;
};

} // namespace Vexa
