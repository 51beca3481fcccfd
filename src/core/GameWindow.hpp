#pragma once

#include "capture/Frame.hpp"
#include "core/Letterbox.hpp"
#include "input/InputState.hpp"
#include "input/SystemKeyboard.hpp"

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/System/String.hpp>
#include <SFML/Window/Event.hpp>

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace Vexa {

// A window that shows the game's fixed layout area on any screen: the layout
// is drawn scaled into the window by one factor, centred, with black bands
// where the shapes differ, and mouse positions come back in layout
// coordinates. Everything the screens draw and test is in layout pixels; the
// window's real size matters only here.
//
// A window opened with Open can also switch between fullscreen and a window
// (F11 or Alt+Enter) at any moment; the screens and their assets carry on.
class GameWindow : public sf::RenderWindow {
public:
    // The area every screen of the main window is laid out for.
    static constexpr unsigned int kLayoutWidth = 1920;
    static constexpr unsigned int kLayoutHeight = 1080;

    GameWindow() = default;

    // The layout area drawn into this window. Takes effect at once.
    void SetLayoutSize(sf::Vector2u size);
    sf::Vector2u GetLayoutSize() const;
    // Where the layout lies in the window as it is now.
    const Letterbox& GetLetterbox() const;

    // Opens the window the player asked for: fullscreen at the desktop's
    // mode, or a window of `windowedSize` (the desktop's size when 0 x 0) with
    // a title bar, a close button and a border to resize it by.
    void Open(bool fullscreen, sf::Vector2u windowedSize, const sf::String& title);
    // The icon, kept so that a window made again for a switch shows it too.
    void SetIcon(const sf::Image& image);
    // Asks the driver to wait for the display's refresh at every frame shown,
    // here and in every window a switch makes in this one's place. Off, it
    // is asked nothing: every window the media library makes starts without
    // it, and the library's note that the driver cannot set it is left out.
    void SetVerticalSync(bool on);
    // Fullscreen to window or back. Does nothing for a window not made by Open.
    void ToggleFullscreen();
    bool IsFullscreen() const;

    // The next event, as pollEvent gives it, except that the positions of
    // mouse events are layout coordinates, F11 and Alt+Enter switch
    // fullscreen at their press (not at its auto-repeats) and are not handed
    // on, the loss of focus that a fullscreen window's own keyboard
    // grab causes is not news, and a pad's raw buttons and axes come out as
    // the game's pad buttons (JoystickButtonPressed / Released with a
    // PadButton for a button; none while the window is without the keyboard). Every event handed on has gone into
    // the window's input state first, so a screen judges it on the state as
    // of that event; a key event with what the system tells of its key (its
    // place, the layout in force), which decides the action it is for. The
    // first call after the queue ran dry begins a new step: the taps the
    // last step has read are forgotten.
    bool PollEvent(sf::Event& event);
    // The system wants the game to end (a logout, Ctrl+C). The next step's
    // polls hand on what the window has until then, so that what the player
    // did before counts (a capture C asked for is taken); the step after
    // that begins with a close request, as from the close button, and what
    // came later is left unread. A window its screen keeps open through
    // that (the developer window) is closed at the poll after.
    void RequestClose();
    // What PollEvent does to one event; true when the event was used up here.
    // The pad buttons a raw joystick event makes wait for the next PollEvent.
    bool FilterEvent(sf::Event& event);

    // What the player has given this window, as its events said.
    InputState& GetInputState();
    const InputState& GetInputState() const;
    // Whether the window has the keyboard, as its focus events last said
    // (asked of the system when the window was made).
    bool HasKeyboardFocus() const;

    // Hides the pointer while it is over this window, or shows it again.
    // Only a change is passed on to the system; a window made anew for a
    // switch to or from fullscreen keeps it as it was.
    void SetPointerVisible(bool visible);
    bool IsPointerVisible() const;

    // Clears the layout area to `colour` and the bands around it to black.
    void Clear(const sf::Color& colour);

    // Reads the picture the player saw last into `frame` (reusing its
    // memory), at the size it was shown: the window's last displayed frame,
    // or, when the window was made again for a switch to or from fullscreen
    // and nothing was drawn in it yet, the frame it showed before the
    // switch. Returns why there is none, empty when there is.
    std::string ReadShownFrame(Frame& frame);

    // The layout pixel under a window pixel (the pointer's position, say),
    // rounded down; pixels in the bands give positions outside the layout.
    sf::Vector2i MapPixelToLayout(sf::Vector2i pixel) const;

protected:
    void onCreate() override;
    void onResize() override;

private:
    void ApplyLayout();
    void Recreate();
    bool IsOwnGrabsFocusLoss(const sf::Event& event) const;
    void MapToLayout(sf::Event& event) const;
    void ForgetKeysLetGoElsewhere();
    void ConnectPad(unsigned id);
    void ConnectPadsPluggedIn();
    bool FilterPadEvent(const sf::Event& event);
    bool HandleInput(const sf::Event& event);

    sf::Vector2u layoutSize{kLayoutWidth, kLayoutHeight};
    Letterbox letterbox{{kLayoutWidth, kLayoutHeight}, {kLayoutWidth, kLayoutHeight}};
    InputState inputState;
    SystemKeyboard keyboard;
    bool pointerVisible = true;
    std::deque<sf::Event> padEvents;
    // What one raw joystick event made, kept to reuse its memory.
    std::vector<sf::Event> padButtons;
    bool queueDrained = false;
    enum class SystemClose { None, Asked, Due, HandedOn };
    SystemClose systemClose = SystemClose::None;
    bool switchable = false;
    bool fullscreen = false;
    bool verticalSync = false;
    // The size of the window when not fullscreen: the one asked for, then
    // the one the player last gave it.
    sf::Vector2u windowedSize;
    sf::String title;
    sf::Image icon;
    // The last frame of a window that was made again, until the next frame.
    std::optional<Frame> shownBeforeSwitch;
};

} // namespace Vexa
