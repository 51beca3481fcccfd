#pragma once

#include "core/GameData.hpp"
#include "core/State.hpp"
#include "screens/MenuCursor.hpp"

#include <SFML/Config.hpp>
#include <SFML/Graphics/Shader.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/Graphics/VertexArray.hpp>
#include <SFML/Window/Event.hpp>

#include <optional>

namespace Vexa {

// The main menu: the darkened menu backdrop, the play button and the "New
// Game", "Options" and "QUIT" texts, each lit in its own colour under the
// pointer, and the looping menu music.
class MainMenuState : public State {
public:
    explicit MainMenuState(GameDataRef data);

    void Setup() override;
    void ProcessEvents() override;
    void Update(float dt) override;
    void Draw(float alpha) override;

    // One polled event: the close request, then the four items, which act
    // while the left button is held over them whatever the event is; a
    // pad's Start plays, its D-pad lights the items in turn and A takes the
    // one lit.
    void HandleEvent(const sf::Event& event);

    const sf::Sprite& PlayButton() const;
    const sf::Text& NewGameText() const;
    const sf::Text& OptionsText() const;
    const sf::Text& QuitText() const;
    // False when no shader could be built here; the overlay then darkens
    // through its own vertex alpha instead.
    bool IsOverlayShaded() const;

private:
    // The items in reading order.
    enum class Item { Play, NewGame, Options, Quit };

    void Activate(Item item);
    std::optional<std::size_t> ItemUnderPointer() const;
    void LoadAssets();
    void LayOutItems();
    void BuildOverlay();
    void StopMusic();

    GameDataRef data;
    sf::Sprite background;
    sf::Sprite playButton;
    sf::Text quitText;
    sf::Text optionsText;
    sf::Text newGameText;
    sf::VertexArray overlay;
    sf::Shader overlayShader;
    sf::Uint16 musicStarted = 0;
    sf::Int32 optionsHovered = 0;
    sf::Int32 quitHovered = 0;
    sf::Int32 playHovered = 0;
    sf::Int32 newGameHovered = 0;
    bool overlayShaded = false;
    MenuCursor cursor{4};
};

} // namespace Vexa
