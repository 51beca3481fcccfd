#pragma once

#include <string>

namespace Vexa {

class Frame;

// Turns a frame into the bytes of a JPEG file in memory with libjpeg-turbo,
// so that the game knows every byte before any of them reaches the disk.
class JpegEncoder {
public:
    // Every colour at full resolution (no chroma subsampling), Huffman tables
    // made for the picture. Quality 91 keeps a capture of the game screen at
    // least as close to the frame as the captures have always been, in
    // smaller files.
    static constexpr int kQuality = 91;

    // The JPEG of the frame, marked as the game's (see Signature), or empty
    // with `error` saying why (a frame of no size, one larger than the format
    // can hold, no memory).
    static std::string Encode(const Frame& frame, std::string& error);

    // The bytes every capture begins with: the start of the image, the JFIF
    // header and a comment naming the game. They tell a file the game began
    // to write from anything else.
    static const std::string& Signature();
};

} // namespace Vexa
