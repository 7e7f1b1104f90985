/*
 * Decides per control whether its tool-tip shows, and drives Qt's tooltip through an event filter.
 * ShowsHint walks the parent chain up to the window. HintFilter answers ToolTip, Enter and Leave
 * for widgets: it hides the tooltip at once on Leave and carries it to the next hinted control on
 * Enter. HintTimingStyle sets the delays.
 */
#include "widgets/hints.h"

#include <QApplication>
#include <QEnterEvent>
#include <QHelpEvent>
#include <QTimer>
#include <QToolTip>
#include <QWidget>

#include "components/hints.h"

namespace {

bool FollowsParentShowHint(const QWidget& control) {
    const QVariant follows = control.property(kParentShowHintProperty);
    // An unset property counts as on.
    return !follows.isValid() || follows.toBool();
}

void ShowTooltip(QWidget& control, const QPoint& at) {
    // Qt hides the tooltip once the pointer leaves the control's rect, or after kHintShownMs.
    QToolTip::showText(at, control.toolTip(), &control, control.rect(), kHintShownMs);
}

// QToolTip::hideText lets the tooltip linger for a moment; the tooltip window itself hides now.
void HideTooltipAtOnce() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->inherits("QTipLabel")) window->hide();
    }
}

}  // namespace

bool ShowsHint(const QWidget& control) {
    const bool own = control.property(kShowHintProperty).toBool();
    // A window ends the walk: its own ShowHint decides, whatever ParentShowHint says.
    const QWidget* parent = control.isWindow() ? nullptr : control.parentWidget();
    if (!parent) return own;
    return HintShown(FollowsParentShowHint(control), own, ShowsHint(*parent));
}

bool HintFilter::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if ((type != QEvent::ToolTip && type != QEvent::Enter && type != QEvent::Leave) ||
        !watched->isWidgetType()) {
        return false;
    }
    auto* control = static_cast<QWidget*>(watched);
    const bool hasHint = TooltipShown(ShowsHint(*control), control->toolTip().toStdString());
    switch (type) {
        case QEvent::Leave:
            if (hasHint && QToolTip::isVisible()) {
                HideTooltipAtOnce();
                // The pointer leaves one control and enters the next within the same move.
                tooltipJustLeft_ = true;
                // A zero-delay timer clears the flag only after the events already queued, so only
                // an Enter in the same move finds it set.
                QTimer::singleShot(0, this, [this] { tooltipJustLeft_ = false; });
            }
            return false;
        case QEvent::Enter:
            if (hasHint && (QToolTip::isVisible() || tooltipJustLeft_)) {
                ShowTooltip(*control, static_cast<QEnterEvent*>(event)->globalPosition().toPoint());
            }
            // Cleared on every Enter, so a control without a hint ends the chain.
            tooltipJustLeft_ = false;
            return false;
        default:
            break;
    }
    // Only a ToolTip event gets here.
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
