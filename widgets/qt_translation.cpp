/*
 * Installs Qt's Russian catalogue from Qt's own translations directory, for a Russian locale only.
 */
#include "widgets/qt_translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <memory>

bool LoadQtTranslation(QCoreApplication& application, const QLocale& locale) {
    if (locale.language() != QLocale::Russian) return false;
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QStringLiteral("qtbase_ru"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(translator.get())) {
        // The unique_ptr still owns the translator here and deletes it.
        return false;
    }
    // The application keeps it for as long as it runs.
    translator.release()->setParent(&application);
    return true;
}
