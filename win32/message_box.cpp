#include "win32/message_box.h"

#include <utility>

#include "win32/wide_text.h"

namespace {

MessageBoxObserver& Observer() {
    static MessageBoxObserver observer;
    return observer;
}

}  // namespace

void SetMessageBoxObserver(MessageBoxObserver observer) { Observer() = std::move(observer); }

int ShowMessageBox(const MessageBoxRequest& request, HWND owner) {
    if (Observer()) return Observer()(request);
    return MessageBoxW(owner, Widened(request.text).c_str(), Widened(request.caption).c_str(),
                       request.flags);
}
