// A top-level window with a fixed frame: the user cannot resize it by dragging, but can
// minimise and maximise it (maximised, the controls keep their places).
// Qt-only: the QWidget base, the Qt properties and the overrides; Left, Top, Caption, Close,
// OnShow and OnClose are what any backend provides.
#pragma once

#include <QPoint>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>

#include "components/activation_focus.h"
#include "components/events.h"
#include "components/first_show.h"

class TForm : public QWidget, public TObject {
    Q_OBJECT
    // Layout properties: the designed screen position of the outer frame.
    Q_PROPERTY(int Left READ Left WRITE SetLeft)
    Q_PROPERTY(int Top READ Top WRITE SetTop)

public:
    // A form owned by `owner` when that is a form, else a window of its own.
    explicit TForm(TComponent* owner = nullptr);

    // The screen position of the outer frame's top-left corner, in the screen's own pixels at
    // any scale factor.
    int Left() const;
    void SetLeft(int left);
    int Top() const;
    void SetTop(int top);

    // False where the windowing system places the windows itself and tells no program where
    // (Wayland): Left and Top then only give back what was asked for.
    bool PositionKnown() const;

    std::string Caption() const;  // UTF-8

    // The close operation, the same as the title-bar close button, Alt+F4 or the window menu.
    void Close();

    // Runs once per run, just before the window first becomes visible (not on restore). An
    // error it raises is reported, and the window is shown all the same. A position it leaves
    // where no part of the title bar would show on any screen gives way to the nearest one
    // that shows the whole frame. On its first
    // activation the window puts the focus on the first control in tab order as Tab would,
    // so an entry field there has its whole text selected.
    TNotifyEvent OnShow;
    // Runs on every close request with caHide. caNone keeps the window open; otherwise the main
    // window terminates the application. An error it raises is reported, and the close goes on.
    TCloseEvent OnClose;

    void setVisible(bool visible) override;

protected:
    bool event(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    friend class TApplication;

    QPoint ScreenPosition() const;
    void MoveTo(const QPoint& screenPosition);
    void ScaleToDensity();
    void KeepReachable(const QPoint& asked);
    void FixFrameSize();
    void FocusFirstControl();

    // The screen position last asked for and where Qt's coordinates put it: at a fractional
    // scale factor several pixels share one coordinate, and the one asked for is the answer.
    struct Placement {
        QPoint screen;
        QPoint scaled;
    };
    std::optional<Placement> placement_;
    FirstShow firstShow_;
    // The position OnShow left, checked again once the window manager's frame is known: until
    // then the title bar's height is a guess.
    std::optional<QPoint> positionAsked_;
    bool sizeFixed_ = false;
    WindowActivation activation_;
    // Set by the application on its main window.
    std::function<void()> closeEndsApplication_;
};
