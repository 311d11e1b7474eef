// png_pixels FILE: writes the pixels of a PNG file to standard output as a
// binary PPM (P6: "P6 WIDTH HEIGHT 255", then RGB bytes row by row from the
// top), so that script tests can compare screenshots of many pixels quickly.
// Status 1, with a line on standard error, when the file cannot be read.
#include <cairo.h>

#include <cstdio>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: png_pixels FILE\n");
        return 1;
    }
    cairo_surface_t* image = cairo_image_surface_create_from_png(argv[1]);
    if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "png_pixels: cannot read %s\n", argv[1]);
        cairo_surface_destroy(image);
        return 1;
    }
    const int width = cairo_image_surface_get_width(image), height = cairo_image_surface_get_height(image);
    const int stride = cairo_image_surface_get_stride(image);
    const unsigned char* data = cairo_image_surface_get_data(image);
    std::printf("P6 %d %d 255\n", width, height);
    std::vector<unsigned char> row(static_cast<std::size_t>(width) * 3);
    for (int y = 0; y < height; ++y) {
        const auto* pixels = reinterpret_cast<const unsigned int*>(data + static_cast<std::size_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            row[static_cast<std::size_t>(x) * 3] = static_cast<unsigned char>(pixels[x] >> 16);
            row[static_cast<std::size_t>(x) * 3 + 1] = static_cast<unsigned char>(pixels[x] >> 8);
            row[static_cast<std::size_t>(x) * 3 + 2] = static_cast<unsigned char>(pixels[x]);
        }
        std::fwrite(row.data(), 1, row.size(), stdout);
    }
    cairo_surface_destroy(image);
    return 0;
}
