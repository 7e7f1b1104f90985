// The main window at the system density of Windows 7 to 8.1, where the per-monitor calls are
// missing (hidden here): at 96 pixels per inch the layout as designed, at 120 and 144 grown by the
// text height of the raster "MS Sans Serif" drawn there (Wine's, fonts-wine: 16 and 20 pixels)
// divided by 13. The system density is read once per process, so each density runs in a process
// of its own, started with the user's LogPixels set to it.
//
// For a look at the window, the child keeps it up for a while when given milliseconds:
//   wine reg add "HKCU\Control Panel\Desktop" /v LogPixels /t REG_DWORD /d 120 /f
//   wine win32_density_tests.exe --motvela-child=PlaceAtSystemDensity out.txt 5000
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/Unit1.h"
#include "platform/private_profile.h"
#include "tests/support/child_process.h"
#include "tests/support/row_name.h"
#include "tests/support/temp_directory.h"
#include "win32/density.h"
#include "win32/wide_text.h"

namespace {

constexpr wchar_t kDesktopKey[] = L"Control Panel\\Desktop";
constexpr wchar_t kLogPixels[] = L"LogPixels";

// Where a control stands in the client area, and how wide its caption is in its font.
struct Placed {
    int left = 0, top = 0, width = 0, height = 0;
    int captionWidth = 0;
};

Placed PlacedOf(HWND control) {
    RECT rect{};
    GetWindowRect(control, &rect);
    MapWindowPoints(HWND_DESKTOP, GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
    const std::wstring caption = Widened(WindowText(control));
    HDC context = GetDC(control);
    const HGDIOBJ old =
        SelectObject(context, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
    SIZE extent{};
    GetTextExtentPoint32W(context, caption.c_str(), static_cast<int>(caption.size()), &extent);
    SelectObject(context, old);
    ReleaseDC(control, context);
    return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
            static_cast<int>(extent.cx)};
}

// Shows the window as the program does on a system without the per-monitor calls, with a result
// line, and writes what it finds:
//   dpi 120 / face 16 MS Sans Serif / client 330 198 / Edit1 246 10 70 26 0 / ...
MOTVELA_CHILD_TASK(PlaceAtSystemDensity) {
    if (arguments.empty()) return false;
    HidePerMonitorDensityCalls(true);
    const TempDirectory profile;
    SetProfileDirectory((profile.path() / "profile").string());
    TApplication application;
    SetMessageBoxObserver([](const MessageBoxRequest&) { return IDOK; });
    Application->CreateForm(Form1);
    Form1->Show(SW_SHOWNORMAL);
    application.ProcessMessages();
    Form1->Edit1->SetText("1000");
    Form1->Edit2->SetText("100");
    Form1->Edit3->SetText("0.5");
    SendMessageW(Form1->Button1->Handle(), BM_CLICK, 0, 0);
    application.ProcessMessages();

    std::ofstream out(arguments[0], std::ios::binary);
    HDC screen = GetDC(nullptr);
    out << "dpi " << GetDeviceCaps(screen, LOGPIXELSY) << '\n';
    ReleaseDC(nullptr, screen);
    // The face the system chose for the window's font, and its text height.
    HDC context = GetDC(Form1->Edit1->Handle());
    const HGDIOBJ old = SelectObject(
        context, reinterpret_cast<HFONT>(SendMessageW(Form1->Edit1->Handle(), WM_GETFONT, 0, 0)));
    wchar_t face[LF_FACESIZE]{};
    GetTextFaceW(context, LF_FACESIZE, face);
    TEXTMETRICW metrics{};
    GetTextMetricsW(context, &metrics);
    SelectObject(context, old);
    ReleaseDC(Form1->Edit1->Handle(), context);
    out << "face " << metrics.tmHeight << ' ' << Utf8FromWide(face) << '\n';
    RECT client{};
    GetClientRect(Form1->Handle(), &client);
    out << "client " << client.right << ' ' << client.bottom << '\n';
    const std::pair<const char*, TControl*> controls[] = {
        {"Label1", Form1->Label1},   {"Label2", Form1->Label2}, {"Label3", Form1->Label3},
        {"Label4", Form1->Label4},   {"Edit1", Form1->Edit1},   {"Edit2", Form1->Edit2},
        {"Button1", Form1->Button1}, {"Edit3", Form1->Edit3},   {"Button2", Form1->Button2}};
    for (const auto& [name, control] : controls) {
        const Placed p = PlacedOf(control->Handle());
        out << name << ' ' << p.left << ' ' << p.top << ' ' << p.width << ' ' << p.height << ' '
            << p.captionWidth << '\n';
    }
    out.close();
    if (arguments.size() > 1) {
        const DWORD until = GetTickCount() + static_cast<DWORD>(std::atoi(arguments[1].c_str()));
        while (GetTickCount() < until) {
            application.ProcessMessages();
            Sleep(20);
        }
    }
    return out.good();
}

// The user's LogPixels set to `dpi` for the processes started meanwhile; the old value after.
class UserDensity {
public:
    explicit UserDensity(DWORD dpi) {
        DWORD size = sizeof previous_;
        had_ = RegGetValueW(HKEY_CURRENT_USER, kDesktopKey, kLogPixels, RRF_RT_REG_DWORD, nullptr,
                            &previous_, &size) == ERROR_SUCCESS;
        Set(dpi);
    }
    ~UserDensity() {
        if (had_) {
            Set(previous_);
        } else {
            RegDeleteKeyValueW(HKEY_CURRENT_USER, kDesktopKey, kLogPixels);
        }
    }
    UserDensity(const UserDensity&) = delete;
    UserDensity& operator=(const UserDensity&) = delete;

private:
    static void Set(DWORD dpi) {
        RegSetKeyValueW(HKEY_CURRENT_USER, kDesktopKey, kLogPixels, REG_DWORD, &dpi, sizeof dpi);
    }

    bool had_ = false;
    DWORD previous_ = 0;
};

struct Report {
    int dpi = 0;
    int textHeight = 0;
    std::string face;
    int clientWidth = 0, clientHeight = 0;
    std::map<std::string, Placed> controls;
};

Report ReadReport(const std::filesystem::path& file) {
    Report report;
    std::istringstream lines(FileBytes(file));
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string key;
        words >> key;
        if (key == "dpi") {
            words >> report.dpi;
        } else if (key == "face") {
            words >> report.textHeight >> std::ws;
            std::getline(words, report.face);
        } else if (key == "client") {
            words >> report.clientWidth >> report.clientHeight;
        } else {
            Placed& p = report.controls[key];
            words >> p.left >> p.top >> p.width >> p.height >> p.captionWidth;
        }
    }
    return report;
}

struct Density {
    const char* name;
    std::size_t column;  // in kPlaces
    DWORD dpi;
    int textHeight;
    int clientWidth, clientHeight;
};

const Density kDensities[] = {
    {"dpi_96", 0, 96, 13, 268, 161},
    {"dpi_120", 1, 120, 16, 330, 198},
    {"dpi_144", 2, 144, 20, 412, 248},
};

// A rectangle of the layout where it should be at a density; labels take their text's width (0).
struct DesignPlace {
    int left, top, width, height;
};

struct Expected {
    const char* control;
    DesignPlace at[std::size(kDensities)];  // in the order of kDensities
};

// Each number is the design one × text height / 13, rounded: at 16, 200 → 246 and 21 → 26.
const Expected kPlaces[] = {
    // control  at 96 pixels per inch, 120, 144
    {"Label1", {{16, 16, 0, 13}, {20, 20, 0, 16}, {25, 25, 0, 20}}},
    {"Label2", {{16, 48, 0, 13}, {20, 59, 0, 16}, {25, 74, 0, 20}}},
    {"Label3", {{16, 80, 0, 13}, {20, 98, 0, 16}, {25, 123, 0, 20}}},
    {"Label4", {{16, 104, 0, 13}, {20, 128, 0, 16}, {25, 160, 0, 20}}},
    {"Edit1", {{200, 8, 57, 21}, {246, 10, 70, 26}, {308, 12, 88, 32}}},
    {"Edit2", {{200, 40, 57, 21}, {246, 49, 70, 26}, {308, 62, 88, 32}}},
    {"Edit3", {{200, 72, 57, 21}, {246, 89, 70, 26}, {308, 111, 88, 32}}},
    {"Button1", {{8, 128, 89, 25}, {10, 158, 110, 31}, {12, 197, 137, 38}}},
    {"Button2", {{144, 128, 89, 25}, {177, 158, 110, 31}, {222, 197, 137, 38}}},
};

class SystemDensityTest : public ::testing::TestWithParam<Density> {
protected:
    // One process per density serves every test of it.
    static const Report& PlacedAt(DWORD dpi) {
        static std::map<DWORD, Report> reports;
        if (const auto found = reports.find(dpi); found != reports.end()) return found->second;
        const TempDirectory scratch;
        const std::filesystem::path file = scratch.path() / "placed.txt";
        {
            const UserDensity density(dpi);
            ChildProcess child("PlaceAtSystemDensity", {file.string()});
            EXPECT_EQ(child.Wait(), 0);
        }
        return reports[dpi] = ReadReport(file);
    }
};

TEST_P(SystemDensityTest, LayoutGrowsByTheTextHeightOfTheFaceDrawn) {
    const Density& density = GetParam();
    const Report& report = PlacedAt(density.dpi);
    ASSERT_EQ(report.dpi, static_cast<int>(density.dpi));
    ASSERT_EQ(report.face, "MS Sans Serif") << "Wine's fonts (fonts-wine) are not in the prefix";
    ASSERT_EQ(report.textHeight, density.textHeight);
    EXPECT_EQ(report.clientWidth, density.clientWidth);
    EXPECT_EQ(report.clientHeight, density.clientHeight);
    for (const Expected& place : kPlaces) {
        SCOPED_TRACE(place.control);
        const DesignPlace& expected = place.at[density.column];
        ASSERT_EQ(report.controls.count(place.control), 1u);
        const Placed& placed = report.controls.at(place.control);
        EXPECT_NEAR(placed.left, expected.left, 1);
        EXPECT_NEAR(placed.top, expected.top, 1);
        EXPECT_NEAR(placed.height, expected.height, 1);
        if (expected.width != 0) {
            EXPECT_NEAR(placed.width, expected.width, 1);
        }
    }
}

// Labels size themselves to their text; the text must neither run under the field nor be cut.
TEST_P(SystemDensityTest, EveryLabelEndsLeftOfItsFieldAndNoCaptionIsCut) {
    const Report& report = PlacedAt(GetParam().dpi);
    ASSERT_EQ(report.controls.size(), 9u);
    for (const auto& [label, field] : {std::pair{"Label1", "Edit1"}, std::pair{"Label2", "Edit2"},
                                       std::pair{"Label3", "Edit3"}}) {
        const Placed& l = report.controls.at(label);
        EXPECT_LT(l.left + l.width, report.controls.at(field).left) << label;
    }
    for (const char* label : {"Label1", "Label2", "Label3", "Label4"}) {
        const Placed& l = report.controls.at(label);
        EXPECT_GE(l.width, l.captionWidth) << label;
        EXPECT_GE(l.height, report.textHeight) << label;
    }
    // A push button draws its caption inside its border and focus frame.
    for (const char* button : {"Button1", "Button2"}) {
        const Placed& b = report.controls.at(button);
        EXPECT_LE(b.captionWidth + 8, b.width) << button;
        EXPECT_LE(report.textHeight + 4, b.height) << button;
    }
    // The result line stays clear of the buttons below it.
    const Placed& result = report.controls.at("Label4");
    EXPECT_LT(result.top + result.height, report.controls.at("Button1").top);
    EXPECT_GT(result.captionWidth, 0);
}

INSTANTIATE_TEST_SUITE_P(Densities, SystemDensityTest, ::testing::ValuesIn(kDensities), RowName);

}  // namespace
