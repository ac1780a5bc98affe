// The version resources of the built PELLUMOR.x32 and pellumor-run.exe, read back through the
// system's own version functions: what the files' properties show a user and what an installer
// compares.
#include <windows.h>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "pellumor_version.h"

namespace {

// A built file and what its resource says of it.
struct Built {
    const char* file;
    DWORD type;
    const char* description;
    const char* internalName;
    const char* originalName;
};

const Built kBuilt[] = {
    {PELLUMOR_LIBRARY_FILE, VFT_DLL, "Pellumor scripting extension", "PELLUMOR", "PELLUMOR.x32"},
    {PELLUMOR_RUNNER_FILE, VFT_APP, "Pellumor movie script runner", "pellumor-run", "pellumor-run.exe"},
};

// Test names show the file's name alone.
void PrintTo(const Built& built, std::ostream* out) { *out << built.originalName; }

class VersionResource : public ::testing::TestWithParam<Built> {
protected:
    // GoogleTest runs this before each test body, and a fatal failure here skips the body, so the
    // tests can count on block_ holding the whole resource.
    void SetUp() override {
        const char* file = GetParam().file;
        DWORD ignored = 0;
        const DWORD size = GetFileVersionInfoSizeA(file, &ignored);
        ASSERT_GT(size, 0u) << "no version resource in " << file << " (error " << GetLastError() << ")";
        block_.resize(size);
        ASSERT_TRUE(GetFileVersionInfoA(file, 0, size, block_.data()));
    }

    // The value at path inside the resource, or null.
    const void* query(const char* path, UINT* length = nullptr) {
        // The result points into block_ and is not a copy, so it lasts only as long as the
        // fixture. A path the resource lacks gives null and leaves *length as the caller set it.
        void* value = nullptr;
        UINT size = 0;
        if (!VerQueryValueA(block_.data(), path, &value, &size)) return nullptr;
        if (length) *length = size;
        return value;
    }

    std::vector<char> block_;
};

TEST_P(VersionResource, FixedPartCarriesTheProjectVersionAndTheFilesType) {
    UINT length = 0;
    const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(query("\\", &length));
    ASSERT_NE(fixed, nullptr);
    ASSERT_EQ(length, sizeof(VS_FIXEDFILEINFO));
    EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
    // MAKELONG takes the low word first, so the major number lands in the high half: version 1.2.3
    // gives 0x00010002 here and 0x00030000 in low, whose lower half, the fourth number, must be
    // zero.
    const DWORD high = MAKELONG(PELLUMOR_VERSION_MINOR, PELLUMOR_VERSION_MAJOR);
    const DWORD low = MAKELONG(0, PELLUMOR_VERSION_PATCH);
    EXPECT_EQ(fixed->dwFileVersionMS, high);
    EXPECT_EQ(fixed->dwFileVersionLS, low);
    EXPECT_EQ(fixed->dwProductVersionMS, high);
    EXPECT_EQ(fixed->dwProductVersionLS, low);
    EXPECT_EQ(fixed->dwFileType, GetParam().type);
    EXPECT_EQ(fixed->dwFileOS, static_cast<DWORD>(VOS_NT_WINDOWS32));
    // Only flags that the mask declares valid count; a flag set outside the mask does not fail the
    // test.
    EXPECT_EQ(fixed->dwFileFlags & fixed->dwFileFlagsMask, 0u) << "marked debug, pre-release or patched";
}

TEST_P(VersionResource, TextsNameTheProductItsVersionAndCopyrightInUsEnglish) {
    UINT length = 0;
    const auto* translation = static_cast<const WORD*>(query("\\VarFileInfo\\Translation", &length));
    ASSERT_NE(translation, nullptr);
    // The length is in bytes: 4 is exactly one pair of language and code page, so a resource that
    // lists a second translation fails here.
    ASSERT_EQ(length, 2 * sizeof(WORD));
    EXPECT_EQ(translation[0], 0x0409);
    EXPECT_EQ(translation[1], 1200);

    const struct {
        const char* name;
        std::string expected;
    } texts[] = {
        {"FileDescription", GetParam().description},
        {"FileVersion", PELLUMOR_VERSION},
        {"ProductName", "Pellumor"},
        {"ProductVersion", PELLUMOR_VERSION},
        {"LegalCopyright", PELLUMOR_COPYRIGHT},
        {"OriginalFilename", GetParam().originalName},
        {"InternalName", GetParam().internalName},
    };
    for (const auto& text : texts) {
        // The block's name is that pair in hexadecimal: language 0409, then code page 1200, which
        // is 04B0.
        const std::string path = std::string("\\StringFileInfo\\040904B0\\") + text.name;
        const auto* value = static_cast<const char*>(query(path.c_str()));
        // A missing text ends the test, since a std::string cannot be made from null; a wrong one
        // is reported and the loop goes on.
        ASSERT_NE(value, nullptr) << text.name;
        EXPECT_EQ(std::string(value), text.expected) << text.name;
    }
}

INSTANTIATE_TEST_SUITE_P(BuiltFiles, VersionResource, ::testing::ValuesIn(kBuilt),
                         [](const ::testing::TestParamInfo<Built>& built) {
                             // Names must differ within the suite: a second DLL in kBuilt would
                             // also be called Library, and GoogleTest refuses duplicates.
                             return std::string(built.param.type == VFT_DLL ? "Library" : "Runner");
                         });

}  // namespace
