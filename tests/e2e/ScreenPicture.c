/* zarkovia_screen_picture
 *
 * The scenarios look at the screen many times a second while they wait, and
 * ImageMagick spends most of each look starting up. This does the common
 * looks in one small process each:
 *
 *   zarkovia_screen_picture grab FILE.png          the whole screen (the root
 *                                                  window) as an 8-bit RGB PNG
 *   zarkovia_screen_picture area FILE X Y W H      "R G B": the rectangle's mean
 *                                                  colour, each rounded to 0..255
 *   zarkovia_screen_picture rows FILE X Y W H      "R G B" for each pixel of the
 *                                                  rectangle, row by row
 *   zarkovia_screen_picture brightest FILE         the brightest channel value
 *
 * A rectangle is cut to the picture, as ImageMagick's -crop cuts it. The
 * looks read 8-bit RGB or RGBA PNGs that are not interlaced (what grab
 * writes), the alpha left out; any other picture, or a rectangle wholly
 * outside, exits with 3, and the caller asks ImageMagick instead. Other
 * failures exit with 2, naming the reason. */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <png.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

enum { kDone = 0, kFailed = 2, kNotForMe = 3 };

struct Picture {
    unsigned width;
    unsigned height;
    unsigned char* rgb; /* 3 bytes a pixel, rows from the top */
};

static int Fail(const char* what, const char* file)
{
    fprintf(stderr, "zarkovia_screen_picture: %s%s%s\n", what, file ? ": " : "", file ? file : "");
    return kFailed;
}

/* The length of the run of set bits in a colour mask, and where it starts. */
static void MaskShape(unsigned long mask, int* shift, int* bits)
{
    *shift = 0;
    *bits = 0;
    while (mask != 0 && (mask & 1) == 0) {
        mask >>= 1;
        ++*shift;
    }
    while (mask & 1) {
        mask >>= 1;
        ++*bits;
    }
}

static unsigned char Channel(unsigned long pixel, int shift, int bits)
{
    const unsigned long value = (pixel >> shift) & ((1ul << bits) - 1);
    if (bits == 8)
        return (unsigned char)value;
    return (unsigned char)((value * 255 + ((1ul << bits) - 1) / 2) / ((1ul << bits) - 1));
}

static int WritePng(const char* file, const struct Picture* picture)
{
    FILE* out = fopen(file, "wb");
    if (out == NULL)
        return Fail("cannot write", file);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, NULL, NULL, NULL);
    png_infop info = png ? png_create_info_struct(png) : NULL;
    if (info == NULL || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        fclose(out);
        return Fail("cannot encode", file);
    }
    png_init_io(png, out);
    /* Quick rather than small: the screen is looked at while the game runs. */
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_set_IHDR(png, info, picture->width, picture->height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
    for (unsigned y = 0; y < picture->height; ++y)
        png_write_row(png, picture->rgb + (size_t)y * picture->width * 3);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    if (fclose(out) != 0)
        return Fail("cannot write", file);
    return kDone;
}

static int Grab(const char* file)
{
    Display* display = XOpenDisplay(NULL);
    if (display == NULL)
        return Fail("cannot open the display", getenv("DISPLAY"));
    const Window root = DefaultRootWindow(display);
    XWindowAttributes attributes;
    XGetWindowAttributes(display, root, &attributes);
    XImage* image = XGetImage(display, root, 0, 0, (unsigned)attributes.width, (unsigned)attributes.height,
                              AllPlanes, ZPixmap);
    if (image == NULL) {
        XCloseDisplay(display);
        return Fail("the display gave no picture of the screen", NULL);
    }
    struct Picture picture = {(unsigned)image->width, (unsigned)image->height, NULL};
    picture.rgb = malloc((size_t)picture.width * picture.height * 3);
    if (picture.rgb == NULL) {
        XDestroyImage(image);
        XCloseDisplay(display);
        return Fail("out of memory", NULL);
    }
    int redShift, redBits, greenShift, greenBits, blueShift, blueBits;
    MaskShape(image->red_mask, &redShift, &redBits);
    MaskShape(image->green_mask, &greenShift, &greenBits);
    MaskShape(image->blue_mask, &blueShift, &blueBits);
    const int plain = image->bits_per_pixel == 32 && image->byte_order == LSBFirst && redShift == 16 &&
                      greenShift == 8 && blueShift == 0 && redBits == 8 && greenBits == 8 && blueBits == 8;
    unsigned char* to = picture.rgb;
    for (unsigned y = 0; y < picture.height; ++y) {
        const unsigned char* row = (const unsigned char*)image->data + (size_t)y * image->bytes_per_line;
        for (unsigned x = 0; x < picture.width; ++x) {
            if (plain) {
                /* The common layout, read directly: blue, green, red, unused. */
                to[0] = row[x * 4 + 2];
                to[1] = row[x * 4 + 1];
                to[2] = row[x * 4];
            } else {
                const unsigned long pixel = XGetPixel(image, (int)x, (int)y);
                to[0] = Channel(pixel, redShift, redBits);
                to[1] = Channel(pixel, greenShift, greenBits);
                to[2] = Channel(pixel, blueShift, blueBits);
            }
            to += 3;
        }
    }
    XDestroyImage(image);
    XCloseDisplay(display);
    const int status = WritePng(file, &picture);
    free(picture.rgb);
    return status;
}

static int ReadPng(const char* file, struct Picture* picture)
{
    FILE* in = fopen(file, "rb");
    if (in == NULL)
        return Fail("cannot read", file);
    unsigned char signature[8];
    if (fread(signature, 1, sizeof signature, in) != sizeof signature || png_sig_cmp(signature, 0, 8) != 0) {
        fclose(in);
        return kNotForMe;
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, NULL, NULL, NULL);
    png_infop info = png ? png_create_info_struct(png) : NULL;
    unsigned char* row = NULL;
    picture->rgb = NULL;
    if (info == NULL || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, NULL);
        free(row);
        free(picture->rgb);
        picture->rgb = NULL;
        fclose(in);
        return Fail("cannot decode", file);
    }
    png_init_io(png, in);
    png_set_sig_bytes(png, 8);
    png_read_info(png, info);
    const int type = png_get_color_type(png, info);
    const int channels = type == PNG_COLOR_TYPE_RGB ? 3 : type == PNG_COLOR_TYPE_RGB_ALPHA ? 4 : 0;
    if (channels == 0 || png_get_bit_depth(png, info) != 8 || png_get_interlace_type(png, info) != PNG_INTERLACE_NONE) {
        png_destroy_read_struct(&png, &info, NULL);
        fclose(in);
        return kNotForMe;
    }
    picture->width = png_get_image_width(png, info);
    picture->height = png_get_image_height(png, info);
    picture->rgb = malloc((size_t)picture->width * picture->height * 3);
    row = malloc((size_t)picture->width * (size_t)channels);
    if (picture->rgb == NULL || row == NULL)
        png_error(png, "out of memory");
    for (unsigned y = 0; y < picture->height; ++y) {
        png_read_row(png, row, NULL);
        unsigned char* to = picture->rgb + (size_t)y * picture->width * 3;
        for (unsigned x = 0; x < picture->width; ++x)
            memcpy(to + x * 3, row + (size_t)x * (size_t)channels, 3);
    }
    free(row);
    png_destroy_read_struct(&png, &info, NULL);
    fclose(in);
    return kDone;
}

/* Cuts the rectangle of the arguments to the picture; false when nothing is left. */
static int Rectangle(char** arguments, const struct Picture* picture, unsigned* x0, unsigned* y0, unsigned* x1,
                     unsigned* y1)
{
    const long x = strtol(arguments[0], NULL, 10);
    const long y = strtol(arguments[1], NULL, 10);
    const long w = strtol(arguments[2], NULL, 10);
    const long h = strtol(arguments[3], NULL, 10);
    const long left = x < 0 ? 0 : x;
    const long top = y < 0 ? 0 : y;
    const long right = x + w > (long)picture->width ? (long)picture->width : x + w;
    const long bottom = y + h > (long)picture->height ? (long)picture->height : y + h;
    if (w <= 0 || h <= 0 || left >= right || top >= bottom)
        return 0;
    *x0 = (unsigned)left;
    *y0 = (unsigned)top;
    *x1 = (unsigned)right;
    *y1 = (unsigned)bottom;
    return 1;
}

static int Look(const char* how, char** arguments, int count)
{
    const int brightest = strcmp(how, "brightest") == 0;
    if ((brightest && count != 1) || (!brightest && count != 5))
        return Fail("wrong number of arguments for", how);
    struct Picture picture;
    const int status = ReadPng(arguments[0], &picture);
    if (status != kDone)
        return status;
    unsigned x0 = 0, y0 = 0, x1 = picture.width, y1 = picture.height;
    if (!brightest && !Rectangle(arguments + 1, &picture, &x0, &y0, &x1, &y1)) {
        free(picture.rgb);
        return kNotForMe;
    }
    if (strcmp(how, "area") == 0) {
        unsigned long long sum[3] = {0, 0, 0};
        for (unsigned y = y0; y < y1; ++y)
            for (unsigned x = x0; x < x1; ++x)
                for (int c = 0; c < 3; ++c)
                    sum[c] += picture.rgb[((size_t)y * picture.width + x) * 3 + c];
        const unsigned long long n = (unsigned long long)(x1 - x0) * (y1 - y0);
        /* Rounded half up, as int(255 * mean + 0.5) in ImageMagick's terms. */
        printf("%llu %llu %llu\n", (2 * sum[0] + n) / (2 * n), (2 * sum[1] + n) / (2 * n), (2 * sum[2] + n) / (2 * n));
    } else if (strcmp(how, "rows") == 0) {
        for (unsigned y = y0; y < y1; ++y)
            for (unsigned x = x0; x < x1; ++x) {
                const unsigned char* p = picture.rgb + ((size_t)y * picture.width + x) * 3;
                printf("%u %u %u\n", p[0], p[1], p[2]);
            }
    } else {
        unsigned most = 0;
        for (size_t i = 0; i < (size_t)picture.width * picture.height * 3; ++i)
            if (picture.rgb[i] > most)
                most = picture.rgb[i];
        printf("%u\n", most);
    }
    free(picture.rgb);
    return fflush(stdout) == 0 ? kDone : Fail("cannot write the answer", NULL);
}

int main(int argc, char** argv)
{
    if (argc >= 3 && strcmp(argv[1], "grab") == 0 && argc == 3)
        return Grab(argv[2]);
    if (argc >= 3 && (strcmp(argv[1], "area") == 0 || strcmp(argv[1], "rows") == 0 || strcmp(argv[1], "brightest") == 0))
        return Look(argv[1], argv + 2, argc - 2);
    fprintf(stderr, "usage: zarkovia_screen_picture grab FILE.png | area|rows FILE X Y W H | brightest FILE\n");
    return kFailed;
}
