// The application object: one per process, reached as the global Application. It makes the
// hidden application window, which owns every window and message box of ours and holds the
// taskbar button (the title and the icon); it creates the forms, runs the message loop, owns the
// message box and the general error report, and keeps an error in one handler from ending the
// program.
#pragma once

#include <windows.h>

#include <concepts>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/exceptions.h"
#include "win32/form.h"
#include "win32/message_box.h"

class TApplication {
public:
    // Takes the title from the executable's file name, makes the application window with it
    // and switches tooltips on.
    TApplication();
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    const std::string& Title() const { return title_; }
    HWND Handle() const { return handle_; }

    // Creates a window of class Form into `reference`; the first window created is the main
    // window. When creation fails, `reference` is null again and the error passes on.
    template <std::derived_from<TForm> Form>
    void CreateForm(Form*& reference);

    TForm* MainForm() const { return forms_.empty() ? nullptr : forms_.front().get(); }

    // Shows the main window as the starter of the process asked (GetStartupInfoW), and handles
    // messages until Terminate.
    void Run();
    // The same with the show command given: SW_SHOWMAXIMIZED opens it maximised,
    // SW_SHOWMINNOACTIVE leaves only the taskbar button until the user restores the application,
    // any other shows it normally.
    void Run(int showCommand);
    // Handles the messages waiting, then returns; true once the quit message came.
    bool ProcessMessages();
    // Asks the message loop to end; it ends once it reaches the quit message.
    void Terminate();
    bool Terminated() const { return terminated_; }

    // Minimising the main window minimises the application: the window hides with it and comes
    // back on restore, which shows it the first time when the start was minimised.
    void Minimize();
    void Restore();

    // Runs the start-up steps. An error escaping them is shown by the general error report,
    // one that is not an Exception with an empty text. The process exit code: always 0.
    int Execute(const std::function<void()>& startUp);

    // The application message box: every window of the application disabled meanwhile, the box
    // owned by the application window on the screen of the active window, the focus back where
    // it was afterwards. Returns the identifier of the button pressed.
    int MessageBox(std::string_view text, std::string_view caption, unsigned flags);

    // The general error report: the message with the closing full stop of error_report_text.h,
    // the title as caption, the error icon.
    void ShowException(const Exception& error);
    // The same for whatever was thrown; what is not an Exception shows with an empty text.
    void ShowException(const std::exception_ptr& error);

    // Runs whenever the user's locale settings may have changed: on every settings-change
    // broadcast (WM_SETTINGCHANGE, whatever it names) and when the shell's taskbar is made again
    // ("TaskbarCreated", as after a restart of Explorer, which may have missed the broadcast).
    std::function<void()> OnLocaleChange;

private:
    static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam,
                                            LPARAM lParam);
    LRESULT Respond(UINT message, WPARAM wParam, LPARAM lParam);
    void Dispatch(MSG& message);
    void MainFormCreated(TForm& form);

    std::string title_;
    HWND handle_ = nullptr;
    UINT taskbarCreated_ = 0;
    std::vector<std::unique_ptr<TForm>> forms_;
    bool terminated_ = false;
    // A minimised start shows the main window on the first restore.
    bool mainFormShown_ = false;
};

extern TApplication* Application;

template <std::derived_from<TForm> Form>
void TApplication::CreateForm(Form*& reference) {
    try {
        auto form = std::make_unique<Form>(nullptr);
        if (forms_.empty()) MainFormCreated(*form);
        reference = form.get();
        forms_.push_back(std::move(form));
    } catch (...) {
        reference = nullptr;
        throw;
    }
}
