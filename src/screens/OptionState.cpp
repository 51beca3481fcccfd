#include "screens/OptionState.hpp"

#include "input/PadState.hpp"

#include <SFML/Audio/Music.hpp>
#include <SFML/Graphics/Color.hpp>

#include <utility>

namespace Vexa {

namespace {

constexpr const char* kMusic = "BackgroundMusic";
constexpr float kSilent = 0.0f;
constexpr float kAudible = 100.0f;

} // namespace

OptionState::OptionState(GameDataRef gameData)
    : data(std::move(gameData))
{
}

void OptionState::Setup()
{
    musicText.setFont(data->assets.GetFont("Alger Font"));
    musicText.setCharacterSize(60);
    // A third of the layout area, in whole pixels.
    const sf::Vector2u size = data->window.GetLayoutSize();
    musicText.setPosition(static_cast<float>(size.x / 3u), static_cast<float>(size.y / 3u));
    musicText.setString("Music: Off");
}

void OptionState::ProcessEvents()
{
    sf::Event event;
    while (data->window.PollEvent(event))
        HandleEvent(event);
}

void OptionState::HandleEvent(const sf::Event& event)
{
    if (event.type == sf::Event::Closed)
        data->window.close();
    // A pad's B is Escape here, and A switches the music, the one item.
    const bool escape = event.type == sf::Event::KeyPressed && event.key.code == sf::Keyboard::Escape;
    if (escape || PadState::IsPress(event, PadButton::East))
        data->stateStack.PopState();
    if (PadState::IsPress(event, PadButton::South))
        ToggleMusic();
    // Only the press itself toggles: a held button or a drag onto the text
    // must not flip the music back and forth.
    if (event.type == sf::Event::MouseButtonPressed && event.mouseButton.button == sf::Mouse::Left
        && data->input.IsTextClicked(musicText, sf::Mouse::Left, data->window))
        ToggleMusic();
}

void OptionState::ToggleMusic()
{
    sf::Music& music = data->assets.GetMusic(kMusic);
    if (!musicMuted) {
        musicText.setString("Music: Off");
        musicMuted = true;
        music.setVolume(kSilent);
    } else {
        musicText.setString("Music: ON");
        musicMuted = false;
        music.setVolume(kAudible);
    }
}

void OptionState::Update(float /*dt*/)
{
    // The text follows the music's real volume, which may have been set on an
    // earlier visit, not this screen's own toggle.
    const float volume = data->assets.GetMusic(kMusic).getVolume();
    if (volume == kSilent)
        musicText.setString("Music: Off");
    else if (volume > kSilent)
        musicText.setString("Music: ON");
}

void OptionState::Draw(float /*alpha*/)
{
    data->window.Clear(sf::Color::Blue);
    data->window.draw(musicText);
    data->window.display();
}

const sf::Text& OptionState::MusicText() const
{
    return musicText;
}

bool OptionState::IsMusicMuted() const
{
    return musicMuted;
}

} // namespace Vexa
