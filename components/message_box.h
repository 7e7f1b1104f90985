// The request behind the application's message box and its error report, and the seam through
// which tests answer it without a modal loop. Each backend shows the box with its toolkit.
#pragma once

#include <functional>
#include <optional>
#include <string>

// The flags and the answer of the system message box, with the system's values (MB_OK,
// MB_ICONERROR, the icon bits, IDOK).
inline constexpr unsigned kBoxOk = 0x00;         // one OK button, no icon
inline constexpr unsigned kBoxIconError = 0x10;  // the error icon
inline constexpr unsigned kBoxIconMask = 0xF0;   // the bits that choose the icon
inline constexpr int kBoxAnswerOk = 1;

struct MessageBoxRequest {
    std::string text;  // UTF-8
    std::string caption;
    unsigned flags = kBoxOk;
};

// Answers a message box in place of the user; returns the identifier of the button "pressed".
using MessageBoxObserver = std::function<int(const MessageBoxRequest&)>;

// The application message box, in the order every backend keeps: the active window and its
// focused control are noted, the application's windows blocked, the box answered (by the
// installed observer, else shown modally), the windows unblocked, and then the noted window is
// active again with the focus back on the noted control. Each backend makes the steps.
class ApplicationMessageBox {
public:
    // The button pressed.
    int Run(const MessageBoxRequest& request);

protected:
    ApplicationMessageBox() = default;
    ~ApplicationMessageBox() = default;
    ApplicationMessageBox(const ApplicationMessageBox&) = delete;
    ApplicationMessageBox& operator=(const ApplicationMessageBox&) = delete;

    virtual void NoteFocus() = 0;
    virtual void BlockWindows() = 0;
    virtual int ShowModal(const MessageBoxRequest& request) = 0;
    virtual void UnblockWindows() = 0;
    virtual void GiveFocusBack() = 0;
};

// Installs `observer` in place of the real box; an empty observer puts the real box back.
void SetMessageBoxObserver(MessageBoxObserver observer);

// The installed observer's answer to `request`, or nothing when the real box is to come up.
std::optional<int> ObservedAnswer(const MessageBoxRequest& request);

// The box of the general error report for an error with `message`: the message with the closing
// full stop of platform/error_report_text.h, the application title as caption, the error icon
// and one OK button.
//   ("Floating point overflow", "motvela") -> {"Floating point overflow.", "motvela", 0x10}
MessageBoxRequest ErrorReportRequest(std::string_view message, std::string_view title);
