/*
 * The backend-neutral part of the GUI fixture: it installs or removes the observer that records
 * message boxes, and gives gtest the comparison and printing it needs for recorded boxes.
 */
#include "tests/support/gui_test.h"

void GuiTest::UseRealMessageBoxes() { SetMessageBoxObserver({}); }

void GuiTest::RecordMessageBoxes() {
    // Each box is recorded and answered with IDOK at once, so no modal box blocks the test.
    SetMessageBoxObserver([this](const MessageBoxRequest& request) {
        boxes_.push_back(request);
        return IDOK;
    });
}

MessageBoxRequest ErrorReportBox(const std::string& text) {
    return {text, Application->Title(), MB_OK | MB_ICONERROR};
}

void PrintTo(const MessageBoxRequest& request, std::ostream* os) {
    *os << "{\"" << request.text << "\", \"" << request.caption << "\", " << request.flags << "}";
}

bool operator==(const MessageBoxRequest& a, const MessageBoxRequest& b) {
    return a.text == b.text && a.caption == b.caption && a.flags == b.flags;
}
