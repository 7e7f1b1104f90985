#include "widgets/edit.h"

#include <QKeyEvent>
#include <QPalette>
#include <QString>

#include "platform/handler_errors.h"

TEdit::TEdit(QWidget* parent) : QLineEdit(parent) {
    // The selection is not shown while the field is not focused. Qt drops it when the focus
    // moves on inside the window; while the whole window is inactive it is kept but drawn
    // as plain text.
    QPalette colours = palette();
    colours.setColor(QPalette::Inactive, QPalette::Highlight,
                     colours.color(QPalette::Inactive, QPalette::Base));
    colours.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     colours.color(QPalette::Inactive, QPalette::Text));
    setPalette(colours);

    connect(this, &QLineEdit::textChanged, this, [this] {
        if (OnChange) ReportAfterEvent([this] { OnChange(this); });
    });
}

std::string TEdit::Text() const { return text().toStdString(); }

void TEdit::SetText(std::string_view text) {
    const QString newText = QString::fromUtf8(text);
    RaiseToCaller([&] { setText(newText); });
}

void TEdit::keyPressEvent(QKeyEvent* event) {
    constexpr Qt::KeyboardModifiers kCommandModifiers =
        Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier;
    if (!(event->modifiers() & kCommandModifiers) || event->text().isEmpty()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // The same key without its character: shortcuts go by key and modifiers alone.
    QKeyEvent command(event->type(), event->key(), event->modifiers(), event->nativeScanCode(),
                      event->nativeVirtualKey(), event->nativeModifiers(), QString(),
                      event->isAutoRepeat(), event->count(), event->device());
    QLineEdit::keyPressEvent(&command);
    event->setAccepted(command.isAccepted());
}
