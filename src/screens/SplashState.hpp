#pragma once

#include "core/GameData.hpp"
#include "core/State.hpp"

#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/System/Clock.hpp>
#include <SFML/System/Time.hpp>
#include <SFML/Window/Event.hpp>

namespace Vexa {

// The red loading screen: loads the backdrop and the shared fonts, shows
// "LOADING.." and hands over to the main menu once kDelay has passed.
class SplashState : public State {
public:
    static constexpr double kDelay = 0.02;

    explicit SplashState(GameDataRef data);

    void Setup() override;
    void ProcessEvents() override;
    void Update(float dt) override;
    void Draw(float alpha) override;

    void HandleEvent(const sf::Event& event);
    // Whether more than kDelay seconds have passed since construction.
    bool IsDelayOver() const;
    // Whether a splash that has been up for `elapsed` hands over: the time
    // in seconds (float), widened to double, is greater than kDelay.
    static bool IsDelayOverAfter(sf::Time elapsed);

private:
    GameDataRef data;
    sf::Clock clock;
    sf::Sprite background;
    sf::Text loadingText;
};

} // namespace Vexa
