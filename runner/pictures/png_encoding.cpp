#include "runner/pictures/png_encoding.h"

#include <zlib.h>

#include <memory>
#include <string>

#include "refhost/core/system_library.h"

namespace runner::pictures {
namespace {

#define PELLUMOR_ZLIB_FUNCTIONS(X) X(crc32) X(deflateInit2_) X(deflateBound) X(deflate) X(deflateEnd)

struct Zlib {
    PELLUMOR_ZLIB_FUNCTIONS(PELLUMOR_DECLARE_SYSTEM_FUNCTION)
};

// zlib, opened at the first picture written (cairo, which reads PNG files, has opened it
// by then as often as not).
const refhost::OpenedSystemLibrary<Zlib>& openedZlib() {
    return refhost::openedOnce<Zlib>([](auto& z) {
        // The name the development package's libz.so links to.
        return PELLUMOR_OPEN_SYSTEM_LIBRARY(z, PELLUMOR_ZLIB_FUNCTIONS, "libz.so.1");
    });
}

const Zlib& zlib() { return openedZlib().api; }

void putBig32(std::vector<unsigned char>& out, uint32_t v) {
    const unsigned char bytes[4] = {static_cast<unsigned char>(v >> 24), static_cast<unsigned char>(v >> 16),
                                    static_cast<unsigned char>(v >> 8), static_cast<unsigned char>(v)};
    out.insert(out.end(), bytes, bytes + 4);
}

// A chunk: its length, type and data, and the CRC of type and data.
void putChunk(std::vector<unsigned char>& out, const char type[4], const unsigned char* data, size_t size) {
    putBig32(out, static_cast<uint32_t>(size));
    const size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    if (size != 0) out.insert(out.end(), data, data + size);
    putBig32(out, static_cast<uint32_t>(zlib().crc32(0L, out.data() + typeAt, static_cast<uInt>(size + 4))));
}

struct DeflateEnd {
    void operator()(z_stream* z) const { zlib().deflateEnd(z); }
};

// The rows filtered by their left neighbour ("sub"): a run of one colour becomes zeros,
// which the fastest level packs as well as the slower ones pack the colours.
bool compressRows(const Pixels& picture, std::vector<unsigned char>& packed) {
    z_stream z{};
    if (zlib().deflateInit2_(&z, Z_BEST_SPEED, Z_DEFLATED, 15, 8, Z_RLE, ZLIB_VERSION, static_cast<int>(sizeof(z_stream))) != Z_OK)
        return false;
    const std::unique_ptr<z_stream, DeflateEnd> end(&z);
    const size_t width = static_cast<size_t>(picture.width);
    const size_t rowSize = 1 + width * 3;
    std::vector<unsigned char> row(rowSize);
    packed.resize(zlib().deflateBound(&z, static_cast<uLong>(rowSize * static_cast<size_t>(picture.height))) + 64);
    z.next_out = packed.data();
    z.avail_out = static_cast<uInt>(packed.size());
    for (int32_t y = 0; y < picture.height; ++y) {
        const uint32_t* source = picture.rgb.data() + static_cast<size_t>(y) * width;
        row[0] = 1;
        unsigned char before[3] = {0, 0, 0};
        for (size_t x = 0; x < width; ++x) {
            const uint32_t p = source[x];
            const unsigned char rgb[3] = {static_cast<unsigned char>(p >> 16), static_cast<unsigned char>(p >> 8),
                                          static_cast<unsigned char>(p)};
            unsigned char* to = &row[1 + x * 3];
            for (int c = 0; c < 3; ++c) {
                to[c] = static_cast<unsigned char>(rgb[c] - before[c]);
                before[c] = rgb[c];
            }
        }
        z.next_in = row.data();
        z.avail_in = static_cast<uInt>(rowSize);
        if (zlib().deflate(&z, y + 1 == picture.height ? Z_FINISH : Z_NO_FLUSH) == Z_STREAM_ERROR || z.avail_in != 0)
            return false;
    }
    packed.resize(packed.size() - z.avail_out);
    return true;
}

bool packPng(const Pixels& picture, std::vector<unsigned char>* out) {
    if (picture.width <= 0 || picture.height <= 0) return false;
    std::vector<unsigned char> packed;
    if (!compressRows(picture, packed)) return false;
    *out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    out->reserve(packed.size() + 64);
    std::vector<unsigned char> header;
    putBig32(header, static_cast<uint32_t>(picture.width));
    putBig32(header, static_cast<uint32_t>(picture.height));
    // 8 bits a channel, RGB, deflate, adaptive filters, not interlaced.
    const unsigned char rest[5] = {8, 2, 0, 0, 0};
    header.insert(header.end(), rest, rest + 5);
    putChunk(*out, "IHDR", header.data(), header.size());
    putChunk(*out, "IDAT", packed.data(), packed.size());
    putChunk(*out, "IEND", nullptr, 0);
    return true;
}

}  // namespace

bool encodePng(const Pixels& picture, std::vector<unsigned char>* out, std::string* error) {
    if (!openedZlib().opened) {
        *error = "zlib could not be opened: " + openedZlib().error;
        return false;
    }
    if (packPng(picture, out)) return true;
    *error = "the picture could not be encoded";
    return false;
}

}  // namespace runner::pictures
