/*
 * Windows entry point: sets up the application, then inside Execute creates Form1 and runs the
 * event loop.
 */
#include <windows.h>

#include "app/Unit1.h"
#include "app/application_setup.h"
#include "component_library.h"

int WINAPI WinMain(HINSTANCE /*instance*/, HINSTANCE /*previous*/, LPSTR /*commandLine*/,
                   int /*showCommand*/) {
    TApplication application;
    SetUpApplication(application);
    return application.Execute([] {
        Application->CreateForm(Form1);
        Application->Run();
    });
}
