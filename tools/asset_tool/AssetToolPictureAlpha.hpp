#pragma once

#include <optional>
#include <string>
#include <vector>

// Tells from a picture file's header whether it can hold transparency. A
// sprite packed from a JPEG or a 24-bit BMP comes out opaque everywhere, so
// the game draws its background as a box around the shape: the tool warns.
class AssetToolPictureAlpha
{
public:
    // The kind of picture when it stores no transparency at all ("JPEG",
    // "24-bit BMP", "RGB PNG"); nothing when it does, or
    // when the header is not one this knows (then it stays quiet, not guesses).
    static std::optional<std::string> OpaqueKind(const std::vector<unsigned char>& file);

    // The same for a file on disk; nothing when it cannot be read.
    static std::optional<std::string> OpaqueKindOfFile(const std::string& path);
};
