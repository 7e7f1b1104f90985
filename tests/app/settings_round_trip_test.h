// The fixture of the settings round trip on either backend: the program run as its entry point
// runs it, the settings file's bytes, the next start; and the stored-window table, whose rows
// of one toolkit's screen alone (the edges of the offscreen screen) its implementation adds.
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/app/main_window_test.h"
#include "tests/support/temp_directory.h"

using Texts = std::array<std::string, 3>;

struct Point {
    int x = 0, y = 0;
    bool operator==(const Point&) const = default;
};

inline void PrintTo(const Point& point, std::ostream* out) {
    *out << "(" << point.x << ", " << point.y << ")";
}

inline constexpr Point kFirstRunPosition{175, 100};
inline constexpr Point kLayoutPosition{376, 103};
// A file of an earlier close.
inline const std::string kStoredFile =
    "[Param]\nDmax=1\nDmin=2\nDmat=3\n[win]\nwin_left=1\nwin_top=2\n";

class SettingsRoundTripTest : public MainWindowTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(MainWindowTest::SetUp());
        const TCloseEvent formClose = Form1->OnClose;
        Form1->OnClose = [this, formClose](TObject* sender, TCloseAction& action) {
            ++formCloses_;
            formClose(sender, action);
        };
    }

    std::filesystem::path SettingsFile() const { return Profile().file(); }

    std::optional<std::string> SettingsBytes() const {
        if (!std::filesystem::exists(SettingsFile())) return std::nullopt;
        return FileBytes(SettingsFile());
    }

    void PutSettings(const std::string& bytes) const { Profile().PutFile(bytes); }

    // Runs the program as its entry point does, with Form1 already created: the window is shown,
    // `whileShown` runs from the message loop, then "Выход" is clicked. Gives the exit code once
    // the loop has ended.
    int RunAndExit(const std::function<void()>& whileShown) {
        OnceTheLoopRuns([this, whileShown] {
            whileShown();
            ClickOn(Form1->Button2);
        });
        return ExecuteWithDeadline([] { Application->Run(); });
    }

    // The next start, as far as the settings go: a new Form1 from the layout, shown over the
    // same settings directory.
    void StartAgain() {
        Application->CreateForm(Form1);
        ShowMainWindow();
    }

    void TypeEntries(const Texts& texts) {
        MainWindowTest::TypeEntries(texts[0], texts[1], texts[2]);
    }

    static Texts ShownEntries() {
        return {Form1->Edit1->Text(), Form1->Edit2->Text(), Form1->Edit3->Text()};
    }
    static Point Position() { return {Form1->Left(), Form1->Top()}; }
    // The frame's top left corner as the toolkit reports it.
    static Point FramePosition();
    static void MoveWindow(Point to) {
        Form1->SetLeft(to.x);
        Form1->SetTop(to.y);
    }

    int formCloses_ = 0;
};

struct StoredFormCase {
    const char* name;
    std::string storedFile;
    Texts shown;
    Point position;
    std::string savedFile;  // after a close with nothing typed
};

inline void PrintTo(const StoredFormCase& c, std::ostream* out) { *out << c.name; }

// The rows of this backend's screen alone.
std::vector<StoredFormCase> ToolkitStoredFormCases();
