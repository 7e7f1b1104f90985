#include "win32/message_box.h"

#include "win32/wide_text.h"

static_assert(MB_OK == kBoxOk && MB_ICONERROR == kBoxIconError && MB_ICONMASK == kBoxIconMask &&
              IDOK == kBoxAnswerOk);

int ShowMessageBox(const MessageBoxRequest& request, HWND owner) {
    if (const auto answer = ObservedAnswer(request)) return *answer;
    return MessageBoxW(owner, Widened(request.text).c_str(), Widened(request.caption).c_str(),
                       request.flags);
}
