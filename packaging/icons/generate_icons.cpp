// Draws the application icon, a side view of a wound roll on its core with the strip running
// off it, at every size the program ships, as RGBA PNG files motvela-<N>.png:
//   motvela-icons <output directory>
#include <QColor>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>
#include <algorithm>
#include <cstdio>

namespace {

constexpr int kSizes[] = {MOTVELA_ICON_SIZES};
// The drawing is laid out on a 128-unit square.
constexpr qreal kDesign = 128;

const QColor kOutline(0x3b, 0x2f, 0x24);
const QColor kMaterialLight(0xf4, 0xe6, 0xc4);
const QColor kMaterialDark(0xd9, 0xbf, 0x8a);
const QColor kLayer(0xb8, 0x99, 0x62);
const QColor kCore(0x9c, 0x6b, 0x3c);
const QColor kHole(0x2a, 0x21, 0x1a);

constexpr QPointF kCentre(54, 58);
constexpr qreal kOuterRadius = 46;
constexpr qreal kCoreRadius = 15;
constexpr qreal kHoleRadius = 9;
constexpr qreal kStripThickness = 9;

// The strip: the outer layer leaving the roll at its bottom and lying flat to the right.
QPainterPath StripPath() {
    const qreal bottom = kCentre.y() + kOuterRadius;
    QPainterPath strip;
    strip.moveTo(kCentre.x(), bottom - kStripThickness);
    strip.lineTo(123, bottom - kStripThickness);
    strip.lineTo(126, bottom);
    strip.lineTo(kCentre.x(), bottom);
    strip.closeSubpath();
    return strip;
}

QImage DrawIcon(int size) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / kDesign, size / kDesign);
    // At least one device pixel, so the outline holds up at 16 px.
    const qreal outline = std::max(kDesign / size, 2.5);

    painter.setPen(QPen(kOutline, outline, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(kMaterialDark);
    painter.drawPath(StripPath());

    QRadialGradient face(kCentre, kOuterRadius, kCentre - QPointF(14, 14));
    face.setColorAt(0, kMaterialLight);
    face.setColorAt(1, kMaterialDark);
    painter.setBrush(face);
    painter.drawEllipse(kCentre, kOuterRadius, kOuterRadius);

    // The wound layers: as many rings as the size leaves room for, at least 3 px apart.
    const qreal band = kOuterRadius - outline - kCoreRadius;
    const int rings = std::clamp(static_cast<int>(band * size / kDesign / 3), 1, 7);
    painter.setPen(QPen(kLayer, outline * 0.5));
    painter.setBrush(Qt::NoBrush);
    for (int i = 1; i <= rings; ++i) {
        const qreal radius = kCoreRadius + band * i / (rings + 1);
        painter.drawEllipse(kCentre, radius, radius);
    }

    painter.setPen(QPen(kOutline, outline));
    painter.setBrush(kCore);
    painter.drawEllipse(kCentre, kCoreRadius, kCoreRadius);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kHole);
    painter.drawEllipse(kCentre, kHoleRadius, kHoleRadius);
    return image;
}

}  // namespace

int main(int argc, char* argv[]) {
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: motvela-icons OUTPUT_DIRECTORY\n");
        return 2;
    }
    const QDir output(QString::fromLocal8Bit(argv[1]));
    for (const int size : kSizes) {
        const QString file = output.filePath(QStringLiteral("motvela-%1.png").arg(size));
        if (!DrawIcon(size).save(file, "PNG")) {
            std::fprintf(stderr, "motvela-icons: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
