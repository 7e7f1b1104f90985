/*
 * Decides whether a control shows its tooltip from a property inherited up the widget chain. An
 * event filter shows the tooltip for a fixed time, and the style sets the tooltip delays.
 */
#include "platform/hints.h"

#include <QHelpEvent>
#include <QToolTip>
#include <QWidget>

namespace {

constexpr int kRestBeforeHintMs = 500;
constexpr int kHintShownMs = 2500;

// A control without the property counts as following its parent.
bool FollowsParentShowHint(const QWidget& control) {
    const QVariant follows = control.property(kParentShowHintProperty);
    return !follows.isValid() || follows.toBool();
}

}  // namespace

bool ShowsHint(const QWidget& control) {
    const QWidget* widget = &control;
    // Climbs while the control follows its parent, stopping at a window or at a widget with no
    // parent. That widget's show-hint property decides, and a missing one reads as false.
    while (!widget->isWindow() && widget->parentWidget() && FollowsParentShowHint(*widget)) {
        widget = widget->parentWidget();
    }
    return widget->property(kShowHintProperty).toBool();
}

bool HintFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ToolTip || !watched->isWidgetType()) return false;
    auto* control = static_cast<QWidget*>(watched);
    const auto* help = static_cast<QHelpEvent*>(event);
    if (ShowsHint(*control) && !control->toolTip().isEmpty()) {
        // Passing the control's rect keeps the text up only while the pointer stays inside the
        // control.
        QToolTip::showText(help->globalPos(), control->toolTip(), control, control->rect(),
                           kHintShownMs);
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
            return kHintShownMs;
        default:
            return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
}
