// Tooltips ("hints") over Qt: a control's Hint is its tool-tip text, and only controls whose
// ShowHint is in effect show it (the rule and the timings of components/hints.h). ShowHint and
// ParentShowHint are properties of the layout; a control with ParentShowHint on (the default)
// takes ShowHint from its parent window. Qt properties, an event filter and a style.
#pragma once

#include <QObject>
#include <QProxyStyle>

class QWidget;

inline constexpr char kShowHintProperty[] = "ShowHint";
inline constexpr char kParentShowHintProperty[] = "ParentShowHint";

// Whether the control shows its Hint as a tooltip.
bool ShowsHint(const QWidget& control);

// Shows a tooltip only for controls that ShowsHint, for 2500 ms or until the mouse leaves the
// control, which hides it at once; every other control, and the bare window, show none. While a
// tooltip is up, the mouse entering another such control shows that one's at once.
class HintFilter : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool tooltipJustLeft_ = false;
};

// A tooltip comes after 500 ms of rest. Qt's own shortcut for the next tooltip is switched
// off: it would also follow a rest on a control that showed none.
class HintTimingStyle : public QProxyStyle {
    Q_OBJECT
public:
    using QProxyStyle::QProxyStyle;

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override;
};
