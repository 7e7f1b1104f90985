#include "widgets/message_box.h"

#include <QMessageBox>
#include <QString>

namespace {

QMessageBox::Icon IconFor(unsigned flags) {
    return (flags & kBoxIconMask) == kBoxIconError ? QMessageBox::Critical : QMessageBox::NoIcon;
}

}  // namespace

int ShowMessageBox(const MessageBoxRequest& request, QWidget* owner) {
    if (const auto answer = ObservedAnswer(request)) return *answer;
    QMessageBox box(IconFor(request.flags), QString::fromStdString(request.caption),
                    QString::fromStdString(request.text), QMessageBox::Ok, owner);
    // Every window of the application stays blocked while the box is open, so no other
    // handler can start.
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
    return IDOK;
}
