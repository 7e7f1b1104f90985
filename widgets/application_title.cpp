/*
 * Gives the shared title rule a lower-casing step that decodes the UTF-8 through QString, so
 * Cyrillic letters are lowered too.
 */
#include "widgets/application_title.h"

#include <QString>

#include "components/application_title.h"

std::string ApplicationTitle(std::string_view executableFileName) {
    return ApplicationTitle(executableFileName, [](std::string_view utf8) {
        return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()))
            .toLower()
            .toStdString();
    });
}
