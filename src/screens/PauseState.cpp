#include "screens/PauseState.hpp"

#include "screens/MainMenuState.hpp"

#include <SFML/Graphics/Color.hpp>

#include <memory>
#include <utility>

namespace Vexa {

PauseState::PauseState(GameDataRef gameData)
    : data(std::move(gameData))
{
}

void PauseState::Setup()
{
    pauseHovered = 0;
    homeHovered = 0;

    data->assets.LoadTexture("Pause Button", "Resources/res/Pause Button.dat", true);
    data->assets.LoadTexture("Home Button", "Resources/res/Home Button.dat", true);

    pauseButton.setTexture(data->assets.GetTexture("Pause Button"));
    // Loaded by the main menu, which always comes before a game.
    background.setTexture(data->assets.GetTexture("Background"));
    homeButton.setTexture(data->assets.GetTexture("Home Button"));

    PlaceCentredAt(pauseButton, kPauseButtonCentreX, kButtonCentreY);
    PlaceCentredAt(homeButton, kHomeButtonCentreX, kButtonCentreY);
}

void PauseState::ProcessEvents()
{
    sf::Event event;
    while (data->window.PollEvent(event))
        HandleEvent(event);
}

void PauseState::HandleEvent(const sf::Event& event)
{
    if (event.type == sf::Event::Closed)
        data->window.close();

    if (data->input.IsSpriteClicked(pauseButton, sf::Mouse::Left, data->window))
        Resume();
    if (data->input.IsSpriteClicked(homeButton, sf::Mouse::Left, data->window))
        GoHome();

    // A pad: Start or B resumes, the D-pad lights the buttons in turn, A
    // takes the one lit.
    if (event.type == sf::Event::MouseMoved)
        cursor.PointerMoved();
    if (event.type == sf::Event::JoystickButtonPressed) {
        const auto button = static_cast<PadButton>(event.joystickButton.button);
        const std::optional<std::size_t> underPointer = ButtonUnderPointer();
        cursor.Push(button, underPointer);
        if (button == PadButton::Start || button == PadButton::East)
            Resume();
        const std::optional<std::size_t> lit = cursor.Lit(underPointer);
        if (button == PadButton::South && lit)
            *lit == 0 ? Resume() : GoHome();
    }
}

void PauseState::Resume()
{
    data->stateStack.PopState();
}

void PauseState::GoHome()
{
    // The pop takes the pause screen off; the replacing push then takes the
    // game under it, so the menu is all that is left.
    data->stateStack.PopState();
    data->stateStack.PushState(std::make_unique<MainMenuState>(data), true);
}

std::optional<std::size_t> PauseState::ButtonUnderPointer() const
{
    if (HoverFlag(pauseButton) == 1)
        return 0;
    if (HoverFlag(homeButton) == 1)
        return 1;
    return std::nullopt;
}

void PauseState::Update(float /*dt*/)
{
    const std::optional<std::size_t> lit = cursor.Lit(ButtonUnderPointer());
    pauseHovered = lit && *lit == 0 ? 1 : 0;
    homeHovered = lit && *lit == 1 ? 1 : 0;

    if (pauseHovered == 1)
        pauseButton.setColor(sf::Color::Green);
    if (homeHovered == 1)
        homeButton.setColor(sf::Color::Green);
    if (pauseHovered == 0)
        pauseButton.setColor(sf::Color::White);
    if (homeHovered == 0)
        homeButton.setColor(sf::Color::White);
}

void PauseState::Draw(float /*alpha*/)
{
    data->window.Clear(sf::Color::Black);
    data->window.draw(background);
    data->window.draw(pauseButton);
    data->window.draw(homeButton);
    data->window.display();
}

const sf::Sprite& PauseState::GetPauseButton() const
{
    return pauseButton;
}

const sf::Sprite& PauseState::GetHomeButton() const
{
    return homeButton;
}

const sf::Sprite& PauseState::GetBackground() const
{
    return background;
}

bool PauseState::IsPauseHovered() const
{
    return pauseHovered == 1;
}

bool PauseState::IsHomeHovered() const
{
    return homeHovered == 1;
}

void PauseState::PlaceCentredAt(sf::Sprite& sprite, float centreX, float centreY)
{
    // Measured at (0, 0) with the default origin, so the bounds are the size.
    const sf::FloatRect bounds = sprite.getGlobalBounds();
    sprite.setPosition(centreX - bounds.width / 2.0f, centreY - bounds.height / 2.0f);
}

int PauseState::HoverFlag(const sf::Sprite& sprite) const
{
    const sf::Vector2i mouse = data->input.GetMousePosition(data->window);
    return sprite.getGlobalBounds().contains(static_cast<float>(mouse.x), static_cast<float>(mouse.y)) ? 1 : 0;
}

} // namespace Vexa
