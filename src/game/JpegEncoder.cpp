/*
 * Turns a picture into the bytes of a baseline JPEG held in a string. Encode writes the headers,
 * then walks the picture in 8 x 8 tiles, converts each to one brightness and two colour blocks,
 * and passes these to EncodeBlock, which transforms, quantises and Huffman-codes them through a
 * BitWriter. The headers and the coder read the same Tables, so a decoder rebuilds exactly the
 * codes and divisors used here. The headers must be complete before the first bit is written, and
 * the bits flushed before the end marker.
 */
#include "game/JpegEncoder.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace Vexa {

namespace {

constexpr int kQuality = 90;
// The frame header stores each side in 16 bits.
constexpr unsigned kLargestSide = 65535;

// The example tables of the JPEG standard, row by row, scaled to the quality
// as the Independent JPEG Group's library scales them.
constexpr std::array<int, 64> kLumaTable{
    16, 11, 10, 16, 24,  40,  51,  61,  12, 12, 14, 19, 26,  58,  60,  55,  14, 13, 16, 24, 40,  57,
    69, 56, 14, 17, 22,  29,  51,  87,  80, 62, 18, 22, 37,  56,  68,  109, 103, 77, 24, 35, 55,  64,
    81, 104, 113, 92, 49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99};
constexpr std::array<int, 64> kChromaTable{
    17, 18, 24, 47, 99, 99, 99, 99, 18, 21, 26, 66, 99, 99, 99, 99, 24, 26, 56, 99, 99, 99,
    99, 99, 47, 66, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99,
    99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99};

// The standard's Huffman code lengths for luminance, used for all three
// colour components: DC by magnitude category, AC by run and category.
constexpr std::array<std::uint8_t, 16> kDcCounts{0, 1, 5, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0};
// The counts add up to 162 symbols: 16 runs times 10 categories, plus end of block and sixteen
// zeros. They must match the length of acSymbols, since MakeCodes takes one symbol per count.
constexpr std::array<std::uint8_t, 16> kAcCounts{0, 2, 1, 3, 3, 2, 4, 3, 5, 5, 4, 4, 0, 0, 1, 125};
// The AC symbols with short codes, most frequent first; every other symbol
// follows in ascending order with the longest codes.
constexpr std::array<std::uint8_t, 36> kAcFirstSymbols{
    0x01, 0x02, 0x03, 0x00, 0x04, 0x11, 0x05, 0x12, 0x21, 0x31, 0x41, 0x06, 0x13, 0x51, 0x61, 0x07, 0x22, 0x71,
    0x14, 0x32, 0x81, 0x91, 0xa1, 0x08, 0x23, 0x42, 0xb1, 0xc1, 0x15, 0x52, 0xd1, 0xf0, 0x24, 0x33, 0x62, 0x72};
constexpr std::uint8_t kEndOfBlock = 0x00;
constexpr std::uint8_t kSixteenZeros = 0xF0;

// A length of 0 marks a symbol without a code; putting one would write no bits at all.
struct HuffmanCode {
    std::uint16_t code = 0;
    int length = 0;
};

struct Tables {
    std::array<int, 64> zigzag{};                // natural index of the k-th coefficient sent
    std::array<std::array<int, 64>, 2> quant{}; // luma, chroma; natural order
    std::array<std::array<float, 8>, 8> cosine{};
    std::vector<std::uint8_t> dcSymbols;
    std::vector<std::uint8_t> acSymbols;
    std::array<HuffmanCode, 256> dc{};
    std::array<HuffmanCode, 256> ac{};
};

// Gives symbols their codes in list order; the list needs at least as many entries as the counts
// add up to. For the DC table, category 0 gets 00, categories 1 to 5 get 010 to 110, and category
// 6 gets 1110.
std::array<HuffmanCode, 256> MakeCodes(const std::array<std::uint8_t, 16>& counts,
                                       const std::vector<std::uint8_t>& symbols)
{
    // Canonical codes: within a length in order, then one bit longer.
    std::array<HuffmanCode, 256> codes{};
    std::uint16_t code = 0;
    std::size_t next = 0;
    for (int length = 1; length <= 16; ++length) {
        for (int i = 0; i < counts[length - 1]; ++i)
            codes[symbols[next++]] = {code++, length};
        code = static_cast<std::uint16_t>(code << 1);
    }
    return codes;
}

Tables MakeTables()
{
    Tables tables;
    int k = 0;
    // Each pass covers one diagonal, where row + column equals sum; low and high are the first and
    // last row inside the block. Sum 1 yields indices 1, 8 and sum 2 yields 16, 9, 2.
    for (int sum = 0; sum < 15; ++sum) {
        // Odd diagonals run down to the left, even ones up to the right.
        const int low = std::max(0, sum - 7);
        const int high = std::min(sum, 7);
        for (int i = 0; i <= high - low; ++i) {
            const int row = (sum % 2 == 1) ? low + i : high - i;
            tables.zigzag[k++] = row * 8 + (sum - row);
        }
    }
    // Quality 90 gives a scale of 20 percent, so a table entry of 16 becomes (320 + 50) / 100 = 3.
    // The clamp keeps divisors above zero and within the single byte the header has for each.
    const int scale = kQuality < 50 ? 5000 / kQuality : 200 - 2 * kQuality;
    for (int i = 0; i < 64; ++i) {
        tables.quant[0][i] = std::clamp((kLumaTable[i] * scale + 50) / 100, 1, 255);
        tables.quant[1][i] = std::clamp((kChromaTable[i] * scale + 50) / 100, 1, 255);
    }
    const double pi = std::acos(-1.0);
    // The scale factors are built into the cosines, so EncodeBlock needs no further normalising: a
    // flat block of value v comes out with a first coefficient of 8v and the rest about 0.
    for (int u = 0; u < 8; ++u)
        for (int x = 0; x < 8; ++x)
            tables.cosine[u][x] = static_cast<float>((u == 0 ? std::sqrt(0.125) : 0.5) *
                                                     std::cos((2 * x + 1) * u * pi / 16.0));

    for (std::uint8_t category = 0; category < 12; ++category)
        tables.dcSymbols.push_back(category);
    tables.acSymbols.assign(kAcFirstSymbols.begin(), kAcFirstSymbols.end());
    for (int run = 0; run < 16; ++run)
        for (int category = 1; category <= 10; ++category) {
            const auto symbol = static_cast<std::uint8_t>(run << 4 | category);
            // The symbols already placed in the short list are skipped, as a second entry would
            // overwrite the first one's code and shift those after it.
            if (std::find(kAcFirstSymbols.begin(), kAcFirstSymbols.end(), symbol) == kAcFirstSymbols.end())
                tables.acSymbols.push_back(symbol);
        }
    tables.dc = MakeCodes(kDcCounts, tables.dcSymbols);
    tables.ac = MakeCodes(kAcCounts, tables.acSymbols);
    return tables;
}

const Tables& GetTables()
{
    // Built on the first call and shared by later ones.
    static const Tables tables = MakeTables();
    return tables;
}

// The entropy-coded bits, with a zero byte after every 0xFF as the format asks.
class BitWriter {
public:
    // Keeps a reference, so the string must outlive the writer. Bytes appended to it directly
    // while bits are still pending would land ahead of those bits.
    explicit BitWriter(std::string& bytes)
        : out(bytes)
    {
    }
    void Put(std::uint32_t bits, int length)
    {
        // Only the low `length` bits are kept, which lets callers pass negative values converted
        // to unsigned. At most 7 bits wait between calls and no call here adds more than 16, so
        // the pending bits fit in 32; older ones shifted off the top are already written.
        buffer = (buffer << length) | (bits & ((1u << length) - 1u));
        count += length;
        while (count >= 8) {
            const auto byte = static_cast<char>((buffer >> (count - 8)) & 0xFFu);
            out.push_back(byte);
            // Both sides are char, so the test also holds where char is signed.
            if (byte == static_cast<char>(0xFF))
                out.push_back('\0');
            count -= 8;
        }
    }
    void Put(const HuffmanCode& code) { Put(code.code, code.length); }
    // Ones fill the last byte.
    void Flush()
    {
        // With 3 bits waiting this adds 5 ones; with none waiting, the outer remainder turns 8
        // into 0.
        const int pad = (8 - count % 8) % 8;
        if (pad > 0)
            Put((1u << pad) - 1u, pad);
    }

private:
    std::string& out;
    std::uint32_t buffer = 0;
    int count = 0;
};

// A value's magnitude category and the bits that follow its code.
int Category(int value)
{
    // Counts the bits of the absolute value: 5 is 101 in binary and gives 3, while 0 gives 0.
    int category = 0;
    for (int magnitude = std::abs(value); magnitude > 0; magnitude >>= 1)
        ++category;
    return category;
}

// A negative value is sent as the low bits of value - 1, so its first bit is 0 where a positive
// one's is 1: in category 3, 5 goes out as 101 and -5 as 010. Zero needs no bits, as its category
// says it all.
void PutValue(BitWriter& bits, int value, int category)
{
    if (category > 0)
        bits.Put(static_cast<std::uint32_t>(value < 0 ? value - 1 : value), category);
}

// One 8 x 8 block of samples less 128, in natural order.
void EncodeBlock(const std::array<float, 64>& samples, const std::array<int, 64>& quant, int& previousDc,
                 BitWriter& bits)
{
    const Tables& tables = GetTables();
    // The two-dimensional DCT as two passes of the one-dimensional one.
    std::array<float, 64> rows{};
    // The first pass works along each line, leaving horizontal frequency u of line y in rows; the
    // second runs down those columns.
    for (int y = 0; y < 8; ++y)
        for (int u = 0; u < 8; ++u) {
            float sum = 0.0f;
            for (int x = 0; x < 8; ++x)
                sum += tables.cosine[u][x] * samples[y * 8 + x];
            rows[y * 8 + u] = sum;
        }
    std::array<int, 64> coefficients{};
    for (int v = 0; v < 8; ++v)
        for (int u = 0; u < 8; ++u) {
            float sum = 0.0f;
            for (int y = 0; y < 8; ++y)
                sum += tables.cosine[v][y] * rows[y * 8 + u];
            const int index = v * 8 + u;
            // Rounding to whole multiples of the divisor loses the detail, and turns many
            // coefficients into the zeros that the run coding below shortens.
            coefficients[index] = static_cast<int>(std::lround(sum / static_cast<float>(quant[index])));
        }

    const int dc = coefficients[0];
    // The first coefficient is sent as the change from the same component's previous block: 100
    // followed by 103 sends 3. The quantised value is remembered, since that is what a decoder
    // adds up.
    const int difference = dc - previousDc;
    previousDc = dc;
    const int dcCategory = Category(difference);
    bits.Put(tables.dc[dcCategory]);
    PutValue(bits, difference, dcCategory);

    int run = 0;
    for (int k = 1; k < 64; ++k) {
        const int value = coefficients[tables.zigzag[k]];
        if (value == 0) {
            ++run;
            continue;
        }
        // A symbol has room for a run of at most 15, so longer ones are split: a 3 after 18 zeros
        // sends kSixteenZeros, then run 2 with category 2, which is 0x22. Doing this only once a
        // nonzero value turns up leaves trailing zeros to the end-of-block code.
        for (; run > 15; run -= 16)
            bits.Put(tables.ac[kSixteenZeros]);
        const int category = Category(value);
        bits.Put(tables.ac[run << 4 | category]);
        PutValue(bits, value, category);
        run = 0;
    }
    // When the last coefficient is nonzero the block is already full, and an end-of-block code
    // would be read as part of the next block.
    if (run > 0)
        bits.Put(tables.ac[kEndOfBlock]);
}

void PutWord(std::string& out, unsigned word)
{
    // JPEG stores words with the high byte first, whatever the machine's own order.
    out.push_back(static_cast<char>((word >> 8) & 0xFFu));
    out.push_back(static_cast<char>(word & 0xFFu));
}

// The length counts its own two bytes and the data after it, but not the marker.
void PutMarker(std::string& out, unsigned marker, unsigned length)
{
    PutWord(out, 0xFF00u | marker);
    PutWord(out, length);
}

void PutHeaders(std::string& out, unsigned width, unsigned height)
{
    const Tables& tables = GetTables();
    PutWord(out, 0xFFD8); // start of image
    PutMarker(out, 0xE0, 16);
    // The explicit length is needed because the literal contains zero bytes; 14 plus the length
    // word makes 16.
    out.append("JFIF\0\x01\x01\0\0\x01\0\x01\0\0", 14);

    PutMarker(out, 0xDB, 2 + 2 * 65);
    for (int table = 0; table < 2; ++table) {
        out.push_back(static_cast<char>(table));
        // Divisors are stored in zigzag order, though quant holds them in natural order.
        for (int k = 0; k < 64; ++k)
            out.push_back(static_cast<char>(tables.quant[table][tables.zigzag[k]]));
    }

    PutMarker(out, 0xC0, 17); // baseline frame: three components, none subsampled
    out.push_back(8);
    PutWord(out, height);
    PutWord(out, width);
    out.push_back(3);
    for (int component = 1; component <= 3; ++component) {
        out.push_back(static_cast<char>(component));
        // One sample across and one down for each component, so a tile is exactly one block of
        // each.
        out.push_back(0x11);
        out.push_back(static_cast<char>(component == 1 ? 0 : 1));
    }

    // Each table takes one identifying byte, 16 counts and its symbols: 2 + 17 + 12 + 17 + 162 =
    // 210.
    PutMarker(out, 0xC4, static_cast<unsigned>(2 + 17 + tables.dcSymbols.size() + 17 + tables.acSymbols.size()));
    out.push_back(0x00);
    out.append(kDcCounts.begin(), kDcCounts.end());
    out.append(tables.dcSymbols.begin(), tables.dcSymbols.end());
    out.push_back(0x10);
    out.append(kAcCounts.begin(), kAcCounts.end());
    out.append(tables.acSymbols.begin(), tables.acSymbols.end());

    PutMarker(out, 0xDA, 12);
    out.push_back(3);
    for (int component = 1; component <= 3; ++component) {
        out.push_back(static_cast<char>(component));
        // Each component points at DC table 0 and AC table 0, the only two defined above.
        out.push_back(0x00);
    }
    out.append("\0\x3F\0", 3);
}

} // namespace

std::string JpegEncoder::Encode(const sf::Image& picture)
{
    const sf::Vector2u size = picture.getSize();
    // An empty string tells the caller that the picture has no pixels or a side too long for the
    // header.
    if (size.x == 0 || size.y == 0 || size.x > kLargestSide || size.y > kLargestSide)
        return {};
    const Tables& tables = GetTables();
    const std::uint8_t* pixels = picture.getPixelsPtr();

    std::string out;
    PutHeaders(out, size.x, size.y);
    BitWriter bits(out);
    // One running value per component, starting at 0 and carried across the whole picture,
    // including from one row of tiles to the next.
    std::array<int, 3> previousDc{};
    std::array<std::array<float, 64>, 3> blocks{};
    for (unsigned top = 0; top < size.y; top += 8) {
        for (unsigned left = 0; left < size.x; left += 8) {
            // Past the right and bottom edges the last pixel is repeated.
            for (unsigned y = 0; y < 8; ++y) {
                // In a picture 10 pixels wide, the second tile starts at 8 and its last six
                // columns all read column 9.
                const unsigned row = std::min(top + y, size.y - 1);
                for (unsigned x = 0; x < 8; ++x) {
                    // Four bytes per pixel, of which the alpha is ignored. The row is widened
                    // before multiplying so that large pictures do not overflow 32 bits where
                    // size_t is wider.
                    const std::uint8_t* pixel = pixels + 4 * (static_cast<std::size_t>(row) * size.x +
                                                              std::min(left + x, size.x - 1));
                    const float r = pixel[0];
                    const float g = pixel[1];
                    const float b = pixel[2];
                    const unsigned i = y * 8 + x;
                    // Subtracting 128 centres brightness on zero: white gives 127 and black -128.
                    // The colour differences are already centred, and any grey gives about 0 for
                    // both.
                    blocks[0][i] = 0.299f * r + 0.587f * g + 0.114f * b - 128.0f;
                    blocks[1][i] = -0.168736f * r - 0.331264f * g + 0.5f * b;
                    blocks[2][i] = 0.5f * r - 0.418688f * g - 0.081312f * b;
                }
            }
            for (int component = 0; component < 3; ++component)
                EncodeBlock(blocks[component], tables.quant[component == 0 ? 0 : 1], previousDc[component], bits);
        }
    }
    // The last partial byte must be out before the marker, which goes straight to the string so
    // that its 0xFF gets no zero byte after it.
    bits.Flush();
    PutWord(out, 0xFFD9); // end of image
    return out;
}

} // namespace Vexa
