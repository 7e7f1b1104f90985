#include "app/app_icon.h"

#include <QString>

QIcon MotvelaIcon() {
    // The images live in this library; a static library must register them itself.
    Q_INIT_RESOURCE(motvela);
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64, 72, 96, 128}) {
        icon.addFile(QStringLiteral(":/icons/motvela-%1.png").arg(size), QSize(size, size));
    }
    return icon;
}
