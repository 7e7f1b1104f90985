#include "widgets/form.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>
#include <QWindow>

#include <vector>

#include "components/close_outcome.h"
#include "components/layout_scale.h"
#include "components/reachable_position.h"
#include "widgets/design_font.h"
#include "widgets/label.h"
#include "widgets/screen_pixels.h"
#include "widgets/window_functions.h"

TForm::TForm(TComponent* owner) : QWidget(dynamic_cast<TForm*>(owner), Qt::Window) {
    setFont(DesignFont());
}

int TForm::Left() const { return ScreenPosition().x(); }

void TForm::SetLeft(int left) { MoveTo({left, Top()}); }

int TForm::Top() const { return ScreenPosition().y(); }

void TForm::SetTop(int top) { MoveTo({Left(), top}); }

QPoint TForm::ScreenPosition() const {
    if (placement_ && placement_->scaled == pos()) return placement_->screen;
    return ToScreenPixels(pos(), *screen());
}

void TForm::MoveTo(const QPoint& screenPosition) {
    const QPoint scaled = FromScreenPixels(screenPosition);
    move(scaled);
    placement_ = Placement{screenPosition, scaled};
}

bool TForm::PositionKnown() const {
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

std::string TForm::Caption() const { return windowTitle().toStdString(); }

void TForm::Close() { close(); }

bool TForm::event(QEvent* event) {
    // Qt gives a later activation its focus back itself.
    if (event->type() == QEvent::WindowActivate &&
        activation_.Activated(false) == ActivationFocus::FirstControl) {
        FocusFirstControl();
    }
    return QWidget::event(event);
}

void TForm::setVisible(bool visible) {
    // OnShow runs before Qt makes the native window: a position set then is taken as the
    // frame's, as the designed one is. Once the window exists, Qt takes a new position as the
    // client area's for as long as the frame is unknown, which is until it is on screen.
    if (visible && firstShow_.Pending()) {
        ScaleToDensity();
        firstShow_.Run(OnShow, *this, [this] {
            positionAsked_ = pos();
            KeepReachable(*positionAsked_);
            // The window manager reads what it may offer as the window is mapped.
            OfferNoResize(*this);
        });
    }
    QWidget::setVisible(visible);
}

void TForm::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    // The window manager has framed the window: check again with the real title bar.
    if (positionAsked_ && windowHandle() && !windowHandle()->frameMargins().isNull()) {
        const QPoint asked = *positionAsked_;
        positionAsked_.reset();
        KeepReachable(asked);
    }
}

void TForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (sizeFixed_) return;
    sizeFixed_ = true;
    FixFrameSize();
}

void TForm::closeEvent(QCloseEvent* event) {
    switch (RunCloseHandler(OnClose, *this, static_cast<bool>(closeEndsApplication_))) {
        case CloseOutcome::KeepOpen:
            event->ignore();
            return;
        case CloseOutcome::Minimise:
            event->ignore();
            showMinimized();
            return;
        case CloseOutcome::EndApplication:
            closeEndsApplication_();
            break;
        case CloseOutcome::Hide:
            break;
    }
    event->accept();
}

// At 96 pixels per inch, with Qt's scaling on always, this changes nothing.
void TForm::ScaleToDensity() {
    const double dpi = screen()->logicalDotsPerInchY();
    const int pixelSize = DesignFontPixelSize(dpi);
    if (pixelSize != font().pixelSize()) {
        // The controls follow the window's font.
        QFont scaledFont = font();
        scaledFont.setPixelSize(pixelSize);
        setFont(scaledFont);
    }
    const int textHeight = DesignTextHeight(dpi);
    if (textHeight == kLayoutTextHeight) return;
    const auto scaled = [textHeight](int length) { return ScaledToTextHeight(length, textHeight); };
    for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const QRect designed = control->geometry();
        const QPoint at(scaled(designed.x()), scaled(designed.y()));
        // A label keeps the size its text takes in the scaled font.
        if (qobject_cast<TLabel*>(control)) {
            control->move(at);
        } else {
            control->setGeometry(
                QRect(at, QSize(scaled(designed.width()), scaled(designed.height()))));
        }
    }
    resize(scaled(width()), scaled(height()));
}

// A window stored on a screen that is gone, or beyond a smaller one, would open where no one can
// reach it; what is used here is what the close then saves.
void TForm::KeepReachable(const QPoint& asked) {
    // A maximised or minimised window is where the window manager put it.
    if (windowState() != Qt::WindowNoState) return;
    const QMargins known = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    const QMargins frame =
        known.isNull() ? QMargins(0, style()->pixelMetric(QStyle::PM_TitleBarHeight), 0, 0) : known;
    std::vector<ScreenRect> screens;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect area = screen->availableGeometry();
        screens.push_back({area.x(), area.y(), area.width(), area.height()});
    }
    const QSize frameSize = size().grownBy(frame);
    const ScreenPoint reachable = ReachableFramePosition(
        {asked.x(), asked.y(), frameSize.width(), frameSize.height()}, frame.top(), screens);
    if (QPoint(reachable.x, reachable.y) != pos()) move(reachable.x, reachable.y);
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
    std::vector<QWidget*> controls;
    std::vector<TabStop> stops;
    for (QWidget* control = nextInFocusChain(); control != this;
         control = control->nextInFocusChain()) {
        controls.push_back(control);
        stops.push_back({(control->focusPolicy() & Qt::TabFocus) != 0, control->isEnabled(),
                         control->isVisibleTo(this)});
    }
    if (const auto first = FirstFocused(stops)) controls[*first]->setFocus(Qt::TabFocusReason);
}
