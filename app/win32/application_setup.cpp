#include "app/application_setup.h"

#include "calc/decimal_mark.h"
#include "component_library.h"

// The icon and the texts come from the program's resources and the system itself.
void SetUpApplication(TApplication& application) {
    application.OnLocaleChange = RefreshDecimalMark;
}
