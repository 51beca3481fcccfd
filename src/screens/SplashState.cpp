#include "screens/SplashState.hpp"

#include "screens/MainMenuState.hpp"

#include <SFML/Graphics/Color.hpp>

#include <utility>

namespace Vexa {

SplashState::SplashState(GameDataRef gameData)
    : data(std::move(gameData))
{
}

void SplashState::Setup()
{
    data->assets.LoadTexture("Game Background", "Resources/res/Game Background.dat", true);
    background.setTexture(data->assets.GetTexture("Game Background"));
    data->assets.LoadFont("Alger Font", "Resources/fonts/ALGER.ttf");
    data->assets.LoadFont("Party Font", "Resources/fonts/PartyConfettiRegular.ttf");

    loadingText.setFont(data->assets.GetFont("Alger Font"));
    loadingText.setCharacterSize(64);
    loadingText.setString("LOADING..");
    const sf::FloatRect bounds = loadingText.getGlobalBounds();
    loadingText.setOrigin(bounds.width / 2.0f, bounds.height / 2.0f);
    loadingText.setPosition(960.0f, 540.0f);
}

void SplashState::ProcessEvents()
{
    sf::Event event;
    while (data->window.PollEvent(event))
        HandleEvent(event);
}

void SplashState::HandleEvent(const sf::Event& event)
{
    if (event.type == sf::Event::Closed)
        data->window.close();
}

void SplashState::Update(float /*dt*/)
{
    if (IsDelayOver())
        data->stateStack.PushState(std::make_unique<MainMenuState>(data), true);
}

bool SplashState::IsDelayOver() const
{
    return IsDelayOverAfter(clock.getElapsedTime());
}

bool SplashState::IsDelayOverAfter(sf::Time elapsed)
{
    return static_cast<double>(elapsed.asSeconds()) > kDelay;
}

void SplashState::Draw(float /*alpha*/)
{
    data->window.Clear(sf::Color::Red);
    data->window.draw(background);
    data->window.draw(loadingText);
    data->window.display();
}

} // namespace Vexa
