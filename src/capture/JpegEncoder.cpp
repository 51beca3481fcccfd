#include "capture/JpegEncoder.hpp"

#include "capture/Frame.hpp"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
// jpeglib.h expects FILE and size_t declared before it.
#include <jpeglib.h>

namespace Vexa {

namespace {

constexpr const char* kComment = "ZARKOVIA screen capture";
constexpr unsigned kRowsPerCall = 16;

// libjpeg ends an operation by calling error_exit, which must not return:
// it jumps back to Compress with the message kept.
struct ErrorManager {
    jpeg_error_mgr standard;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void OnError(j_common_ptr info)
{
    auto* errors = reinterpret_cast<ErrorManager*>(info->err);
    (*info->err->format_message)(info, errors->message);
    std::longjmp(errors->jump, 1);
}

// libjpeg's warnings go nowhere: the game's warnings are its own lines.
void OnMessage(j_common_ptr /*info*/, int /*level*/) {}

// What libjpeg writes into memory it allocates; freed by the caller.
struct Output {
    unsigned char* bytes = nullptr;
    unsigned long size = 0;
};

// The compression itself, in a function of its own: between setjmp and the
// jump back there is nothing here a jump may not skip.
bool Compress(const Frame& frame, Output& output, ErrorManager& errors)
{
    jpeg_compress_struct info;
    info.err = jpeg_std_error(&errors.standard);
    errors.standard.error_exit = OnError;
    errors.standard.emit_message = OnMessage;
    if (setjmp(errors.jump) != 0) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &output.bytes, &output.size);
    info.image_width = frame.Width();
    info.image_height = frame.Height();
    info.input_components = static_cast<int>(Frame::kBytesPerPixel);
    info.in_color_space = JCS_EXT_BGRX;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, JpegEncoder::kQuality, TRUE);
    for (int component = 0; component < info.num_components; ++component) {
        info.comp_info[component].h_samp_factor = 1;
        info.comp_info[component].v_samp_factor = 1;
    }
    info.optimize_coding = TRUE;
    info.dct_method = JDCT_ISLOW;
    jpeg_start_compress(&info, TRUE);
    jpeg_write_marker(&info, JPEG_COM, reinterpret_cast<const JOCTET*>(kComment),
                      static_cast<unsigned>(std::strlen(kComment)));
    // The frame's rows lie bottom up; the picture is written top down.
    JSAMPROW rows[kRowsPerCall];
    while (info.next_scanline < info.image_height) {
        unsigned count = 0;
        for (; count < kRowsPerCall && info.next_scanline + count < info.image_height; ++count)
            rows[count] = const_cast<JSAMPROW>(frame.Row(info.next_scanline + count));
        jpeg_write_scanlines(&info, rows, count);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

} // namespace

std::string JpegEncoder::Encode(const Frame& frame, std::string& error)
{
    if (frame.IsEmpty()) {
        error = "the picture has no size";
        return {};
    }
    Output output;
    ErrorManager errors{};
    const bool compressed = Compress(frame, output, errors);
    std::string bytes;
    if (compressed)
        bytes.assign(reinterpret_cast<const char*>(output.bytes), output.size);
    else
        error = errors.message;
    std::free(output.bytes);
    return bytes;
}

const std::string& JpegEncoder::Signature()
{
    static const std::string signature = [] {
        Frame dot;
        dot.Resize(1, 1);
        std::fill(dot.Data(), dot.Data() + dot.Size(), 0);
        std::string error;
        const std::string bytes = Encode(dot, error);
        // Up to the end of the comment: a marker's two length bytes count
        // themselves and what follows them.
        const std::string comment = std::string("\xFF\xFE") + static_cast<char>(0) +
                                    static_cast<char>(2 + std::strlen(kComment)) + kComment;
        const std::size_t at = bytes.find(comment);
        return at == std::string::npos ? std::string() : bytes.substr(0, at + comment.size());
    }();
    return signature;
}

} // namespace Vexa
