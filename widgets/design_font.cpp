#include "widgets/design_font.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QStringList>

#include "components/layout_scale.h"

// Asking for an installed face directly spares the font matching of a missing one, a good part
// of the start-up. The faces are looked up in one list of the installed families: asking for
// each by name would first run it through the font configuration's substitutions.
QString DesignFamily() {
    static const QString family = [] {
        const QString faces[] = {QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"),
                                 QStringLiteral("DejaVu Sans")};
        QStringList installed;
        for (const QString& entry : QFontDatabase::families()) {
            // A family that more than one foundry makes is listed once each as "Name [Foundry]".
            installed.append(entry.section(QStringLiteral(" ["), 0, 0));
        }
        for (const QString& face : faces) {
            if (installed.contains(face, Qt::CaseInsensitive)) return face;
        }
        return faces[0];
    }();
    return family;
}

QFont DesignFont() {
    QFont font(DesignFamily());
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(kDesignPixelSize);
    return font;
}

int DesignTextHeight(double dpi) {
    return LayoutTextHeight(
        dpi,
        [](int pixelSize) {
            QFont font = DesignFont();
            font.setPixelSize(pixelSize);
            return QFontMetrics(font).height();
        },
        DesignSizeHeight::Measured);
}
