// What the picture tests share: a small PNG, a picture file of each test's own read back
// through the build's back end, and the comparison with a checked-in picture.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "runner/pictures/png_file.h"

namespace picture_check {

using runner::pictures::Pixels;

// A 4x2 PNG, red above and green below, as readMedia of a PNG file would make a member's bytes.
inline std::vector<uint8_t> smallPng() {
    return {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52, 0x00,
            0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x02, 0x08, 0x02, 0x00, 0x00, 0x00, 0xF0, 0xCA, 0xEA, 0x34, 0x00,
            0x00, 0x00, 0x11, 0x49, 0x44, 0x41, 0x54, 0x78, 0xDA, 0x63, 0xF8, 0xCF, 0xC0, 0x00, 0x47, 0x48, 0xCC,
            0xFF, 0x0C, 0x00, 0x6B, 0xAE, 0x07, 0xF9, 0x95, 0x02, 0xAD, 0xF2, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45,
            0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};
}

// A file of each test's own: CTest runs the tests of this file side by side.
inline std::string drawnPath() {
    const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    return (std::filesystem::temp_directory_path() / ("pellumor-picture-" + test + ".png")).string();
}

// The picture at drawnPath() as pixels, the file removed; PELLUMOR_UPDATE_PICTURES copies it
// over the checked-in picture `name` first (tests/runner/pictures/).
inline Pixels drawn(const std::string& name = std::string()) {
    Pixels got;
    std::string error;
    EXPECT_TRUE(runner::pictures::readPng(drawnPath(), &got, &error)) << error;
    if (!name.empty() && std::getenv("PELLUMOR_UPDATE_PICTURES") != nullptr)
        std::filesystem::copy_file(drawnPath(), PELLUMOR_SOURCE_DIR "/tests/runner/pictures/" + name,
                                   std::filesystem::copy_options::overwrite_existing);
    std::filesystem::remove(drawnPath());
    return got;
}

// Compares got with the checked-in picture name (tests/runner/pictures/), but for the pixels
// skip() names.
template <class Skip>
void expectPicture(const Pixels& got, const std::string& name, Skip skip) {
    if (std::getenv("PELLUMOR_UPDATE_PICTURES") != nullptr) return;
    const std::string path = PELLUMOR_SOURCE_DIR "/tests/runner/pictures/" + name;
    Pixels expected;
    std::string error;
    ASSERT_TRUE(runner::pictures::readPng(path, &expected, &error)) << path << ": " << error;
    ASSERT_EQ(expected.width, got.width);
    ASSERT_EQ(expected.height, got.height);
    int differing = 0;
    for (int y = 0; y < got.height; ++y)
        for (int x = 0; x < got.width; ++x)
            if (!skip(x, y) && got.at(x, y) != expected.at(x, y)) ++differing;
    EXPECT_EQ(differing, 0) << name;
}
}  // namespace picture_check
