#include "widgets/application_title.h"

#include <QString>

std::string ApplicationTitle(std::string_view executableFileName) {
    const QString name = QString::fromUtf8(executableFileName.data(),
                                           static_cast<qsizetype>(executableFileName.size()));
    const QString stem = name.left(name.indexOf(u'.'));
    if (stem.isEmpty()) return {};
    return (stem.left(1) + stem.mid(1).toLower()).toStdString();
}
