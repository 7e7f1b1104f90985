// The application object: one per process, reached as the global Application. It makes the
// hidden application window, which owns every window and message box of ours and holds the
// taskbar button (the title and the icon); it creates the forms, runs the message loop, owns the
// tooltips, the message box and the general error report, and keeps an error in one handler from
// ending the program.
#pragma once

#include <windows.h>

#include <string_view>

// First: it takes back windows.h's MessageBox macro before the member of that name is declared.
#include "win32/message_box.h"

#include "components/application_core.h"
#include "win32/form.h"
#include "win32/hints.h"
#include "win32/window_procedure.h"

class TApplication : public ApplicationCore<TForm>, public WindowProcedure<TApplication> {
public:
    // Takes the title from the executable's file name, makes the application window with it
    // and switches tooltips on.
    TApplication();
    ~TApplication() override;
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    // Shows the main window as the starter of the process asked (GetStartupInfoW), and handles
    // messages until Terminate.
    void Run();
    // The same with the show command given: SW_SHOWMAXIMIZED opens it maximised,
    // SW_SHOWMINNOACTIVE leaves only the taskbar button until the user restores the application,
    // any other shows it normally.
    void Run(int showCommand);
    // Handles the messages waiting and then what waits for a quiet queue, then returns; true
    // once the quit message came.
    bool ProcessMessages();
    // Asks the message loop to end; it ends once it reaches the quit message.
    void Terminate();
    bool Terminated() const { return terminated_; }

    // Minimising the main window minimises the application: the window hides with it and comes
    // back on restore, which shows it the first time when the start was minimised.
    void Minimize();
    void Restore();

    // The box owned by the application window on the screen of the active window. OnLocaleChange
    // runs on every settings-change broadcast (WM_SETTINGCHANGE, whatever it names) and when the
    // shell's taskbar is made again ("TaskbarCreated", after a restart of Explorer, which may have
    // missed the broadcast).
    int MessageBox(std::string_view text, std::string_view caption, unsigned flags) override;

protected:
    void MainFormCreated(TForm& form) override;

private:
    LRESULT Respond(UINT message, WPARAM wParam, LPARAM lParam) override;
    void Dispatch(MSG& message);
    void ShowApplicationWindow();
    void Idle();

    HintWindow hints_;
    UINT taskbarCreated_ = 0;
    bool terminated_ = false;
    // A minimised start shows the main window on the first restore.
    bool mainFormShown_ = false;
    // Run has begun; the application window waits for the main window to paint.
    bool applicationWindowPending_ = false;
};

extern TApplication* Application;
