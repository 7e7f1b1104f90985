// The application object: one per process, reached as the global Application. It creates the
// windows, runs the message loop, owns the message box and the general error report, and keeps
// an error in one handler from ending the program.
// Qt-only: the QApplication base, the notify/event overrides and the icon; the public members
// above them are what any backend provides.
#pragma once

#include <QApplication>
#include <QIcon>
#include <concepts>
#include <exception>
#include <functional>
#include <string>
#include <string_view>

#include "components/form_list.h"
#include "platform/exceptions.h"
#include "widgets/form.h"
#include "widgets/hints.h"

class TApplication : public QApplication {
    Q_OBJECT
public:
    // Takes the title from the executable's file name and switches tooltips on. Of the command
    // line only the program name is kept: `argc` becomes at most 1.
    TApplication(int& argc, char** argv);
    ~TApplication() override;
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    const std::string& Title() const { return title_; }

    // Creates a window of class Form into `reference`; the first window created is the main
    // window. When creation fails, `reference` is null again and the error passes on.
    template <std::derived_from<TForm> Form>
    void CreateForm(Form*& reference);

    TForm* MainForm() const { return forms_.Main(); }

    // Shows the main window and handles events until Terminate.
    void Run();
    // Asks the message loop to end; it ends once the current event is handled.
    void Terminate();

    // Runs the start-up steps. An error escaping them is shown by the general error report,
    // one that is not an Exception with an empty text. The process exit code: always 0.
    int Execute(const std::function<void()>& startUp);

    // The application message box: modal over the active window, every window of the
    // application blocked meanwhile, the focus back where it was afterwards. Flags as in
    // message_box.h; returns the identifier of the button pressed.
    int MessageBox(std::string_view text, std::string_view caption, unsigned flags);

    // The general error report: the message with the closing full stop of
    // platform/error_report_text.h, the title as caption, the error icon.
    void ShowException(const Exception& error);
    // The same for whatever was thrown; what is not an Exception shows with an empty text.
    void ShowException(const std::exception_ptr& error);

    // Runs when the user's locale settings change.
    std::function<void()> OnLocaleChange;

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

private:
    std::string title_;
    HintFilter hints_;
    FormList<TForm> forms_;
    std::function<QIcon()> makeIcon_;
    bool terminated_ = false;
};

extern TApplication* Application;

template <std::derived_from<TForm> Form>
void TApplication::CreateForm(Form*& reference) {
    forms_.Create(reference,
                  [this](TForm& main) { main.closeEndsApplication_ = [this] { Terminate(); }; });
}
