// A top-level window with a fixed frame: the user cannot resize it by dragging, but can
// minimise and maximise it (maximised, the controls keep their places).
// Qt-only: the QWidget base, the Qt properties and the overrides; Left, Top, Caption, Close,
// OnShow and OnClose are what any backend provides.
#pragma once

#include <QWidget>
#include <functional>
#include <string>

#include "widgets/events.h"

class TForm : public QWidget {
    Q_OBJECT
    // Layout properties: the designed screen position of the outer frame.
    Q_PROPERTY(int Left READ Left WRITE SetLeft)
    Q_PROPERTY(int Top READ Top WRITE SetTop)

public:
    explicit TForm(QWidget* owner = nullptr);

    // The screen position of the outer frame's top-left corner.
    int Left() const;
    void SetLeft(int left);
    int Top() const;
    void SetTop(int top);

    std::string Caption() const;  // UTF-8

    // The close operation, the same as the title-bar close button, Alt+F4 or the window menu.
    void Close();

    // Runs once per run, just before the window first becomes visible (not on restore). An
    // error it raises is reported, and the window is shown all the same. On its first
    // activation the window puts the focus on the first control in tab order as Tab would,
    // so an entry field there has its whole text selected.
    TNotifyEvent OnShow;
    // Runs on every close request with caHide. caNone keeps the window open; otherwise the main
    // window terminates the application. An error it raises is reported, and the close goes on.
    TCloseEvent OnClose;

    void setVisible(bool visible) override;

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    friend class TApplication;

    void FixFrameSize();
    void FocusFirstControl();

    bool shown_ = false;
    bool sizeFixed_ = false;
    bool activated_ = false;
    // Set by the application on its main window.
    std::function<void()> closeEndsApplication_;
};
