#include "widgets/design_font.h"

#include <QFontDatabase>

// Asking for an installed face directly spares the font matching of a missing one, a good part
// of the start-up.
QString DesignFamily() {
    static const QString family = [] {
        const QString faces[] = {QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"),
                                 QStringLiteral("DejaVu Sans")};
        for (const QString& face : faces) {
            if (QFontDatabase::hasFamily(face)) return face;
        }
        return faces[0];
    }();
    return family;
}

QFont DesignFont() {
    QFont font(DesignFamily());
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    return font;
}
