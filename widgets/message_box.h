// The modal message box behind the application's message box and error report, over Qt; the
// request, its steps and the observer seam through which tests answer it are
// components/message_box.h.
#pragma once

#include <QPointer>
#include <QWidget>

#include "components/message_box.h"

// The system's names of the flags and the answer, which app/ uses; the Windows build has them
// from the system's header.
inline constexpr unsigned MB_OK = kBoxOk;
inline constexpr unsigned MB_ICONERROR = kBoxIconError;
inline constexpr int IDOK = kBoxAnswerOk;

// Qt's box over the active window, application-modal.
class ModalMessageBox final : public ApplicationMessageBox {
private:
    void NoteFocus() override;
    // The box itself is application-modal.
    void BlockWindows() override {}
    int ShowModal(const MessageBoxRequest& request) override;
    void UnblockWindows() override {}
    void GiveFocusBack() override;

    QPointer<QWidget> activeWindow_;
    QPointer<QWidget> focused_;
};
