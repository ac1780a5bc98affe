#include "runner/pictures/png_file.h"

#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace runner::pictures {
namespace {

const char kWriteFailed[] = "error while writing to output stream";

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
    out.insert(out.end(), data, data + size);
    const uLong crc = crc32(0L, out.data() + typeAt, static_cast<uInt>(size + 4));
    putBig32(out, static_cast<uint32_t>(crc));
}

struct DeflateEnd {
    void operator()(z_stream* z) const { deflateEnd(z); }
};

// The rows filtered by their left neighbour ("sub"): a run of one colour becomes zeros,
// which the fastest level packs as well as the slower ones pack the colours.
bool compressRows(const unsigned char* pixels, int width, int height, int stride, std::vector<unsigned char>& packed) {
    z_stream z{};
    if (deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, 15, 8, Z_RLE) != Z_OK) return false;
    const std::unique_ptr<z_stream, DeflateEnd> end(&z);
    const size_t rowSize = 1 + static_cast<size_t>(width) * 3;
    std::vector<unsigned char> row(rowSize);
    packed.resize(deflateBound(&z, static_cast<uLong>(rowSize * static_cast<size_t>(height))) + 64);
    z.next_out = packed.data();
    z.avail_out = static_cast<uInt>(packed.size());
    for (int y = 0; y < height; ++y) {
        const auto* source = reinterpret_cast<const uint32_t*>(pixels + static_cast<size_t>(y) * static_cast<size_t>(stride));
        row[0] = 1;
        unsigned char before[3] = {0, 0, 0};
        for (int x = 0; x < width; ++x) {
            const uint32_t p = source[x];
            const unsigned char rgb[3] = {static_cast<unsigned char>(p >> 16), static_cast<unsigned char>(p >> 8),
                                          static_cast<unsigned char>(p)};
            unsigned char* to = &row[1 + static_cast<size_t>(x) * 3];
            for (int c = 0; c < 3; ++c) {
                to[c] = static_cast<unsigned char>(rgb[c] - before[c]);
                before[c] = rgb[c];
            }
        }
        z.next_in = row.data();
        z.avail_in = static_cast<uInt>(rowSize);
        if (deflate(&z, y + 1 == height ? Z_FINISH : Z_NO_FLUSH) == Z_STREAM_ERROR || z.avail_in != 0) return false;
    }
    packed.resize(packed.size() - z.avail_out);
    return true;
}

struct FileClose {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

bool writeRgbPng(const unsigned char* pixels, int width, int height, int stride, const std::string& path,
                 std::string* error) {
    std::vector<unsigned char> packed;
    if (width <= 0 || height <= 0) {
        *error = "the picture has no pixels";
        return false;
    }
    if (!compressRows(pixels, width, height, stride, packed)) {
        *error = "out of memory";
        return false;
    }
    std::vector<unsigned char> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    out.reserve(packed.size() + 64);
    std::vector<unsigned char> header;
    putBig32(header, static_cast<uint32_t>(width));
    putBig32(header, static_cast<uint32_t>(height));
    // 8 bits a channel, RGB, deflate, adaptive filters, not interlaced.
    const unsigned char rest[5] = {8, 2, 0, 0, 0};
    header.insert(header.end(), rest, rest + 5);
    putChunk(out, "IHDR", header.data(), header.size());
    putChunk(out, "IDAT", packed.data(), packed.size());
    putChunk(out, "IEND", nullptr, 0);
    std::unique_ptr<std::FILE, FileClose> file(std::fopen(path.c_str(), "wb"));
    if (!file || std::fwrite(out.data(), 1, out.size(), file.get()) != out.size() || std::fclose(file.release()) != 0) {
        *error = kWriteFailed;
        return false;
    }
    return true;
}

}  // namespace runner::pictures
