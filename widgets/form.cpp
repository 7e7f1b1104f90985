#include "widgets/form.h"

#include <QCloseEvent>
#include <QFont>
#include <QFontDatabase>
#include <QShowEvent>

#include "widgets/handler_errors.h"

namespace {

// The face the layout was designed in, or where it is missing the first installed one of its
// proportions. Asking for an installed face directly spares the font matching of a missing one,
// a good part of the start-up.
QString DesignFamily() {
    static const QString family = [] {
        const QString faces[] = {QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"),
                                 QStringLiteral("DejaVu Sans")};
        for (const QString& face : faces) {
            if (QFontDatabase::hasFamily(face)) return face;
        }
        return faces[0];
    }();
    return family;
}

QFont DesignFont() {
    QFont font(DesignFamily());
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    return font;
}

}  // namespace

TForm::TForm(QWidget* owner) : QWidget(owner, Qt::Window) { setFont(DesignFont()); }

int TForm::Left() const { return x(); }

void TForm::SetLeft(int left) { move(left, y()); }

int TForm::Top() const { return y(); }

void TForm::SetTop(int top) { move(x(), top); }

std::string TForm::Caption() const { return windowTitle().toStdString(); }

void TForm::Close() { close(); }

bool TForm::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate && !activated_) {
        activated_ = true;
        FocusFirstControl();
    }
    return QWidget::event(event);
}

void TForm::setVisible(bool visible) {
    // OnShow runs before Qt makes the native window: a position set then is taken as the
    // frame's, as the designed one is. Once the window exists, Qt takes a new position as the
    // client area's for as long as the frame is unknown, which is until it is on screen.
    if (visible && !shown_) {
        shown_ = true;
        if (OnShow) ReportNow([this] { OnShow(this); });
    }
    QWidget::setVisible(visible);
}

void TForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (sizeFixed_) return;
    sizeFixed_ = true;
    FixFrameSize();
}

void TForm::closeEvent(QCloseEvent* event) {
    TCloseAction action = caHide;
    // Reported before the application is asked to end, while a message box can still run.
    const bool failed = OnClose && ReportNow([&] { OnClose(this, action); });
    // A close handler that fails never keeps the window open: a settings file that cannot be
    // written would otherwise trap the user in it.
    if (action == caNone && !failed) {
        event->ignore();
        return;
    }
    if (closeEndsApplication_) {
        closeEndsApplication_();
    } else if (action == caMinimize && !failed) {
        event->ignore();
        showMinimized();
        return;
    }
    event->accept();
}

// A window manager drops maximise for a window whose minimum and maximum sizes agree. Instead
// the frame may only grow in steps larger than any screen, so dragging its edges changes
// nothing, while maximising, which ignores the steps, still fills the screen.
void TForm::FixFrameSize() {
    constexpr int kNoResizeStep = 10000;
    setMinimumSize(size());
    setBaseSize(size());
    setSizeIncrement(kNoResizeStep, kNoResizeStep);
}

// Qt itself would focus the first control as the window is activated, but not as Tab does.
void TForm::FocusFirstControl() {
    for (QWidget* control = nextInFocusChain(); control != this;
         control = control->nextInFocusChain()) {
        if ((control->focusPolicy() & Qt::TabFocus) && control->isEnabled() &&
            control->isVisibleTo(this)) {
            control->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}
