/*
 * Holds the process-wide test observer and runs the backend's message box steps in a fixed order
 * around either the observer's answer or the modal box.
 */
#include "components/message_box.h"

#include <utility>

#include "platform/error_report_text.h"

namespace {

// A function-local static, built on first use, so every caller shares the one observer.
MessageBoxObserver& Observer() {
    static MessageBoxObserver observer;
    return observer;
}

}  // namespace

void SetMessageBoxObserver(MessageBoxObserver observer) { Observer() = std::move(observer); }

std::optional<int> ObservedAnswer(const MessageBoxRequest& request) {
    if (!Observer()) return std::nullopt;
    return Observer()(request);
}

int ApplicationMessageBox::Run(const MessageBoxRequest& request) {
    NoteFocus();
    BlockWindows();
    const std::optional<int> observed = ObservedAnswer(request);
    // With an observer installed the real box never shows, yet the windows are still blocked and
    // the focus still given back.
    const int answer = observed ? *observed : ShowModal(request);
    UnblockWindows();
    GiveFocusBack();
    return answer;
}

MessageBoxRequest ErrorReportRequest(std::string_view message, std::string_view title) {
    return {ErrorReportText(message), std::string(title), kBoxOk | kBoxIconError};
}
