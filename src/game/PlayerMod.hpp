#pragma once

#include "game/Mods.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iosfwd>
#include <string>

namespace Vexa {

// The ship's four statistics, read from "Resources/Data/playerData.vexamod":
// one number at the start of each of the first four lines (speed, shot
// cooldown, health, boost energy), anything after the number ignored.
class PlayerMod : public Mods {
public:
    static constexpr const char* kFile = "Resources/Data/playerData.vexamod";
    static constexpr float kDefaultSpeed = 4.05f;
    static constexpr float kDefaultAttackCooldown = 10.0f;
    static constexpr std::int32_t kDefaultHealth = 100;
    static constexpr std::int32_t kDefaultEnergy = 0;
    static constexpr std::size_t kMaxFileBytes = 64 * 1024;
    static constexpr int kValueLines = 4;
    // The fastest ship the file may ask for, either way: 2^22 pixels per step.
    // A boosted step moves twice the speed per key, and a letter and its arrow
    // held together move it twice again, so one step moves the ship at most
    // 2^24 pixels: within the range where a float still counts whole pixels.
    // Beyond it the ship's position loses its own width (and, further on,
    // overflows to infinity), and the window's edge can no longer bring the
    // whole ship back.
    static constexpr float kMaxSpeed = 4194304.0f;

    // What the game makes of one of the four value lines.
    struct LineReading {
        bool present = false; // the text holds this line
        std::string text;     // the line without its line feed
        double value = 0.0;   // the float or 32-bit integer at its start, when there is no fault
        std::string fault;    // what is wrong with the line; empty when it gives a value
    };

    PlayerMod();

    // All four values come from the file, or all four are the defaults: when
    // the modifier is disabled or the file cannot be opened (silently), and
    // when a value is missing, has no number at its start, is out of range or
    // is not finite (nan, inf), or when the speed is beyond kMaxSpeed (then one warning through "VexaLogger" names
    // the file, line and fault). A UTF-8 byte-order mark before the first
    // line is skipped.
    // Something other than a regular file under the name (a folder, a pipe, a
    // device) counts as broken: it is not read at all.
    void Load() override;
    // Reads the four values from an open text stream as Load reads the file,
    // with the same all-or-nothing defaults and warning. At most kMaxFileBytes
    // are read: four numbers and their comments fit easily, and an endless or
    // huge stream cannot keep the game reading.
    void LoadFrom(std::istream& in);
    // Each value line of a text read on its own, exactly as LoadFrom reads it
    // (LoadFrom takes the values when no line has a fault, and warns about the
    // first one otherwise). Lets the asset tool show a modder every fault at once.
    static std::array<LineReading, kValueLines> ReadValueLines(std::istream& in);
    void SetEnabled(bool isEnabled) override;

    bool IsEnabled() const;
    float GetSpeed() const;
    float GetAttackCooldown() const;
    std::int32_t GetHealth() const;
    std::int32_t GetEnergy() const;

private:
    void UseDefaults();

    std::ifstream file;
    bool enabled;
    float speed;
    float attackCooldown;
    std::int32_t health;
    std::int32_t energy;
};

} // namespace Vexa
