#include "ScriptedInput.hpp"

#include "input/KeyPlace.hpp"
#include "input/KeyboardLayouts.hpp"

sf::Event PadPress(Vexa::PadButton button)
{
    sf::Event event{};
    event.type = sf::Event::JoystickButtonPressed;
    event.joystickButton = {0, static_cast<unsigned>(button)};
    return event;
}

bool ScriptedInput::IsKeyPressed(sf::Keyboard::Key key) const
{
    return keys.count(key) > 0;
}

bool ScriptedInput::IsButtonPressed(sf::Mouse::Button button) const
{
    return buttons.count(button) > 0;
}

bool ScriptedInput::IsPadButtonPressed(Vexa::PadButton button) const
{
    return pads.count(button) > 0;
}

sf::Vector2i ScriptedInput::GetMousePosition() const
{
    return mouse;
}

bool ScriptedInput::HasFocus() const
{
    return focused;
}

std::optional<Vexa::Action> ScriptedInput::ActionOf(const sf::Event& event) const
{
    switch (event.type) {
    case sf::Event::KeyPressed:
    case sf::Event::KeyReleased:
        return KeyAction(event.key.code);
    case sf::Event::MouseButtonPressed:
    case sf::Event::MouseButtonReleased:
        return controls.ActionOf(event.mouseButton.button);
    case sf::Event::JoystickButtonPressed:
    case sf::Event::JoystickButtonReleased:
        return controls.ActionOf(static_cast<Vexa::PadButton>(event.joystickButton.button));
    default:
        return std::nullopt;
    }
}

int ScriptedInput::CountPressed(Vexa::Action action) const
{
    int count = 0;
    for (const sf::Keyboard::Key key : keys)
        count += KeyAction(key) == action ? 1 : 0;
    for (const Vexa::Binding& binding : controls.BindingsOf(action)) {
        if (binding.kind == Vexa::Binding::Kind::Mouse)
            count += IsButtonPressed(binding.button) ? 1 : 0;
        else if (binding.kind == Vexa::Binding::Kind::Pad)
            count += IsPadButtonPressed(binding.pad) ? 1 : 0;
    }
    return count;
}

void ScriptedInput::SetControls(const Vexa::Controls& newControls)
{
    controls = newControls;
    keyActions.fill(std::nullopt);
}

std::optional<Vexa::Action> ScriptedInput::KeyAction(sf::Keyboard::Key key) const
{
    if (key < 0 || key >= sf::Keyboard::KeyCount)
        return controls.ActionOf(Vexa::KeyboardKey{key, std::nullopt}, Vexa::KeyboardLayouts::UsOnly());
    auto& known = keyActions[static_cast<std::size_t>(key)];
    if (!known)
        known = controls.ActionOf(Vexa::KeyboardKey{key, Vexa::KeyPlaces::FromUsKey(key)},
                                  Vexa::KeyboardLayouts::UsOnly());
    return *known;
}
