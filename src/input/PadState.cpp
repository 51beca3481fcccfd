#include "input/PadState.hpp"

namespace Vexa {

namespace {

std::size_t Bit(PadButton button)
{
    return static_cast<std::size_t>(button);
}

sf::Event PadEvent(sf::Event::EventType type, unsigned id, std::size_t button)
{
    sf::Event event{};
    event.type = type;
    event.joystickButton.joystickId = id;
    event.joystickButton.button = static_cast<unsigned>(button);
    return event;
}

} // namespace

void PadState::Connect(unsigned id, const PadLayout& layout, const Raw& now)
{
    Pad pad{layout, now, {}};
    pad.held = Logical(layout, now);
    pads.insert_or_assign(id, pad);
}

void PadState::Disconnect(unsigned id, std::vector<sf::Event>& out)
{
    const auto pad = pads.find(id);
    if (pad == pads.end())
        return;
    for (std::size_t i = 0; i < kButtonCount; ++i)
        if (pad->second.held.test(i))
            out.push_back(PadEvent(sf::Event::JoystickButtonReleased, id, i));
    pads.erase(pad);
}

void PadState::Handle(const sf::Event& raw, std::vector<sf::Event>& out)
{
    switch (raw.type) {
    case sf::Event::JoystickButtonPressed:
    case sf::Event::JoystickButtonReleased: {
        const auto pad = pads.find(raw.joystickButton.joystickId);
        if (pad == pads.end() || raw.joystickButton.button >= sf::Joystick::ButtonCount)
            return;
        pad->second.raw.buttons.set(raw.joystickButton.button, raw.type == sf::Event::JoystickButtonPressed);
        Refresh(pad->first, pad->second, out);
        break;
    }
    case sf::Event::JoystickMoved: {
        const auto pad = pads.find(raw.joystickMove.joystickId);
        if (pad == pads.end() || static_cast<unsigned>(raw.joystickMove.axis) >= sf::Joystick::AxisCount)
            return;
        pad->second.raw.axes[static_cast<std::size_t>(raw.joystickMove.axis)] = raw.joystickMove.position;
        Refresh(pad->first, pad->second, out);
        break;
    }
    default:
        break;
    }
}

void PadState::Refresh(unsigned id, Pad& pad, std::vector<sf::Event>& out)
{
    const std::bitset<kButtonCount> now = Logical(pad.layout, pad.raw);
    for (std::size_t i = 0; i < kButtonCount; ++i) {
        if (now.test(i) == pad.held.test(i))
            continue;
        out.push_back(PadEvent(now.test(i) ? sf::Event::JoystickButtonPressed : sf::Event::JoystickButtonReleased, id, i));
        if (now.test(i))
            tapped.set(i);
    }
    pad.held = now;
}

std::bitset<PadState::kButtonCount> PadState::Logical(const PadLayout& layout, const Raw& raw)
{
    std::bitset<kButtonCount> held;
    for (unsigned i = 0; i < sf::Joystick::ButtonCount; ++i)
        if (raw.buttons.test(i))
            if (const std::optional<PadButton> button = layout.ButtonFor(i))
                held.set(Bit(*button));

    const PadReading reading = layout.Read(raw.axes);
    const auto push = [&held](PadButton button, bool pushed) {
        if (pushed)
            held.set(Bit(button));
    };
    push(PadButton::DpadLeft, reading.dpad.x < 0.0f || reading.leftStick.x < -kStickDeadZone);
    push(PadButton::DpadRight, reading.dpad.x > 0.0f || reading.leftStick.x > kStickDeadZone);
    push(PadButton::DpadUp, reading.dpad.y < 0.0f || reading.leftStick.y < -kStickDeadZone);
    push(PadButton::DpadDown, reading.dpad.y > 0.0f || reading.leftStick.y > kStickDeadZone);
    push(PadButton::LeftTrigger, reading.leftTrigger > kTriggerPressed);
    push(PadButton::RightTrigger, reading.rightTrigger > kTriggerPressed);
    return held;
}

bool PadState::IsPress(const sf::Event& event, PadButton button)
{
    return event.type == sf::Event::JoystickButtonPressed && event.joystickButton.button == Bit(button);
}

bool PadState::IsHeld(PadButton button) const
{
    for (const auto& [id, pad] : pads)
        if (pad.held.test(Bit(button)))
            return true;
    return false;
}

bool PadState::IsDownThisStep(PadButton button) const
{
    return tapped.test(Bit(button)) || IsHeld(button);
}

void PadState::EndStep()
{
    tapped.reset();
}

bool PadState::IsConnected(unsigned id) const
{
    return pads.count(id) > 0;
}

std::size_t PadState::ConnectedCount() const
{
    return pads.size();
}

} // namespace Vexa
