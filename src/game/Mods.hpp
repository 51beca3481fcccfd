#pragma once

namespace Vexa {

// Something that tunes a game object from a data file the player may edit.
class Mods {
public:
    virtual ~Mods() = default;

    // Fills the modifier's values, from its file or from its defaults.
    virtual void Load() = 0;
    // Switches reading of the file on or off; a disabled modifier gives its defaults.
    virtual void SetEnabled(bool enabled) = 0;
};

} // namespace Vexa
