#include "app/Unit1.h"
#include "app/application_setup.h"
#include "widgets/application.h"

int main(int argc, char* argv[]) {
    TApplication application(argc, argv);
    SetUpApplication(application);
    return application.Execute([] {
        Application->CreateForm(Form1);
        Application->Run();
    });
}
