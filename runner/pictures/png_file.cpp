/*
 * Encodes the whole picture in memory before the replacing file is opened, so that a refused list
 * or a failed encoding leaves path untouched; commit comes last, after a full write.
 */
#include "runner/pictures/png_file.h"

#include <cstdio>

#include "runner/files/replacing_file.h"

namespace runner::pictures {

bool writePng(const DisplayList& list, const std::string& path, std::string* error) {
    if (!list.refusal().empty()) return *error = list.refusal(), false;
    std::vector<unsigned char> bytes;
    if (!encodeListAsPng(list, &bytes, error)) return false;
    ReplacingFile out;
    if (!out.open(path, error)) return false;
    if (std::fwrite(bytes.data(), 1, bytes.size(), out.file()) != bytes.size()) {
        *error = "the write failed";
        return false;
    }
    return out.commit(error);
}

}  // namespace runner::pictures
