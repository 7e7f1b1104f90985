/*
 * Makes a push button that never acts as a default button and runs OnClick through
 * ReportAfterEvent on each click. It handles Enter and the arrow keys itself and leaves every
 * other key to QPushButton.
 */
#include "widgets/button.h"

#include <QKeyEvent>

#include "platform/handler_errors.h"

TButton::TButton(QWidget* parent) : QPushButton(parent) {
    setAutoDefault(false);
    setDefault(false);
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (OnClick) ReportAfterEvent([this] { OnClick(this); });
    });
}

void TButton::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            click();
            return;
        case Qt::Key_Right:
        case Qt::Key_Down:
            // true steps forward along the tab chain, false steps back.
            focusNextPrevChild(true);
            return;
        case Qt::Key_Left:
        case Qt::Key_Up:
            focusNextPrevChild(false);
            return;
        default:
            QPushButton::keyPressEvent(event);
    }
}
