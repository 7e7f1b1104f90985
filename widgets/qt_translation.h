// Qt's own texts (the entry fields' context menu, the message box's button) in the user's
// language where that is the window's, Russian.
#pragma once

class QCoreApplication;
class QLocale;

// Loads Qt's Russian translation into `application` when `locale` is Russian; any other
// language keeps Qt's English. Tells whether a translation was installed.
bool LoadQtTranslation(QCoreApplication& application, const QLocale& locale);
