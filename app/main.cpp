#include "app/Unit1.h"
#include "app/application_setup.h"
#include "widgets/application.h"
#include "widgets/font_warm_up.h"

int main(int argc, char* argv[]) {
    // Before the application connects to the display, so that both go on at once.
    const FontConfigWarmUp fontConfig;
    TApplication application(argc, argv);
    SetUpApplication(application);
    return application.Execute([] {
        Application->CreateForm(Form1);
        Application->Run();
    });
}
