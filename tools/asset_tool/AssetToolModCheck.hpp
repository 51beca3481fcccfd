#pragma once

#include <iosfwd>
#include <string>

// check-mod: what the game makes of a ship modifier file, line by line. The
// values and faults come from the game's own PlayerMod, so the report cannot
// drift from what a player gets.
class AssetToolModCheck
{
public:
    explicit AssetToolModCheck(std::string path);

    // Writes the report; returns 0 when the game builds the ship from the
    // file, 1 (bad input) when it falls back to its defaults. Throws
    // AssetToolError when the file cannot be opened at all.
    int Report(std::ostream& out) const;

private:
    std::string path;
};
