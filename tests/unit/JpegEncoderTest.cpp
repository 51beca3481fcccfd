#include "StrictJpeg.h"

#include "capture/Frame.hpp"
#include "capture/JpegEncoder.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <jpeglib.h>

using Vexa::Frame;
using Vexa::JpegEncoder;

namespace {

using Paint = std::function<sf::Color(unsigned x, unsigned y)>;

// A frame as the driver gives it back, painted top down.
Frame Painted(unsigned width, unsigned height, const Paint& paint)
{
    Frame frame;
    frame.Resize(width, height);
    for (unsigned y = 0; y < height; ++y)
        for (unsigned x = 0; x < width; ++x)
            frame.SetPixel(x, y, paint(x, y));
    return frame;
}

struct Decoded {
    unsigned width = 0;
    unsigned height = 0;
    std::vector<unsigned char> rgb;
    std::string problem;
};

Decoded Decode(const std::string& bytes)
{
    Decoded decoded;
    unsigned char* pixels = nullptr;
    char message[STRICT_JPEG_MESSAGE_LENGTH];
    if (!StrictJpegDecode(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), &decoded.width,
                          &decoded.height, &pixels, message)) {
        decoded.problem = message;
        return decoded;
    }
    decoded.rgb.assign(pixels, pixels + static_cast<std::size_t>(decoded.width) * decoded.height * 3);
    std::free(pixels);
    return decoded;
}

// Peak signal to noise over the three colours, in dB; 99 for no difference.
double Psnr(const Frame& frame, const Decoded& decoded)
{
    double squares = 0.0;
    for (unsigned y = 0; y < frame.Height(); ++y)
        for (unsigned x = 0; x < frame.Width(); ++x)
        {
            const sf::Color shown = frame.PixelAt(x, y);
            const std::uint8_t colours[] = {shown.r, shown.g, shown.b};
            for (unsigned c = 0; c < 3; ++c) {
                const double difference =
                    double(colours[c]) - double(decoded.rgb[(static_cast<std::size_t>(y) * frame.Width() + x) * 3 + c]);
                squares += difference * difference;
            }
        }
    if (squares == 0.0)
        return 99.0;
    const double mean = squares / (3.0 * frame.Width() * frame.Height());
    return 10.0 * std::log10(255.0 * 255.0 / mean);
}

// The same frame as libjpeg's own plain use writes it at the encoder's
// quality, every colour at full resolution: the yardstick.
std::string Yardstick(const Frame& frame)
{
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = frame.Width();
    info.image_height = frame.Height();
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, JpegEncoder::kQuality, TRUE);
    for (int c = 0; c < info.num_components; ++c)
        info.comp_info[c].h_samp_factor = info.comp_info[c].v_samp_factor = 1;
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row(frame.Width() * 3);
    while (info.next_scanline < info.image_height) {
        for (unsigned x = 0; x < frame.Width(); ++x) {
            const sf::Color shown = frame.PixelAt(x, info.next_scanline);
            row[x * 3] = shown.r;
            row[x * 3 + 1] = shown.g;
            row[x * 3 + 2] = shown.b;
        }
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    std::string bytes(reinterpret_cast<const char*>(out), size);
    std::free(out);
    jpeg_destroy_compress(&info);
    return bytes;
}

TEST(JpegEncoder, EveryCaptureReadsBackStrictlyAsCloseAsLibjpegItselfGetsIt)
{
    std::mt19937 random(7);
    std::vector<sf::Color> noise(4096);
    for (sf::Color& colour : noise)
        colour = sf::Color(random() & 255, random() & 255, random() & 255);
    const Paint flat = [](unsigned, unsigned) { return sf::Color(30, 160, 90); };
    const Paint gradient = [](unsigned x, unsigned y) { return sf::Color(x * 7 & 255, y * 5 & 255, (x + y) & 255); };
    const Paint noisy = [&](unsigned x, unsigned y) { return noise[(x * 31 + y * 17) % noise.size()]; };
    // Hard edges of saturated colours, as the HUD's bars and texts have,
    // with a red corner at the top left that a flipped picture would lose.
    const Paint hud = [](unsigned x, unsigned y) {
        if (x < 3 && y < 3)
            return sf::Color::Red;
        return ((x / 5 + y / 3) % 3 == 0) ? sf::Color(255, 0, 0) : ((x / 11) % 2 ? sf::Color::White : sf::Color(0, 0, 60));
    };
    struct Case {
        unsigned width;
        unsigned height;
        const char* content;
        const Paint& paint;
    };
    const Case cases[] = {
        {1, 1, "flat", flat},        {7, 5, "hud", hud},          {17, 33, "gradient", gradient},
        {100, 75, "noise", noisy},   {641, 9, "hud", hud},        {1366, 768, "gradient", gradient},
        {1366, 768, "hud", hud},     {3840, 2160, "hud", hud},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) + ", " + c.content);
        const Frame frame = Painted(c.width, c.height, c.paint);
        std::string error;
        const std::string bytes = JpegEncoder::Encode(frame, error);
        ASSERT_FALSE(bytes.empty()) << error;
        EXPECT_EQ(bytes.compare(0, JpegEncoder::Signature().size(), JpegEncoder::Signature()), 0)
            << "begins as every capture does";
        const Decoded ours = Decode(bytes);
        ASSERT_EQ(ours.problem, "") << "libjpeg reads it without a single warning";
        ASSERT_EQ(ours.width, c.width);
        ASSERT_EQ(ours.height, c.height);
        const Decoded yardstick = Decode(Yardstick(frame));
        ASSERT_EQ(yardstick.problem, "");
        EXPECT_GE(Psnr(frame, ours), Psnr(frame, yardstick) - 0.5);
        EXPECT_LE(bytes.size(), Yardstick(frame).size() + JpegEncoder::Signature().size())
            << "Huffman tables made for the picture: no larger than libjpeg's standard ones";
    }
}

TEST(JpegEncoder, AFrameOfNoSizeGivesNoBytesAndSaysWhy)
{
    std::string error;
    EXPECT_TRUE(JpegEncoder::Encode(Frame(), error).empty());
    EXPECT_EQ(error, "the picture has no size");
}

} // namespace
