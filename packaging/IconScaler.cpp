/*
 * Scales by exact area coverage in two passes. The constructor stores a squared copy of the
 * picture, and Render only reads that copy, so one scaler can serve many sizes. Resample turns
 * pixels into premultiplied doubles, averages along x into an intermediate buffer, averages that
 * along y, and divides the alpha out again while rounding to bytes. Both passes take their weights
 * from AreaTaps, and nothing is rounded before the last step.
 */
#include "IconScaler.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr unsigned int kChannels = 4;

// The weight is already divided by the cell's width, so summing weight times value gives the mean
// directly.
struct Tap
{
    unsigned int index = 0;
    double weight = 0.0;
};

// For each of `to` cells along one axis, the `from` source cells it overlaps and
// the share of the cell each one covers; the shares of a cell add up to 1.
std::vector<std::vector<Tap>> AreaTaps(unsigned int from, unsigned int to)
{
    // Source cells per destination cell, below 1 when enlarging. From 3 to 2 it is 1.5: cell 0
    // spans 0 to 1.5 and takes source 0 with weight 2/3 and source 1 with 1/3.
    const double scale = static_cast<double>(from) / to;
    std::vector<std::vector<Tap>> taps(to);
    for (unsigned int cell = 0; cell < to; ++cell) {
        const double low = cell * scale;
        const double high = (cell + 1) * scale;
        const auto first = static_cast<unsigned int>(std::floor(low));
        // The cap at from keeps a high edge that rounding pushed past the end from yielding an
        // index outside the source.
        const auto last = std::min(from, static_cast<unsigned int>(std::ceil(high)));
        for (unsigned int source = first; source < last; ++source) {
            const double covered = std::min(high, source + 1.0) - std::max(low, static_cast<double>(source));
            if (covered > 0.0)
                taps[cell].push_back({source, covered / scale});
        }
    }
    return taps;
}

} // namespace

IconScaler::IconScaler(const sf::Image& picture)
    : square(Squared(picture))
{
}

sf::Image IconScaler::Render(unsigned int size) const
{
    return Resample(square, size, size);
}

sf::Image IconScaler::Squared(const sf::Image& picture)
{
    const sf::Vector2u size = picture.getSize();
    const unsigned int side = std::max(size.x, size.y);
    sf::Image result;
    if (side == 0)
        return result;
    result.create(side, side, sf::Color::Transparent);
    // The copy replaces pixels instead of blending them, so the picture's own alpha survives. A 4
    // x 1 picture lands at row 1, with one empty row above and two below.
    result.copy(picture, (side - size.x) / 2, (side - size.y) / 2);
    return result;
}

sf::Image IconScaler::Resample(const sf::Image& source, unsigned int width, unsigned int height)
{
    const sf::Vector2u from = source.getSize();
    sf::Image result;
    if (from.x == 0 || from.y == 0 || width == 0 || height == 0)
        return result;

    // Premultiplied, so a transparent neighbour adds nothing but transparency.
    const sf::Uint8* pixels = source.getPixelsPtr();
    std::vector<double> premultiplied(static_cast<std::size_t>(from.x) * from.y * kChannels);
    for (std::size_t i = 0; i < premultiplied.size(); i += kChannels) {
        const double alpha = pixels[i + 3];
        for (unsigned int c = 0; c < 3; ++c)
            premultiplied[i + c] = pixels[i + c] * alpha / 255.0;
        premultiplied[i + 3] = alpha;
    }

    // Rows first, then columns: the area average is separable.
    const auto columnTaps = AreaTaps(from.x, width);
    // Already at the new width but still at the source height; the second pass reads it by source
    // row.
    std::vector<double> rows(static_cast<std::size_t>(width) * from.y * kChannels, 0.0);
    for (unsigned int y = 0; y < from.y; ++y)
        for (unsigned int x = 0; x < width; ++x)
            for (const Tap& tap : columnTaps[x])
                for (unsigned int c = 0; c < kChannels; ++c)
                    rows[(static_cast<std::size_t>(y) * width + x) * kChannels + c] +=
                        tap.weight * premultiplied[(static_cast<std::size_t>(y) * from.x + tap.index) * kChannels + c];

    const auto rowTaps = AreaTaps(from.y, height);
    std::vector<double> cells(static_cast<std::size_t>(width) * height * kChannels, 0.0);
    for (unsigned int y = 0; y < height; ++y)
        for (const Tap& tap : rowTaps[y])
            for (unsigned int x = 0; x < width; ++x)
                for (unsigned int c = 0; c < kChannels; ++c)
                    cells[(static_cast<std::size_t>(y) * width + x) * kChannels + c] +=
                        tap.weight * rows[(static_cast<std::size_t>(tap.index) * width + x) * kChannels + c];

    // Rounds before clamping, so 127.5 becomes 128, and a value that unmultiplying left slightly
    // above 255 stays 255 instead of wrapping in the byte.
    const auto toByte = [](double value) {
        return static_cast<sf::Uint8>(std::clamp(std::lround(value), 0L, 255L));
    };
    result.create(width, height, sf::Color::Transparent);
    for (unsigned int y = 0; y < height; ++y) {
        for (unsigned int x = 0; x < width; ++x) {
            const double* cell = &cells[(static_cast<std::size_t>(y) * width + x) * kChannels];
            const double alpha = cell[3];
            // A cell with no alpha has no colour to recover and would divide by zero; it keeps the
            // transparent fill.
            if (alpha <= 0.0)
                continue;
            const double unmultiply = 255.0 / alpha;
            result.setPixel(x, y, sf::Color(toByte(cell[0] * unmultiply), toByte(cell[1] * unmultiply),
                                            toByte(cell[2] * unmultiply), toByte(alpha)));
        }
    }
    return result;
}
