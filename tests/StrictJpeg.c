#include "StrictJpeg.h"

#include <setjmp.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <jpeglib.h>

struct StrictErrors {
    struct jpeg_error_mgr standard;
    jmp_buf jump;
    char* message;
};

static void Stop(j_common_ptr info)
{
    struct StrictErrors* errors = (struct StrictErrors*)info->err;
    char text[JMSG_LENGTH_MAX];
    (*info->err->format_message)(info, text);
    snprintf(errors->message, STRICT_JPEG_MESSAGE_LENGTH, "%s", text);
    longjmp(errors->jump, 1);
}

/* Level -1 is a warning: here it ends the decoding as an error does. Higher
 * levels are trace messages. */
static void OnMessage(j_common_ptr info, int level)
{
    if (level < 0)
        Stop(info);
}

int StrictJpegDecode(const unsigned char* bytes, size_t size, unsigned* width, unsigned* height,
                     unsigned char** pixels, char message[STRICT_JPEG_MESSAGE_LENGTH])
{
    struct jpeg_decompress_struct info;
    struct StrictErrors errors;
    unsigned char* volatile rgb = NULL;
    message[0] = '\0';
    info.err = jpeg_std_error(&errors.standard);
    errors.standard.error_exit = Stop;
    errors.standard.emit_message = OnMessage;
    errors.message = message;
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        free(rgb);
        return 0;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes, (unsigned long)size);
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    const size_t stride = (size_t)info.output_width * 3;
    rgb = malloc(stride * info.output_height + 1);
    if (rgb == NULL) {
        snprintf(message, STRICT_JPEG_MESSAGE_LENGTH, "no memory for the pixels");
        jpeg_destroy_decompress(&info);
        return 0;
    }
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = rgb + stride * info.output_scanline;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    *width = info.output_width;
    *height = info.output_height;
    jpeg_destroy_decompress(&info);
    if (pixels != NULL)
        *pixels = rgb;
    else
        free(rgb);
    return 1;
}
