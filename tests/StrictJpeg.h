/* Reads a JPEG file with libjpeg itself, strictly: a warning of libjpeg
 * (a cut-short file, a corrupt entropy stream, extra bytes between markers)
 * counts as a failure, where lenient readers show whatever they could get.
 * Used by the unit tests and by the end-to-end tests' checker program. */
#ifndef ZARKOVIA_STRICT_JPEG_H
#define ZARKOVIA_STRICT_JPEG_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

enum { STRICT_JPEG_MESSAGE_LENGTH = 200 };

/* Decodes `size` bytes. On success returns 1, sets *width and *height and,
 * when `pixels` is not NULL, *pixels to malloc'd RGB pixels, rows top down
 * (the caller frees them). On failure returns 0 with libjpeg's first
 * warning or error in `message`. */
int StrictJpegDecode(const unsigned char* bytes, size_t size, unsigned* width, unsigned* height,
                     unsigned char** pixels, char message[STRICT_JPEG_MESSAGE_LENGTH]);

#ifdef __cplusplus
}
#endif

#endif
