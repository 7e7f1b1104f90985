#include "widgets/label.h"

#include <QEvent>
#include <QString>

TLabel::TLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
}

std::string TLabel::Caption() const { return text().toStdString(); }

void TLabel::SetCaption(std::string_view caption) {
    setText(QString::fromUtf8(caption));
    adjustSize();
}

bool TLabel::Visible() const { return !isHidden(); }

void TLabel::SetVisible(bool visible) { setVisible(visible); }

bool TLabel::event(QEvent* event) {
    const bool handled = QLabel::event(event);
    // The layout gives the size of the design text in the design font; the text in the font
    // that stands in for it decides.
    if (event->type() == QEvent::Polish || event->type() == QEvent::FontChange) adjustSize();
    return handled;
}
