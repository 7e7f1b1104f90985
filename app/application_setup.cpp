#include "app/application_setup.h"

#include "app/app_icon.h"
#include "calc/decimal_mark.h"
#include "widgets/application.h"

void SetUpApplication(TApplication& application) {
    application.setWindowIcon(MotvelaIcon());
    application.OnLocaleChange = RefreshDecimalMark;
}
