#pragma once

#include "BareFrame.hpp"

#include "core/GameData.hpp"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace Vexa {
class GameState;
class MainMenuState;
class OptionState;
class PauseState;
} // namespace Vexa

class ScriptedInput;

namespace Bench {

// Every screen of the game set up in one real window, each beside a bare
// SFML frame of the same picture made from its own copies of the files:
// what the frame benchmark times and the frame profile counts.
class FrameScreens {
public:
    // "menu", "options", "game" (during play, a full sky), "gameover", "pause".
    static const std::vector<std::string>& Names();

    // Every screen in a window of `windowSize` (the desktop's size when 0 x 0).
    explicit FrameScreens(sf::Vector2u windowSize = {0, 0});
    ~FrameScreens();
    FrameScreens(const FrameScreens&) = delete;
    FrameScreens& operator=(const FrameScreens&) = delete;

    // One frame of the screen's own Draw, or of its bare counterpart.
    void DrawOurs(const std::string& screen);
    void DrawBare(const std::string& screen);

    std::size_t Rocks() const;
    std::size_t Bullets() const;
    // The window every screen draws into.
    Vexa::GameWindow& Window();

private:
    void SetUpMenu();
    void SetUpOptions();
    void SetUpGame();
    void SetUpGameOver();
    void SetUpPause();

    Vexa::GameDataRef data;
    ScriptedInput* player = nullptr;
    std::unique_ptr<Vexa::MainMenuState> menu;
    std::unique_ptr<Vexa::OptionState> options;
    std::unique_ptr<Vexa::GameState> game;
    std::unique_ptr<Vexa::GameState> over;
    std::unique_ptr<Vexa::PauseState> pause;
    BareFrame bareMenu{sf::Color::Black};
    BareFrame bareOptions{sf::Color::Blue};
    BareFrame bareGame{sf::Color::Black};
    BareFrame bareOver{sf::Color::Black};
    BareFrame barePause{sf::Color::Black};
    std::size_t rocks = 0;
    std::size_t bullets = 0;
};

} // namespace Bench
