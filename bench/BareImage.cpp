#include "BareImage.hpp"

#include <cstdint>
#include <cstdio>
#include <memory>

namespace Bench {

sf::Image ReadWholeFileIntoImage(const std::string& path)
{
    sf::Image image;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return image;
    std::fseek(file, 0, SEEK_END);
    const long size = std::ftell(file);
    std::fseek(file, 0, SEEK_SET);
    if (size < 8) {
        std::fclose(file);
        return image;
    }

    // Left uninitialised: the read fills every byte.
    std::unique_ptr<std::uint8_t[]> bytes(new std::uint8_t[static_cast<std::size_t>(size)]);
    const std::size_t got = std::fread(bytes.get(), 1, static_cast<std::size_t>(size), file);
    std::fclose(file);

    auto word = [&bytes](std::size_t at) {
        return static_cast<unsigned>(bytes[at]) | static_cast<unsigned>(bytes[at + 1]) << 8 |
               static_cast<unsigned>(bytes[at + 2]) << 16 | static_cast<unsigned>(bytes[at + 3]) << 24;
    };
    const unsigned width = word(0);
    const unsigned height = word(4);
    if (got == static_cast<std::size_t>(size) && 8 + std::size_t{width} * height * 4 <= got)
        image.create(width, height, bytes.get() + 8);
    return image;
}

} // namespace Bench
