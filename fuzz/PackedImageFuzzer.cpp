// libFuzzer target: the packed image reader on any bytes. Beyond the
// sanitizers' checks, the picture must be exactly what the header and the
// bytes after it say, or empty.
#include "assets/PackedFiles.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::uint32_t Le32(const std::uint8_t* bytes, std::size_t size, std::size_t offset)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4 && offset + i < size; ++i)
        value |= static_cast<std::uint32_t>(bytes[offset + i]) << (8 * i);
    return value;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    const sf::Image image = Vexa::ReadPackedImage(in);

    const std::uint64_t width = Le32(data, size, 0);
    const std::uint64_t height = Le32(data, size, 4);
    const bool acceptable = width > 0 && height > 0 && width <= Vexa::kMaxPackedImageSide &&
                            height <= Vexa::kMaxPackedImageSide && width * height <= Vexa::kMaxPackedImagePixels;
    if (!acceptable) {
        if (image.getSize().x != 0 || image.getSize().y != 0)
            std::abort();
        return 0;
    }
    if (image.getSize().x != width || image.getSize().y != height)
        std::abort();

    // The pixels the file holds, then transparent black (a header cut short
    // holds none).
    const std::size_t blockSize = static_cast<std::size_t>(width * height * 4);
    const std::size_t held = size >= 8 ? std::min(size - 8, blockSize) : 0;
    const std::uint8_t* pixels = image.getPixelsPtr();
    if (held > 0 && std::memcmp(pixels, data + 8, held) != 0)
        std::abort();
    // Compared a block at a time: a byte loop over up to 64 MiB would make
    // large headers the whole cost of a run.
    static const std::vector<std::uint8_t> zeros(1 << 20, 0);
    for (std::size_t i = held; i < blockSize; i += zeros.size())
        if (std::memcmp(pixels + i, zeros.data(), std::min(zeros.size(), blockSize - i)) != 0)
            std::abort();
    return 0;
}
