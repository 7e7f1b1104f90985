// Prints the client rectangles at which the Win32 build places the main window's controls at
// 96 pixels per inch (tests/support/layout_dump.h); scripts/ci-layout-match compares them with
// the Qt build's.
#include <windows.h>

#include <iostream>

#include "app/Unit1.h"
#include "platform/private_profile.h"
#include "tests/support/layout_dump.h"
#include "tests/support/temp_directory.h"

int main() {
    // The window reads no settings file of the machine's.
    const TempDirectory profile;
    SetProfileDirectory((profile.path() / "profile").string());
    TApplication application;
    SetMessageBoxObserver([](const MessageBoxRequest& request) {
        std::cerr << "message box: " << request.text << '\n';
        return IDOK;
    });
    Application->CreateForm(Form1);
    Form1->Show(SW_SHOWNORMAL);
    application.ProcessMessages();

    RECT client{};
    GetClientRect(Form1->Handle(), &client);
    WriteClientSize(std::cout, client.right, client.bottom);
    const std::pair<const char*, TControl*> controls[] = {
        {"Edit1", Form1->Edit1},   {"Edit2", Form1->Edit2},   {"Button1", Form1->Button1},
        {"Edit3", Form1->Edit3},   {"Label1", Form1->Label1}, {"Label2", Form1->Label2},
        {"Label3", Form1->Label3}, {"Label4", Form1->Label4}, {"Button2", Form1->Button2}};
    for (const auto& [name, control] : controls) {
        RECT rect{};
        GetWindowRect(control->Handle(), &rect);
        MapWindowPoints(HWND_DESKTOP, Form1->Handle(), reinterpret_cast<POINT*>(&rect), 2);
        WritePlacedControl(
            std::cout, {name, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                        dynamic_cast<TLabel*>(control) != nullptr});
    }
    return 0;
}
