#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Vexa {

// The names in the capture folder: the captures' own, "Capture" + number +
// ".jpg", and the hidden ones the game writes a picture under before the
// picture takes its capture's name.
class CaptureName {
public:
    // "Resources/Capture"
    static const char* Folder();
    // "Resources/Capture/Capture" + the number + ".jpg"; negative numbers keep their sign.
    static std::string FileName(std::int16_t number);
    // The number after `number`, wrapping from 32767 to -32768.
    static std::int16_t NextNumber(std::int16_t number);
    // The number whose capture has this name (without the folder), exactly as
    // FileName spells it: "Capture007.jpg" or "Capture+1.jpg" are no capture's.
    static std::optional<std::int16_t> NumberOf(const std::string& name);

    // Where the picture is written first: ".zarkovia-capture-" + the game's
    // process id + "-" + a count + ".tmp" in the capture folder. Hidden, and
    // like nothing a player or another program would name a file.
    static std::string UnfinishedFileName(long processId, unsigned long count);
    // The process that wrote the unfinished file of this name (without the
    // folder), when the name is exactly one UnfinishedFileName gives.
    static std::optional<long> WriterOf(const std::string& name);
};

} // namespace Vexa
