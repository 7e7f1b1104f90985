#include "widgets/message_box.h"

#include <QMessageBox>
#include <QString>
#include <utility>

namespace {

constexpr unsigned kIconMask = 0xF0;

MessageBoxObserver& Observer() {
    static MessageBoxObserver observer;
    return observer;
}

QMessageBox::Icon IconFor(unsigned flags) {
    return (flags & kIconMask) == MB_ICONERROR ? QMessageBox::Critical : QMessageBox::NoIcon;
}

}  // namespace

void SetMessageBoxObserver(MessageBoxObserver observer) { Observer() = std::move(observer); }

int ShowMessageBox(const MessageBoxRequest& request, QWidget* owner) {
    if (Observer()) return Observer()(request);
    QMessageBox box(IconFor(request.flags), QString::fromStdString(request.caption),
                    QString::fromStdString(request.text), QMessageBox::Ok, owner);
    // Every window of the application stays blocked while the box is open, so no other
    // handler can start.
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
    return IDOK;
}
