#include "input/InputState.hpp"

namespace Vexa {

namespace {

const KeyboardLayouts& UsKeyboard()
{
    static const KeyboardLayouts us = KeyboardLayouts::UsOnly();
    return us;
}

} // namespace

bool InputState::Handle(const sf::Event& event)
{
    const bool keyEvent = event.type == sf::Event::KeyPressed || event.type == sf::Event::KeyReleased;
    const sf::Keyboard::Key code = keyEvent ? event.key.code : sf::Keyboard::Unknown;
    return Handle(event, {code, KeyPlaces::FromUsKey(code)}, UsKeyboard());
}

bool InputState::Handle(const sf::Event& event, const KeyboardKey& key, const KeyboardLayouts& layouts)
{
    const std::optional<std::size_t> id = IdOf(key);
    switch (event.type) {
    case sf::Event::KeyPressed:
        if (id ? idsHeld.test(*id) : IsKeyHeld(event.key.code)) {
            // The key's auto-repeat: it acts for what it went down for, and
            // it is no new press of a key held.
            lastKeyAction = id ? idActions[*id] : std::nullopt;
            return false;
        }
        SetKey(event.key.code, true);
        lastKeyAction.reset();
        if (id) {
            idsHeld.set(*id);
            idsTapped.set(*id);
            idCodes[*id] = event.key.code;
            idActions[*id] = lastKeyAction = controls.ActionOf(key, layouts);
            CountKeyActions();
        }
        break;
    case sf::Event::KeyReleased:
        lastKeyAction.reset();
        if (id && idsHeld.test(*id)) {
            // A layout switched while the key was down may have given it
            // another SFML name by now: it lets go of the name and the
            // action it went down with.
            SetKey(idCodes[*id], false);
            lastKeyAction = idActions[*id];
            idsHeld.reset(*id);
            CountKeyActions();
        } else {
            SetKey(event.key.code, false);
        }
        break;
    case sf::Event::MouseButtonPressed:
        pointer = {event.mouseButton.x, event.mouseButton.y};
        SetButton(event.mouseButton.button, true);
        break;
    case sf::Event::MouseButtonReleased:
        pointer = {event.mouseButton.x, event.mouseButton.y};
        SetButton(event.mouseButton.button, false);
        break;
    case sf::Event::MouseMoved:
        pointer = {event.mouseMove.x, event.mouseMove.y};
        break;
    case sf::Event::MouseLeft:
        // A button held while the pointer left keeps the window's grab, and
        // its moves still arrive; otherwise nothing here is under it.
        if (buttonsHeld.none())
            pointer = {kNowhere, kNowhere};
        break;
    case sf::Event::LostFocus:
        SetFocus(false);
        break;
    case sf::Event::GainedFocus:
        SetFocus(true);
        break;
    default:
        break;
    }
    return true;
}

bool InputState::IsKeyHeld(sf::Keyboard::Key key) const
{
    return IsKnown(key) && keysHeld.test(static_cast<std::size_t>(key));
}

bool InputState::IsButtonHeld(sf::Mouse::Button button) const
{
    return IsKnown(button) && buttonsHeld.test(static_cast<std::size_t>(button));
}

bool InputState::IsKeyDownThisStep(sf::Keyboard::Key key) const
{
    return IsKnown(key) && (keysHeld.test(static_cast<std::size_t>(key)) || keysTapped.test(static_cast<std::size_t>(key)));
}

bool InputState::IsButtonDownThisStep(sf::Mouse::Button button) const
{
    return IsKnown(button) &&
           (buttonsHeld.test(static_cast<std::size_t>(button)) || buttonsTapped.test(static_cast<std::size_t>(button)));
}

bool InputState::IsPadButtonDownThisStep(PadButton button) const
{
    return focus && pads.IsDownThisStep(button);
}

void InputState::SetControls(const Controls& newControls)
{
    controls = newControls;
}

const Controls& InputState::GetControls() const
{
    return controls;
}

std::optional<Action> InputState::ActionOf(const sf::Event& event) const
{
    switch (event.type) {
    case sf::Event::KeyPressed:
    case sf::Event::KeyReleased:
        return lastKeyAction;
    case sf::Event::MouseButtonPressed:
    case sf::Event::MouseButtonReleased:
        return controls.ActionOf(event.mouseButton.button);
    case sf::Event::JoystickButtonPressed:
    case sf::Event::JoystickButtonReleased:
        return controls.ActionOf(static_cast<PadButton>(event.joystickButton.button));
    default:
        return std::nullopt;
    }
}

int InputState::CountDownThisStep(Action action) const
{
    int count = keysDownFor[static_cast<std::size_t>(action)];
    for (const Binding& binding : controls.BindingsOf(action)) {
        if (binding.kind == Binding::Kind::Mouse && IsButtonDownThisStep(binding.button))
            ++count;
        else if (binding.kind == Binding::Kind::Pad && IsPadButtonDownThisStep(binding.pad))
            ++count;
    }
    return count;
}

PadState& InputState::GetPads()
{
    return pads;
}

const PadState& InputState::GetPads() const
{
    return pads;
}

sf::Vector2i InputState::GetPointer() const
{
    return pointer;
}

void InputState::SetPointer(sf::Vector2i layoutPoint)
{
    pointer = layoutPoint;
}

bool InputState::HasFocus() const
{
    return focus;
}

void InputState::SetFocus(bool focused)
{
    focus = focused;
    if (!focus)
        ReleaseAll();
}

void InputState::ReleaseAll()
{
    keysHeld.reset();
    keysTapped.reset();
    buttonsHeld.reset();
    buttonsTapped.reset();
    idsHeld.reset();
    idsTapped.reset();
    CountKeyActions();
}

void InputState::ReleaseUnless(const std::function<bool(sf::Keyboard::Key)>& keyStillDown,
                               const std::function<bool(sf::Mouse::Button)>& buttonStillDown)
{
    for (std::size_t i = 0; i < keysHeld.size(); ++i)
        if (keysHeld.test(i) && !keyStillDown(static_cast<sf::Keyboard::Key>(i)))
            keysHeld.reset(i);
    for (std::size_t i = 0; i < buttonsHeld.size(); ++i)
        if (buttonsHeld.test(i) && !buttonStillDown(static_cast<sf::Mouse::Button>(i)))
            buttonsHeld.reset(i);
    // A key the system has no SFML name for cannot be asked about: let go of
    // it rather than keep it down for good.
    for (std::size_t i = 0; i < idsHeld.size(); ++i)
        if (idsHeld.test(i) && (!IsKnown(idCodes[i]) || !keyStillDown(idCodes[i])))
            idsHeld.reset(i);
    CountKeyActions();
}

void InputState::EndStep()
{
    pads.EndStep();
    keysTapped.reset();
    buttonsTapped.reset();
    if (idsTapped.any()) {
        idsTapped.reset();
        CountKeyActions();
    }
}

bool InputState::IsKnown(sf::Keyboard::Key key)
{
    return key >= 0 && key < sf::Keyboard::KeyCount;
}

bool InputState::IsKnown(sf::Mouse::Button button)
{
    return button >= 0 && button < sf::Mouse::ButtonCount;
}

std::optional<std::size_t> InputState::IdOf(const KeyboardKey& key)
{
    if (key.place)
        return static_cast<std::size_t>(*key.place);
    if (IsKnown(key.code))
        return kKeyPlaceCount + static_cast<std::size_t>(key.code);
    return std::nullopt;
}

void InputState::CountKeyActions()
{
    keysDownFor.fill(0);
    const std::bitset<kKeyIds> down = idsHeld | idsTapped;
    if (down.none())
        return;
    for (std::size_t i = 0; i < kKeyIds; ++i)
        if (down.test(i) && idActions[i])
            ++keysDownFor[static_cast<std::size_t>(*idActions[i])];
}

void InputState::SetKey(sf::Keyboard::Key key, bool down)
{
    if (!IsKnown(key))
        return;
    keysHeld.set(static_cast<std::size_t>(key), down);
    if (down)
        keysTapped.set(static_cast<std::size_t>(key));
}

void InputState::SetButton(sf::Mouse::Button button, bool down)
{
    if (!IsKnown(button))
        return;
    buttonsHeld.set(static_cast<std::size_t>(button), down);
    if (down)
        buttonsTapped.set(static_cast<std::size_t>(button));
}

} // namespace Vexa
