// The version resource of the built PELLUMOR.x32, read back through the system's own version
// functions: what the file's properties show a user and what an installer compares.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pellumor_version.h"

namespace {

// Loads the version resource of the built library into memory before each test and then looks up
// parts of it by path. One test reads the fixed binary block, the other the language entry and the
// texts stored under it. A failed assertion while loading ends the test before its body runs, so
// the lookups always have a block to work on.
class VersionResource : public ::testing::Test {
protected:
    void SetUp() override {
        DWORD ignored = 0;
        const DWORD size = GetFileVersionInfoSizeA(PELLUMOR_LIBRARY_FILE, &ignored);
        // The system reports a missing resource or file as size 0, so this has to stop the test
        // before a buffer of that size is used.
        ASSERT_GT(size, 0u) << "no version resource in " << PELLUMOR_LIBRARY_FILE << " (error " << GetLastError() << ")";
        block_.resize(size);
        ASSERT_TRUE(GetFileVersionInfoA(PELLUMOR_LIBRARY_FILE, 0, size, block_.data()));
    }

    // The value at path inside the resource, or null.
    const void* query(const char* path, UINT* length = nullptr) {
        // The pointer received leads into block_ and is not to be freed. It stays valid while the
        // buffer is neither resized nor destroyed.
        void* value = nullptr;
        UINT size = 0;
        if (!VerQueryValueA(block_.data(), path, &value, &size)) return nullptr;
        if (length) *length = size;
        return value;
    }

    std::vector<char> block_;
};

TEST_F(VersionResource, FixedPartCarriesTheProjectVersionForADll) {
    UINT length = 0;
    const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(query("\\", &length));
    ASSERT_NE(fixed, nullptr);
    ASSERT_EQ(length, sizeof(VS_FIXEDFILEINFO));
    EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
    // MAKELONG takes the low word first, so the major number ends up in the high half: version
    // 2.3.4 would give 0x00020003 here and 0x00040000 below, with 0 as the fourth part.
    const DWORD high = MAKELONG(PELLUMOR_VERSION_MINOR, PELLUMOR_VERSION_MAJOR);
    const DWORD low = MAKELONG(0, PELLUMOR_VERSION_PATCH);
    EXPECT_EQ(fixed->dwFileVersionMS, high);
    EXPECT_EQ(fixed->dwFileVersionLS, low);
    EXPECT_EQ(fixed->dwProductVersionMS, high);
    EXPECT_EQ(fixed->dwProductVersionLS, low);
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_DLL));
    EXPECT_EQ(fixed->dwFileOS, static_cast<DWORD>(VOS_NT_WINDOWS32));
    // The mask says which flag bits are meaningful; the others are left out of the comparison.
    EXPECT_EQ(fixed->dwFileFlags & fixed->dwFileFlagsMask, 0u) << "marked debug, pre-release or patched";
}

TEST_F(VersionResource, TextsNameTheProductItsVersionAndCopyrightInUsEnglish) {
    UINT length = 0;
    const auto* translation = static_cast<const WORD*>(query("\\VarFileInfo\\Translation", &length));
    ASSERT_NE(translation, nullptr);
    // Exactly one language and code page pair, so there is no second translation to keep in step.
    ASSERT_EQ(length, 2 * sizeof(WORD));
    EXPECT_EQ(translation[0], 0x0409);
    EXPECT_EQ(translation[1], 1200);

    const struct {
        const char* name;
        std::string expected;
    } texts[] = {
        {"FileDescription", "Pellumor scripting extension"},
        {"FileVersion", PELLUMOR_VERSION},
        {"ProductName", "Pellumor"},
        {"ProductVersion", PELLUMOR_VERSION},
        {"LegalCopyright", PELLUMOR_COPYRIGHT},
        {"OriginalFilename", "PELLUMOR.x32"},
        {"InternalName", "PELLUMOR"},
    };
    for (const auto& text : texts) {
        // The folder name is the pair checked above written in hexadecimal: 0x0409 for US English
        // and 1200, which is 0x04B0, for Unicode.
        const std::string path = std::string("\\StringFileInfo\\040904B0\\") + text.name;
        const auto* value = static_cast<const char*>(query(path.c_str()));
        ASSERT_NE(value, nullptr) << text.name;
        EXPECT_EQ(std::string(value), text.expected) << text.name;
    }
}

}  // namespace
