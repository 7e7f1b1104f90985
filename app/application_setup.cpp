#include "app/application_setup.h"

#include <QLocale>

#include "app/app_icon.h"
#include "calc/decimal_mark.h"
#include "widgets/application.h"
#include "widgets/qt_translation.h"

void SetUpApplication(TApplication& application) {
    application.SetIconAfterFirstPaint(MotvelaIcon);
    // Ties the window to its menu entry and icon where the desktop goes by the entry's name.
    QGuiApplication::setDesktopFileName(QStringLiteral(MOTVELA_DESKTOP_ID));
    LoadQtTranslation(application, QLocale::system());
    application.OnLocaleChange = RefreshDecimalMark;
}
