// Prints the client rectangles at which the Qt build places the main window's controls at
// 96 pixels per inch (tests/support/layout_dump.h); scripts/ci-layout-match compares them with
// the Win32 build's. Run on the offscreen platform.
#include <QApplication>
#include <iostream>

#include "app/Unit1.h"
#include "platform/private_profile.h"
#include "tests/support/layout_dump.h"
#include "tests/support/temp_directory.h"

int main(int argc, char* argv[]) {
    // The window reads no settings file of the machine's.
    const TempDirectory profile;
    SetProfileDirectory((profile.path() / "profile").string());
    TApplication application(argc, argv);
    SetMessageBoxObserver([](const MessageBoxRequest& request) {
        std::cerr << "message box: " << request.text << '\n';
        return IDOK;
    });
    Application->CreateForm(Form1);
    Form1->show();
    QApplication::processEvents();

    WriteClientSize(std::cout, Form1->width(), Form1->height());
    const std::pair<const char*, QWidget*> controls[] = {
        {"Edit1", Form1->Edit1},   {"Edit2", Form1->Edit2},   {"Button1", Form1->Button1},
        {"Edit3", Form1->Edit3},   {"Label1", Form1->Label1}, {"Label2", Form1->Label2},
        {"Label3", Form1->Label3}, {"Label4", Form1->Label4}, {"Button2", Form1->Button2}};
    for (const auto& [name, control] : controls) {
        const QRect rect = control->geometry();
        WritePlacedControl(std::cout, {name, rect.x(), rect.y(), rect.width(), rect.height(),
                                       qobject_cast<TLabel*>(control) != nullptr});
    }
    return 0;
}
