// The back end of native builds: PNG images decoded, texts' letters drawn and pictures
// written with cairo, and PNG files read back through cairo's own reader. Cairo is opened at
// the first picture of a run, not at start.
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "runner/pictures/png_encoding.h"
#include "refhost/core/system_library.h"
#include "runner/pictures/png_file.h"

namespace runner::pictures {
namespace {

#define PELLUMOR_CAIRO_FUNCTIONS(X)                                                                                \
    X(cairo_create) X(cairo_destroy) X(cairo_set_source_rgb) X(cairo_rectangle) X(cairo_clip)                     \
    X(cairo_select_font_face) X(cairo_set_font_size) X(cairo_move_to) X(cairo_show_text) X(cairo_surface_destroy) \
    X(cairo_surface_status) X(cairo_surface_flush) X(cairo_status_to_string) X(cairo_image_surface_create_for_data) \
    X(cairo_image_surface_create_from_png) X(cairo_image_surface_create_from_png_stream)                          \
    X(cairo_image_surface_get_width) X(cairo_image_surface_get_height) X(cairo_image_surface_get_format)          \
    X(cairo_image_surface_get_data) X(cairo_image_surface_get_stride) X(cairo_debug_reset_static_data)
#define PELLUMOR_FONTCONFIG_FUNCTIONS(X) X(FcFini)

struct Cairo {
    PELLUMOR_CAIRO_FUNCTIONS(PELLUMOR_DECLARE_SYSTEM_FUNCTION)
    PELLUMOR_FONTCONFIG_FUNCTIONS(PELLUMOR_DECLARE_SYSTEM_FUNCTION)
};

// Cairo and its fonts, opened once for the process.
const refhost::OpenedSystemLibrary<Cairo>& openedCairo() {
    return refhost::openedOnce<Cairo>([](auto& c) {
        // The names the development packages' libcairo.so and libfontconfig.so link to.
        return PELLUMOR_OPEN_SYSTEM_LIBRARY(c, PELLUMOR_CAIRO_FUNCTIONS, "libcairo.so.2") &&
               PELLUMOR_OPEN_SYSTEM_LIBRARY(c, PELLUMOR_FONTCONFIG_FUNCTIONS, "libfontconfig.so.1");
    });
}

// False, and *error says why, when cairo cannot be opened; every use of cairo() comes after.
bool cairoOpened(std::string* error) {
    if (openedCairo().opened) return true;
    *error = "cairo could not be opened: " + openedCairo().error;
    return false;
}

const Cairo& cairo() { return openedCairo().api; }

struct SurfaceDrop {
    void operator()(cairo_surface_t* s) const { cairo().cairo_surface_destroy(s); }
};
struct ContextDrop {
    void operator()(cairo_t* c) const { cairo().cairo_destroy(c); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDrop>;
using Context = std::unique_ptr<cairo_t, ContextDrop>;

// Cairo's and fontconfig's caches set up by the first picture serve every picture of the
// run and are let go when the program ends, so that nothing is left for a leak checker to
// find. Made before any surface, so that it ends after them.
void keepCachesForTheRun() {
    struct ReleaseCaches {
        ~ReleaseCaches() {
            cairo().cairo_debug_reset_static_data();
            cairo().FcFini();
        }
    };
    static const ReleaseCaches releasedAtTheEnd;
}

const uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// A PNG image from bytes, or null.
Surface decode(const std::vector<uint8_t>& bytes) {
    if (bytes.size() < sizeof kPngSignature || std::memcmp(bytes.data(), kPngSignature, sizeof kPngSignature) != 0)
        return nullptr;
    struct Reader {
        const std::vector<uint8_t>& bytes;
        size_t at = 0;
    } reader{bytes};
    auto read = [](void* closure, unsigned char* data, unsigned int length) {
        Reader& r = *static_cast<Reader*>(closure);
        if (r.bytes.size() - r.at < length) return CAIRO_STATUS_READ_ERROR;
        std::memcpy(data, r.bytes.data() + r.at, length);
        r.at += length;
        return CAIRO_STATUS_SUCCESS;
    };
    Surface image(cairo().cairo_image_surface_create_from_png_stream(read, &reader));
    if (cairo().cairo_surface_status(image.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
    return image;
}

// Cairo takes texts in UTF-8 alone, and a text that is not puts the context in an error that
// no later drawing survives: each byte that begins no UTF-8 letter is shown as U+FFFD.
std::string utf8(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        size_t length = lead < 0x80 ? 1 : lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                        : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
        bool whole = length != 0 && i + length <= text.size();
        for (size_t k = 1; whole && k < length; ++k) whole = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
        if (whole && length >= 3) {
            // No overlong forms, no surrogates, nothing past U+10FFFF.
            const auto second = static_cast<unsigned char>(text[i + 1]);
            whole = !(lead == 0xE0 && second < 0xA0) && !(lead == 0xED && second >= 0xA0) &&
                    !(lead == 0xF0 && second < 0x90) && !(lead == 0xF4 && second >= 0x90);
        }
        if (lead == 0) whole = false;  // a C string would end there
        if (!whole) {
            out += "\xEF\xBF\xBD";
            ++i;
            continue;
        }
        out.append(text, i, length);
        i += length;
    }
    return out;
}

void setRgb(cairo_t* cr, int32_t rgb) {
    cairo().cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0);
}

void clipTo(cairo_t* cr, const Area& clip) {
    cairo().cairo_rectangle(cr, clip.left, clip.top, clip.width, clip.height);
    cairo().cairo_clip(cr);
}

// A surface onto the picture's own pixels: cairo's RGB24 is 0xRRGGBB in a 32-bit word, as
// Pixels holds them.
Surface surfaceOf(Pixels& picture) {
    return Surface(cairo().cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(picture.rgb.data()), CAIRO_FORMAT_RGB24,
                                                       picture.width, picture.height, picture.width * 4));
}

// A decoded surface's pixels, its premultiplied colours made straight again.
void pixelsOf(cairo_surface_t* image, Pixels* out) {
    cairo().cairo_surface_flush(image);
    out->width = cairo().cairo_image_surface_get_width(image);
    out->height = cairo().cairo_image_surface_get_height(image);
    const bool alpha = cairo().cairo_image_surface_get_format(image) == CAIRO_FORMAT_ARGB32;
    const size_t count = static_cast<size_t>(out->width) * static_cast<size_t>(out->height);
    out->rgb.resize(count);
    out->alpha.assign(alpha ? count : 0, 255);
    const unsigned char* data = cairo().cairo_image_surface_get_data(image);
    const int stride = cairo().cairo_image_surface_get_stride(image);
    for (int32_t y = 0; y < out->height; ++y)
        for (int32_t x = 0; x < out->width; ++x) {
            uint32_t p;
            std::memcpy(&p, data + y * stride + 4 * x, 4);
            const size_t k = static_cast<size_t>(y) * static_cast<size_t>(out->width) + static_cast<size_t>(x);
            const uint32_t a = alpha ? p >> 24 : 255;
            if (a == 255 || a == 0) {
                out->rgb[k] = a == 0 ? 0 : p & 0xFFFFFF;
            } else {
                uint32_t rgb = 0;
                for (int shift : {16, 8, 0}) rgb |= std::min<uint32_t>(((p >> shift & 0xFF) * 255 + a / 2) / a, 255) << shift;
                out->rgb[k] = rgb;
            }
            if (alpha) out->alpha[k] = static_cast<uint8_t>(a);
        }
}

class CairoCanvas : public Canvas {
public:
    bool decode(const std::vector<uint8_t>& png, Pixels* out) override {
        Surface decoded = runner::pictures::decode(png);
        if (!decoded) return false;
        pixelsOf(decoded.get(), out);
        return true;
    }
    void text(Pixels& picture, const std::string& text, int32_t x, int32_t y, int32_t rgb, const Area& clip) override {
        Surface surface = surfaceOf(picture);
        Context cr(cairo().cairo_create(surface.get()));
        clipTo(cr.get(), clip);
        setRgb(cr.get(), rgb);
        cairo().cairo_select_font_face(cr.get(), "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        cairo().cairo_set_font_size(cr.get(), kTextSize);
        cairo().cairo_move_to(cr.get(), x, y);
        cairo().cairo_show_text(cr.get(), utf8(text).c_str());
        cr.reset();
        cairo().cairo_surface_flush(surface.get());
    }
};

}  // namespace

bool encodeListAsPng(const DisplayList& list, std::vector<unsigned char>* bytes, std::string* error) {
    if (!cairoOpened(error)) return false;
    keepCachesForTheRun();
    CairoCanvas canvas;
    const Pixels picture = render(list, canvas);
    return encodePng(picture, bytes, error);
}

bool readPng(const std::string& path, Pixels* out, std::string* error) {
    if (!cairoOpened(error)) return false;
    Surface image(cairo().cairo_image_surface_create_from_png(path.c_str()));
    if (cairo().cairo_surface_status(image.get()) != CAIRO_STATUS_SUCCESS)
        return *error = cairo().cairo_status_to_string(cairo().cairo_surface_status(image.get())), false;
    cairo().cairo_surface_flush(image.get());
    out->width = cairo().cairo_image_surface_get_width(image.get());
    out->height = cairo().cairo_image_surface_get_height(image.get());
    out->rgb.resize(static_cast<size_t>(out->width) * static_cast<size_t>(out->height));
    const unsigned char* data = cairo().cairo_image_surface_get_data(image.get());
    const int stride = cairo().cairo_image_surface_get_stride(image.get());
    for (int32_t y = 0; y < out->height; ++y)
        for (int32_t x = 0; x < out->width; ++x) {
            uint32_t p;
            std::memcpy(&p, data + y * stride + 4 * x, 4);
            out->rgb[static_cast<size_t>(y) * static_cast<size_t>(out->width) + static_cast<size_t>(x)] = p & 0xFFFFFF;
        }
    return true;
}

}  // namespace runner::pictures
