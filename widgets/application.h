// The application object: one per process, reached as the global Application. It creates the
// windows, runs the message loop, owns the message box and the general error report, and keeps
// an error in one handler from ending the program. What every backend shares is
// components/application_core.h; this is Qt's: the QApplication base, the loop, the message
// box, the notify/event overrides and the icon.
#pragma once

#include <QApplication>
#include <QIcon>
#include <functional>
#include <string_view>

#include "components/application_core.h"
#include "widgets/form.h"
#include "widgets/hints.h"

class TApplication : public QApplication, public ApplicationCore<TForm> {
    Q_OBJECT
public:
    // Takes the title from the executable's file name and switches tooltips on. Of the command
    // line only the program name is kept (widgets/qt_arguments.h).
    TApplication(int& argc, char** argv);
    ~TApplication() override;
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    // Shows the main window and handles events until Terminate.
    void Run();
    // Asks the message loop to end; it ends once the current event is handled.
    void Terminate();

    // Modal over the active window.
    int MessageBox(std::string_view text, std::string_view caption, unsigned flags) override;

    // Every event is handled on its own: an error of a handler run for it is reported once the
    // event is done, and the loop goes on.
    bool notify(QObject* receiver, QEvent* event) override;

    // Gives every window the icon `makeIcon` makes, once the first window has painted. Qt
    // converts every size of it and sends it to the X server twice as each window is made;
    // before the first paint that was most of what start-up cost beyond the window itself,
    // while the window manager puts an icon that comes a moment later into the title bar just
    // the same.
    void SetIconAfterFirstPaint(std::function<QIcon()> makeIcon);

protected:
    bool event(QEvent* event) override;
    void MainFormCreated(TForm& form) override;

private:
    HintFilter hints_;
    std::function<QIcon()> makeIcon_;
    bool terminated_ = false;
};

extern TApplication* Application;
