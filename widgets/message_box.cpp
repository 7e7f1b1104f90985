#include "widgets/message_box.h"

#include <QApplication>
#include <QMessageBox>
#include <QString>

namespace {

QMessageBox::Icon IconFor(unsigned flags) {
    return (flags & kBoxIconMask) == kBoxIconError ? QMessageBox::Critical : QMessageBox::NoIcon;
}

}  // namespace

void ModalMessageBox::NoteFocus() {
    activeWindow_ = QApplication::activeWindow();
    focused_ = QApplication::focusWidget();
}

int ModalMessageBox::ShowModal(const MessageBoxRequest& request) {
    QMessageBox box(IconFor(request.flags), QString::fromStdString(request.caption),
                    QString::fromStdString(request.text), QMessageBox::Ok, activeWindow_);
    // Every window of the application stays blocked while the box is open, so no other
    // handler can start.
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
    return IDOK;
}

void ModalMessageBox::GiveFocusBack() {
    if (activeWindow_) activeWindow_->activateWindow();
    if (focused_) focused_->setFocus(Qt::OtherFocusReason);
}
