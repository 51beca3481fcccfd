#include "core/GameWindow.hpp"

#include "core/SfmlErrorFilter.hpp"

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/View.hpp>
#include <SFML/OpenGL.hpp>
#include <SFML/Window/Joystick.hpp>
#include <SFML/Window/VideoMode.hpp>
#include <SFML/Window/WindowStyle.hpp>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace Vexa {

namespace {

// A window the player can resize, or a window manager fit above a panel: the
// layout follows whatever size it gets.
constexpr sf::Uint32 kWindowedStyle = sf::Style::Titlebar | sf::Style::Close | sf::Style::Resize;

// Windows' OpenGL header stops at version 1.1; the order came with 1.2.
#ifndef GL_BGRA
#define GL_BGRA 0x80E1
#endif

// What the media library says where the driver cannot set vertical sync.
constexpr const char* kNoVerticalSyncNote = "Setting vertical sync not supported";

// OpenGL keeps one error per kind until asked; there are few kinds.
constexpr int kMostStaleErrors = 16;

bool IsFullscreenSwitch(const sf::Event& event)
{
    return event.type == sf::Event::KeyPressed &&
           (event.key.code == sf::Keyboard::F11 || (event.key.code == sf::Keyboard::Enter && event.key.alt));
}

} // namespace

void GameWindow::SetLayoutSize(sf::Vector2u size)
{
    layoutSize = size;
    ApplyLayout();
}

sf::Vector2u GameWindow::GetLayoutSize() const
{
    return layoutSize;
}

const Letterbox& GameWindow::GetLetterbox() const
{
    return letterbox;
}

void GameWindow::Open(bool startFullscreen, sf::Vector2u size, const sf::String& windowTitle)
{
    switchable = true;
    fullscreen = startFullscreen;
    windowedSize = size;
    title = windowTitle;
    Recreate();
}

void GameWindow::SetIcon(const sf::Image& image)
{
    icon = image;
    // A 0 x 0 icon would be refused; the window then keeps the system's icon.
    if (isOpen() && icon.getSize().x > 0 && icon.getSize().y > 0)
        setIcon(icon.getSize().x, icon.getSize().y, icon.getPixelsPtr());
}

void GameWindow::SetVerticalSync(bool on)
{
    // A window starts without it: the driver is asked only for a change, so
    // that one which cannot do it says nothing unless the player asked.
    if (on == verticalSync)
        return;
    verticalSync = on;
    if (isOpen())
        setVerticalSyncEnabled(on);
}

void GameWindow::ToggleFullscreen()
{
    if (!switchable)
        return;
    // The window comes back from fullscreen as the player left it.
    if (!fullscreen && isOpen())
        windowedSize = getSize();
    fullscreen = !fullscreen;
    Recreate();
}

bool GameWindow::IsFullscreen() const
{
    return switchable && fullscreen;
}

void GameWindow::Recreate()
{
    // A new window shows nothing until its first frame is drawn; a capture
    // asked for in between is of the frame the player saw before.
    if (isOpen()) {
        if (!shownBeforeSwitch) {
            Frame shown;
            if (ReadShownFrame(shown).empty())
                shownBeforeSwitch = std::move(shown);
        }
        // The old window's events not polled yet go with it.
        keyboard.Forget(getSystemHandle());
    }
    // The media library turns vertical sync off in every window it makes,
    // and where the driver cannot, says so on the console, once: a note of
    // something the player never asked for, unless they asked for it.
    const SfmlErrorFilter quiet([this](const std::string& line) { return !verticalSync && line == kNoVerticalSyncNote; });
    const sf::VideoMode desktop = sf::VideoMode::getDesktopMode();
    if (fullscreen) {
        create(desktop, title, sf::Style::Fullscreen);
    } else {
        const bool desktopSized = windowedSize.x == 0 || windowedSize.y == 0;
        const sf::VideoMode mode = desktopSized ? desktop : sf::VideoMode(windowedSize.x, windowedSize.y, desktop.bitsPerPixel);
        create(mode, title, kWindowedStyle);
        // Centred on the desktop. The media library's own guess halves the
        // desktop's width less the window's height for the top, which puts a
        // desktop-sized window half below the screen where no window manager
        // places it instead.
        setPosition({std::max(0, (static_cast<int>(desktop.width) - static_cast<int>(mode.width)) / 2),
                     std::max(0, (static_cast<int>(desktop.height) - static_cast<int>(mode.height)) / 2)});
    }
    // Textures, fonts and shaders live on in the shared context; only what
    // belongs to the window itself has to be given again.
    SetIcon(icon);
}

void GameWindow::RequestClose()
{
    systemClose = SystemClose::Asked;
}

bool GameWindow::PollEvent(sf::Event& event)
{
    if (queueDrained) {
        inputState.EndStep();
        queueDrained = false;
    }
    if (systemClose == SystemClose::Due) {
        systemClose = SystemClose::HandedOn;
        event = sf::Event();
        event.type = sf::Event::Closed;
        return true;
    }
    if (systemClose == SystemClose::HandedOn && isOpen())
        close();
    for (;;) {
        if (!padEvents.empty()) {
            event = padEvents.front();
            padEvents.pop_front();
            return true;
        }
        if (!pollEvent(event))
            break;
        if (!FilterEvent(event))
            return true;
    }
    // What the player did before the system's request gets a whole step;
    // the close comes first in the next.
    if (systemClose == SystemClose::Asked)
        systemClose = SystemClose::Due;
    queueDrained = true;
    return false;
}

bool GameWindow::FilterEvent(sf::Event& event)
{
    if (IsOwnGrabsFocusLoss(event))
        return true;
    if (FilterPadEvent(event))
        return true;
    MapToLayout(event);
    const bool news = HandleInput(event);
    if (IsFullscreenSwitch(event)) {
        // Held down, F11 repeats: the window switches once, at the press.
        if (news)
            ToggleFullscreen();
        return true;
    }
    // A key's auto-repeat goes on to the screen as a press again: what acts
    // on every press (C) acts on each, what acts while held does not see it.
    return false;
}

bool GameWindow::HandleInput(const sf::Event& event)
{
    if (event.type != sf::Event::KeyPressed && event.type != sf::Event::KeyReleased)
        return inputState.Handle(event);
    const KeyboardKey key = keyboard.Describe(getSystemHandle(), event);
    return inputState.Handle(event, key, keyboard.Layouts());
}

bool GameWindow::FilterPadEvent(const sf::Event& event)
{
    padButtons.clear();
    bool usedUp = false;
    switch (event.type) {
    case sf::Event::JoystickConnected:
        ConnectPad(event.joystickConnect.joystickId);
        break;
    case sf::Event::JoystickDisconnected:
        inputState.GetPads().Disconnect(event.joystickConnect.joystickId, padButtons);
        break;
    case sf::Event::JoystickButtonPressed:
    case sf::Event::JoystickButtonReleased:
    case sf::Event::JoystickMoved:
        inputState.GetPads().Handle(event, padButtons);
        usedUp = true;
        break;
    default:
        return false;
    }
    // The pads are the whole machine's: while another program has the
    // keyboard, what is pressed on them is not the game's.
    if (inputState.HasFocus())
        padEvents.insert(padEvents.end(), padButtons.begin(), padButtons.end());
    return usedUp;
}

void GameWindow::ConnectPad(unsigned id)
{
    const sf::Joystick::Identification ids = sf::Joystick::getIdentification(id);
    PadState::Raw now;
    for (unsigned button = 0; button < sf::Joystick::getButtonCount(id) && button < sf::Joystick::ButtonCount; ++button)
        now.buttons.set(button, sf::Joystick::isButtonPressed(id, button));
    for (unsigned axis = 0; axis < sf::Joystick::AxisCount; ++axis) {
        const auto which = static_cast<sf::Joystick::Axis>(axis);
        if (sf::Joystick::hasAxis(id, which))
            now.axes[axis] = sf::Joystick::getAxisPosition(id, which);
    }
    inputState.GetPads().Connect(id, PadLayout::For(ids.vendorId, ids.productId, PadLayout::ThisPlatform()), now);
}

void GameWindow::ConnectPadsPluggedIn()
{
    // A pad plugged in before the window was made sends no event of its own.
    for (unsigned id = 0; id < sf::Joystick::Count; ++id)
        if (sf::Joystick::isConnected(id))
            ConnectPad(id);
}

bool GameWindow::IsOwnGrabsFocusLoss(const sf::Event& event) const
{
    // In fullscreen the media library grabs the keyboard for the window, and
    // the display server reports that as a loss of focus although the window
    // keeps it. No other program can grab the keyboard while that grab holds,
    // so there a loss the system does not confirm is the window's own. A
    // window in a frame grabs nothing: every loss there is real, a screen
    // locker's grab among them, whatever the system says of the focus.
    return event.type == sf::Event::LostFocus && IsFullscreen() && hasFocus();
}

void GameWindow::MapToLayout(sf::Event& event) const
{
    switch (event.type) {
    case sf::Event::MouseMoved: {
        const sf::Vector2i point = MapPixelToLayout({event.mouseMove.x, event.mouseMove.y});
        event.mouseMove.x = point.x;
        event.mouseMove.y = point.y;
        break;
    }
    case sf::Event::MouseButtonPressed:
    case sf::Event::MouseButtonReleased: {
        const sf::Vector2i point = MapPixelToLayout({event.mouseButton.x, event.mouseButton.y});
        event.mouseButton.x = point.x;
        event.mouseButton.y = point.y;
        break;
    }
    case sf::Event::MouseWheelScrolled: {
        const sf::Vector2i point = MapPixelToLayout({event.mouseWheelScroll.x, event.mouseWheelScroll.y});
        event.mouseWheelScroll.x = point.x;
        event.mouseWheelScroll.y = point.y;
        break;
    }
    default:
        break;
    }
}

InputState& GameWindow::GetInputState()
{
    return inputState;
}

const InputState& GameWindow::GetInputState() const
{
    return inputState;
}

void GameWindow::Clear(const sf::Color& colour)
{
    shownBeforeSwitch.reset();
    // A window that was just closed shows nothing whatever is drawn.
    if (!isOpen() || letterbox.IsExact()) {
        clear(colour);
        return;
    }
    clear(sf::Color::Black);
    if (colour != sf::Color::Black) {
        sf::RectangleShape area{sf::Vector2f(layoutSize)};
        area.setFillColor(colour);
        draw(area);
    }
}

std::string GameWindow::ReadShownFrame(Frame& frame)
{
    if (shownBeforeSwitch) {
        frame = *shownBeforeSwitch;
        return {};
    }
    if (!isOpen() || !setActive(true))
        return "the window is closed";
    const sf::Vector2u size = getSize();
    GLint largest[2] = {0, 0};
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, largest);
    if (size.x > static_cast<GLuint>(largest[0]) || size.y > static_cast<GLuint>(largest[1]))
        return "the window (" + std::to_string(size.x) + " x " + std::to_string(size.y) +
               ") is larger than the graphics driver can copy (" + std::to_string(largest[0]) + " x " +
               std::to_string(largest[1]) + ")";
    // The frame last displayed is still in the window's buffer until the
    // next one is drawn. One plain read of it is the least the play waits
    // for: copies through a texture cost the driver several times as much,
    // and in the driver's own order of colours (blue first) the read takes
    // half to two thirds of the time it takes in red-first order.
    frame.Resize(size.x, size.y);
    // Only this read's own error counts.
    for (int stale = 0; stale < kMostStaleErrors && glGetError() != GL_NO_ERROR; ++stale) {
    }
    glReadPixels(0, 0, static_cast<GLsizei>(size.x), static_cast<GLsizei>(size.y), GL_BGRA, GL_UNSIGNED_BYTE,
                 frame.Data());
    if (const GLenum error = glGetError(); error != GL_NO_ERROR)
        return "the graphics driver did not give the picture back (OpenGL error " + std::to_string(error) + ")";
    return {};
}

bool GameWindow::HasKeyboardFocus() const
{
    return inputState.HasFocus();
}

void GameWindow::SetPointerVisible(bool visible)
{
    if (visible == pointerVisible)
        return;
    pointerVisible = visible;
    if (isOpen())
        setMouseCursorVisible(visible);
}

bool GameWindow::IsPointerVisible() const
{
    return pointerVisible;
}

sf::Vector2i GameWindow::MapPixelToLayout(sf::Vector2i pixel) const
{
    const sf::Vector2f point = letterbox.ToLayout(pixel);
    return {static_cast<int>(std::floor(point.x)), static_cast<int>(std::floor(point.y))};
}

void GameWindow::onCreate()
{
    sf::RenderWindow::onCreate();
    ApplyLayout();
    // Notes of a window that had this one's handle before are not its own.
    keyboard.Forget(getSystemHandle());
    if (!pointerVisible)
        setMouseCursorVisible(false);
    // Every window starts without vertical sync.
    if (verticalSync)
        setVerticalSyncEnabled(true);
    // From here on the window's events keep its input state up to date, so
    // the game need not ask the system every step. A window made anew for a
    // switch may have missed the release of a key held through the switch
    // (F11 itself), so the keys held are asked about once, here.
    ForgetKeysLetGoElsewhere();
    inputState.SetFocus(hasFocus());
    ConnectPadsPluggedIn();
    // Where the pointer is, once: until it moves, the screens light what is
    // under it as they would after a move.
    const sf::Vector2i pixel = sf::Mouse::getPosition(*this);
    const sf::Vector2u size = getSize();
    const bool inside = pixel.x >= 0 && pixel.y >= 0 && pixel.x < static_cast<int>(size.x) && pixel.y < static_cast<int>(size.y);
    inputState.SetPointer(inside ? MapPixelToLayout(pixel) : sf::Vector2i(InputState::kNowhere, InputState::kNowhere));
}

void GameWindow::ForgetKeysLetGoElsewhere()
{
    inputState.ReleaseUnless([](sf::Keyboard::Key key) { return sf::Keyboard::isKeyPressed(key); },
                             [](sf::Mouse::Button button) { return sf::Mouse::isButtonPressed(button); });
}

void GameWindow::onResize()
{
    sf::RenderWindow::onResize();
    ApplyLayout();
}

void GameWindow::ApplyLayout()
{
    letterbox = Letterbox(getSize(), layoutSize);
    // At the layout's own size this is exactly the default view, so the
    // picture there is what it would be without any scaling.
    sf::View view(sf::FloatRect(0.0f, 0.0f, static_cast<float>(layoutSize.x), static_cast<float>(layoutSize.y)));
    view.setViewport(letterbox.Viewport());
    setView(view);
}

} // namespace Vexa
