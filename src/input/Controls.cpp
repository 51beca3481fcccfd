#include "input/Controls.hpp"

#include <algorithm>

namespace Vexa {

namespace {

using K = sf::Keyboard;

bool Matches(const Binding& binding, const KeyboardKey& key, const KeyboardLayouts& layouts)
{
    switch (binding.kind) {
    case Binding::Kind::Place:
        return key.place == binding.place;
    case Binding::Kind::Character:
        return key.place && layouts.PlaceOf(binding.character) == key.place;
    case Binding::Kind::Key:
        return key.code != K::Unknown && key.code == binding.key;
    default:
        return false;
    }
}

} // namespace

Binding Binding::AtPlace(KeyPlace place)
{
    Binding binding;
    binding.kind = Kind::Place;
    binding.place = place;
    return binding;
}

Binding Binding::Typing(char32_t character)
{
    Binding binding;
    binding.kind = Kind::Character;
    binding.character = KeyboardLayout::Fold(character);
    return binding;
}

Binding Binding::OfKey(sf::Keyboard::Key key)
{
    Binding binding;
    binding.kind = Kind::Key;
    binding.key = key;
    return binding;
}

Binding Binding::OfMouse(sf::Mouse::Button button)
{
    Binding binding;
    binding.kind = Kind::Mouse;
    binding.button = button;
    return binding;
}

Binding Binding::OfPad(PadButton button)
{
    Binding binding;
    binding.kind = Kind::Pad;
    binding.pad = button;
    return binding;
}

bool Binding::operator==(const Binding& other) const
{
    if (kind != other.kind)
        return false;
    switch (kind) {
    case Kind::Place:
        return place == other.place;
    case Kind::Character:
        return character == other.character;
    case Kind::Key:
        return key == other.key;
    case Kind::Mouse:
        return button == other.button;
    case Kind::Pad:
        return pad == other.pad;
    }
    return false;
}

Controls::Controls()
{
    const auto set = [this](Action action, std::vector<Binding> bindings) {
        defaults[static_cast<std::size_t>(action)] = std::move(bindings);
    };
    set(Action::Up, {Binding::AtPlace(KeyPlace::W), Binding::OfKey(K::Up), Binding::OfPad(PadButton::DpadUp)});
    set(Action::Down, {Binding::AtPlace(KeyPlace::S), Binding::OfKey(K::Down), Binding::OfPad(PadButton::DpadDown)});
    set(Action::Left, {Binding::AtPlace(KeyPlace::A), Binding::OfKey(K::Left), Binding::OfPad(PadButton::DpadLeft)});
    set(Action::Right,
        {Binding::AtPlace(KeyPlace::D), Binding::OfKey(K::Right), Binding::OfPad(PadButton::DpadRight)});
    set(Action::Fire, {Binding::OfKey(K::Space), Binding::OfMouse(sf::Mouse::Left), Binding::OfPad(PadButton::South),
                       Binding::OfPad(PadButton::RightTrigger)});
    set(Action::Boost, {Binding::OfKey(K::LShift), Binding::OfKey(K::RShift), Binding::OfPad(PadButton::LeftShoulder),
                        Binding::OfPad(PadButton::LeftTrigger)});
    set(Action::Pause, {Binding::Typing(U'p'), Binding::OfPad(PadButton::Start)});
    set(Action::Capture, {Binding::Typing(U'c'), Binding::OfPad(PadButton::Back)});
    Refresh();
}

void Controls::Give(Action action, const std::vector<Binding>& bindings)
{
    given[static_cast<std::size_t>(action)] = bindings;
    isGiven[static_cast<std::size_t>(action)] = true;
    Refresh();
}

bool Controls::IsGiven(Action action) const
{
    return isGiven[static_cast<std::size_t>(action)];
}

const std::vector<Binding>& Controls::BindingsOf(Action action) const
{
    return inForce[static_cast<std::size_t>(action)];
}

void Controls::Refresh()
{
    const auto givenElsewhere = [this](const Binding& binding) {
        for (std::size_t other = 0; other < kActionCount; ++other)
            if (isGiven[other] && std::find(given[other].begin(), given[other].end(), binding) != given[other].end())
                return true;
        return false;
    };
    for (std::size_t action = 0; action < kActionCount; ++action) {
        if (isGiven[action]) {
            inForce[action] = given[action];
            continue;
        }
        inForce[action].clear();
        for (const Binding& binding : defaults[action])
            if (!givenElsewhere(binding))
                inForce[action].push_back(binding);
    }
}

template <typename Matches>
std::optional<Action> Controls::Find(Matches matches) const
{
    // The player's own choices come first: a key they gave to one action
    // must not do what another action's default would make of it.
    for (const bool player : {true, false})
        for (std::size_t action = 0; action < kActionCount; ++action)
            if (isGiven[action] == player)
                for (const Binding& binding : inForce[action])
                    if (matches(binding))
                        return static_cast<Action>(action);
    return std::nullopt;
}

std::optional<Action> Controls::ActionOf(const KeyboardKey& key, const KeyboardLayouts& layouts) const
{
    return Find([&](const Binding& binding) { return Matches(binding, key, layouts); });
}

std::optional<Action> Controls::ActionOf(sf::Mouse::Button button) const
{
    return Find([button](const Binding& binding) {
        return binding.kind == Binding::Kind::Mouse && binding.button == button;
    });
}

std::optional<Action> Controls::ActionOf(PadButton button) const
{
    return Find([button](const Binding& binding) {
        return binding.kind == Binding::Kind::Pad && binding.pad == button;
    });
}

const char* Controls::Name(Action action)
{
    static constexpr std::array<const char*, kActionCount> kNames{"up",   "down",  "left",  "right",
                                                                   "fire", "boost", "pause", "capture"};
    return kNames[static_cast<std::size_t>(action)];
}

} // namespace Vexa
