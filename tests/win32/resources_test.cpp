// The program's resources, read from motvela.exe itself: the icon at every size, the version
// information from the project, the manifest asking for common controls 6, naming every
// supported Windows and asking for per-monitor density awareness where the system has it.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "platform/wide_text.h"
#include "tests/support/row_name.h"

namespace {

// The program, given as the first argument (relative to the working directory).
std::wstring programPath;

// Opens the program named on the command line as a data and image-resource module, so its
// resources can be read without running it. Each test gets its own handle, which TearDown frees.
class ProgramResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        module_ = LoadLibraryExW(programPath.c_str(), nullptr,
                                 LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
        ASSERT_NE(module_, nullptr) << "cannot open the program";
    }
    void TearDown() override { FreeLibrary(module_); }

    // Returns a resource's raw bytes, or an empty view when the module has none of that name and
    // type. The view points into the loaded module, so it is valid only until TearDown frees
    // module_.
    std::string_view Resource(const wchar_t* name, const wchar_t* type) const {
        HRSRC found = FindResourceW(module_, name, type);
        if (!found) return {};
        return {static_cast<const char*>(LockResource(LoadResource(module_, found))),
                SizeofResource(module_, found)};
    }

    HMODULE module_ = nullptr;
};

#pragma pack(push, 2)
// One 14-byte entry of an icon group resource. Packing at 2 puts the DWORD right after the two
// WORDs with no padding, which is how the resource lays it out.
struct GroupIconEntry {
    BYTE width, height, colours, reserved;
    WORD planes, bitsPerPixel;
    DWORD bytes;
    WORD id;
};
#pragma pack(pop)

TEST_F(ProgramResourcesTest, IconHoldsEverySizeInFullColour) {
    const std::string_view group = Resource(L"MAINICON", RT_GROUP_ICON);
    ASSERT_GE(group.size(), 6u);
    WORD count = 0;
    // The group opens with a 6-byte header whose third WORD, at byte 4, counts the entries. memcpy
    // reads it without relying on alignment.
    std::memcpy(&count, group.data() + 4, sizeof(count));
    // Nothing may follow the entries: with 5 images the group is 6 + 5 × 14 = 76 bytes.
    ASSERT_EQ(group.size(), 6u + count * sizeof(GroupIconEntry));
    std::vector<int> sizes;
    for (WORD i = 0; i < count; ++i) {
        GroupIconEntry entry{};
        std::memcpy(&entry, group.data() + 6 + i * sizeof(entry), sizeof(entry));
        EXPECT_EQ(entry.width, entry.height);
        EXPECT_EQ(entry.bitsPerPixel, 32);
        // This byte stores a 256-pixel image's width as 0, so such an image shows up as 0 in
        // sizes.
        sizes.push_back(entry.width);
    }
    EXPECT_EQ(sizes, (std::vector<int>{MOTVELA_ICON_SIZES}));
}

TEST_F(ProgramResourcesTest, VersionInformationCarriesTheProjectVersionAndName) {
    std::wstring path = programPath;
    DWORD ignored = 0;
    // A size of 0 means the file carries no version information. The block then stays empty and
    // the next assertion fails.
    std::vector<char> block(GetFileVersionInfoSizeW(path.c_str(), &ignored));
    ASSERT_FALSE(block.empty());
    ASSERT_TRUE(
        GetFileVersionInfoW(path.c_str(), 0, static_cast<DWORD>(block.size()), block.data()));
    // Reads one string from the fixed string table. A key that is missing or has zero length gives
    // an empty string, which then fails its comparison.
    const auto text = [&](const wchar_t* key) {
        void* value = nullptr;
        UINT length = 0;
        const std::wstring query = std::wstring(L"\\StringFileInfo\\041904B0\\") + key;
        if (!VerQueryValueW(block.data(), query.c_str(), &value, &length) || length == 0) {
            return std::string();
        }
        return Utf8FromWide(static_cast<const wchar_t*>(value));
    };
    EXPECT_EQ(text(L"FileVersion"), MOTVELA_VERSION);
    EXPECT_EQ(text(L"ProductName"), "Мотвела");
    EXPECT_EQ(text(L"OriginalFilename"), "motvela.exe");
}

TEST_F(ProgramResourcesTest, ManifestAsksForCommonControls6AndPerMonitorDensity) {
    // With no manifest the string is empty, so every find below fails.
    const std::string manifest(Resource(CREATEPROCESS_MANIFEST_RESOURCE_ID, RT_MANIFEST));
    EXPECT_NE(manifest.find("Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\""),
              std::string::npos);
    // Windows 10 1607 and later read the second; Windows 7 to 8.1 only the first.
    EXPECT_NE(manifest.find("<dpiAwareness xmlns=\"http://schemas.microsoft.com/SMI/2016/"
                            "WindowsSettings\">PerMonitorV2, PerMonitor</dpiAwareness>"),
              std::string::npos);
    EXPECT_NE(manifest.find("<dpiAware xmlns=\"http://schemas.microsoft.com/SMI/2005/"
                            "WindowsSettings\">true</dpiAware>"),
              std::string::npos);
}

// A row of the parameterised test. name only labels the row; id is the exact supportedOS value the
// manifest must contain.
struct SupportedWindows {
    const char* name;
    const char* id;
};

class SupportedWindowsTest : public ProgramResourcesTest,
                             public ::testing::WithParamInterface<SupportedWindows> {};

// Without its entry a system runs the program in the compatibility mode of an older one.
TEST_P(SupportedWindowsTest, ManifestNamesTheSystem) {
    const std::string manifest(Resource(CREATEPROCESS_MANIFEST_RESOURCE_ID, RT_MANIFEST));
    // The whole self-closing element must match, so a manifest with other spacing or extra
    // attributes in it fails too.
    EXPECT_NE(manifest.find("<supportedOS Id=\"" + std::string(GetParam().id) + "\"/>"),
              std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Systems, SupportedWindowsTest,
    ::testing::Values(SupportedWindows{"windows_7", "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}"},
                      SupportedWindows{"windows_8", "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}"},
                      SupportedWindows{"windows_8_1", "{1f676c76-80e1-4239-95bb-83d0f6d0da78}"},
                      SupportedWindows{"windows_10_and_11",
                                       "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"}),
    RowName);

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // InitGoogleTest has already taken its own flags out of argv, so exactly the program path must
    // remain.
    if (argc != 2) {
        std::fprintf(stderr, "usage: win32_resources_tests PROGRAM.exe\n");
        return 2;
    }
    // A path that is not valid UTF-8 becomes empty. Every test's SetUp then fails on
    // LoadLibraryExW, while main itself does not stop.
    programPath = WideFromUtf8(argv[1]).value_or(std::wstring());
    return RUN_ALL_TESTS();
}
