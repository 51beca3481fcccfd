#pragma once

#include "core/GameData.hpp"
#include "core/State.hpp"

#include <SFML/Graphics/Text.hpp>
#include <SFML/Window/Event.hpp>

namespace Vexa {

// The blue options screen: one text that switches the menu music off and on.
// The choice lives only in the shared music's volume, so it outlasts the
// screen; Escape goes back to the menu underneath.
class OptionState : public State {
public:
    explicit OptionState(GameDataRef data);

    void Setup() override;
    void ProcessEvents() override;
    void Update(float dt) override;
    void Draw(float alpha) override;

    // One polled event: close request, Escape, or a left press on the text.
    void HandleEvent(const sf::Event& event);

    const sf::Text& MusicText() const;
    bool IsMusicMuted() const;

private:
    void ToggleMusic();

    GameDataRef data;
    sf::Text musicText;
    bool musicMuted = false;
};

} // namespace Vexa
