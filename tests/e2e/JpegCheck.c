/* zarkovia_jpeg_check FILE...: reads each file with libjpeg strictly (see
 * StrictJpeg.h) and prints "FILE WIDTH HEIGHT" for each; at the first file
 * that is no whole, clean JPEG it prints "FILE: why" on stderr and exits 1. */
#include "StrictJpeg.h"

#include <stdio.h>
#include <stdlib.h>

static unsigned char* ReadAll(const char* name, size_t* size)
{
    FILE* file = fopen(name, "rb");
    if (file == NULL)
        return NULL;
    size_t capacity = 1 << 20;
    unsigned char* bytes = malloc(capacity);
    *size = 0;
    for (size_t got; bytes != NULL && (got = fread(bytes + *size, 1, capacity - *size, file)) > 0;) {
        *size += got;
        if (*size == capacity) {
            capacity *= 2;
            unsigned char* grown = realloc(bytes, capacity);
            if (grown == NULL)
                free(bytes);
            bytes = grown;
        }
    }
    const int failed = ferror(file);
    fclose(file);
    if (failed) {
        free(bytes);
        return NULL;
    }
    return bytes;
}

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        size_t size = 0;
        unsigned char* bytes = ReadAll(argv[i], &size);
        if (bytes == NULL) {
            fprintf(stderr, "%s: cannot be read\n", argv[i]);
            return 1;
        }
        unsigned width = 0, height = 0;
        char message[STRICT_JPEG_MESSAGE_LENGTH];
        const int whole = StrictJpegDecode(bytes, size, &width, &height, NULL, message);
        free(bytes);
        if (!whole) {
            fprintf(stderr, "%s: %s\n", argv[i], message);
            return 1;
        }
        printf("%s %u %u\n", argv[i], width, height);
    }
    return 0;
}
