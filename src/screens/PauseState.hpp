#pragma once

#include "core/GameData.hpp"
#include "core/State.hpp"
#include "screens/MenuCursor.hpp"

#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Window/Event.hpp>

#include <optional>

namespace Vexa {

// Shown over a paused game: the menu background with two picture buttons. The
// pause button resumes the game underneath, the home button abandons it for a
// new main menu. The button under the pointer is tinted green.
class PauseState : public State {
public:
    static constexpr float kPauseButtonCentreX = 768.0f;
    static constexpr float kHomeButtonCentreX = 1280.0f;
    static constexpr float kButtonCentreY = 540.0f;

    explicit PauseState(GameDataRef data);

    void Setup() override;
    void ProcessEvents() override;
    void Update(float dt) override;
    void Draw(float alpha) override;

    // Clicks are levels, not edges: any event that arrives while the left
    // button is held over a button acts, whatever its type.
    void HandleEvent(const sf::Event& event);

    const sf::Sprite& GetPauseButton() const;
    const sf::Sprite& GetHomeButton() const;
    const sf::Sprite& GetBackground() const;
    bool IsPauseHovered() const;
    bool IsHomeHovered() const;

private:
    void Resume();
    void GoHome();
    // 0 over the resume button, 1 over the home button.
    std::optional<std::size_t> ButtonUnderPointer() const;
    void PlaceCentredAt(sf::Sprite& sprite, float centreX, float centreY);
    int HoverFlag(const sf::Sprite& sprite) const;

    GameDataRef data;
    sf::Sprite background;
    sf::Sprite pauseButton;
    sf::Sprite homeButton;
    int pauseHovered = 0;
    int homeHovered = 0;
    MenuCursor cursor{2};
};

} // namespace Vexa
