#include "widgets/hints.h"

#include <QEnterEvent>
#include <QHelpEvent>
#include <QToolTip>
#include <QWidget>

namespace {

constexpr int kRestBeforeHintMs = 500;
constexpr int kHintShownMs = 2500;

bool FollowsParentShowHint(const QWidget& control) {
    const QVariant follows = control.property(kParentShowHintProperty);
    return !follows.isValid() || follows.toBool();
}

void ShowTooltip(QWidget& control, const QPoint& at) {
    QToolTip::showText(at, control.toolTip(), &control, control.rect(), kHintShownMs);
}

}  // namespace

bool ShowsHint(const QWidget& control) {
    const QWidget* widget = &control;
    while (!widget->isWindow() && widget->parentWidget() && FollowsParentShowHint(*widget)) {
        widget = widget->parentWidget();
    }
    return widget->property(kShowHintProperty).toBool();
}

bool HintFilter::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if ((type != QEvent::ToolTip && type != QEvent::Enter) || !watched->isWidgetType()) {
        return false;
    }
    auto* control = static_cast<QWidget*>(watched);
    const bool hasHint = ShowsHint(*control) && !control->toolTip().isEmpty();
    if (type == QEvent::Enter) {
        if (hasHint && QToolTip::isVisible()) {
            ShowTooltip(*control, static_cast<QEnterEvent*>(event)->globalPosition().toPoint());
        }
        return false;
    }
    if (hasHint) {
        ShowTooltip(*control, static_cast<QHelpEvent*>(event)->globalPos());
    } else {
        QToolTip::hideText();
    }
    // Handled either way: a control without a tooltip must not pass the request on to its window.
    return true;
}

int HintTimingStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                               QStyleHintReturn* returnData) const {
    switch (hint) {
        case SH_ToolTip_WakeUpDelay:
            return kRestBeforeHintMs;
        case SH_ToolTip_FallAsleepDelay:
            return 0;
        default:
            return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
}
