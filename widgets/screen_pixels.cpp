/*
 * Converts window positions between Qt's scaled coordinates and a screen's device pixels. Each
 * screen's top-left corner stays put, and distances from it scale by that screen's device pixel
 * ratio. FromScreenPixels first picks the screen whose pixel area holds the point.
 */
#include "widgets/screen_pixels.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <cmath>

namespace {

// Qt keeps each screen's top-left corner unscaled and scales everything from there.
QRect PixelArea(const QScreen& screen) {
    const QRect area = screen.geometry();
    const qreal ratio = screen.devicePixelRatio();
    return {area.topLeft(), QSize(static_cast<int>(std::lround(area.width() * ratio)),
                                  static_cast<int>(std::lround(area.height() * ratio)))};
}

int Scaled(int coordinate, int origin, qreal ratio) {
    // With origin 1920 and ratio 1.5, coordinate 2020 becomes 1920 + lround(150) = 2070.
    return origin + static_cast<int>(std::lround((coordinate - origin) * ratio));
}

}  // namespace

QPoint ToScreenPixels(const QPoint& position, const QScreen& screen) {
    const QPoint origin = screen.geometry().topLeft();
    const qreal ratio = screen.devicePixelRatio();
    return {Scaled(position.x(), origin.x(), ratio), Scaled(position.y(), origin.y(), ratio)};
}

QPoint FromScreenPixels(const QPoint& pixels) {
    const QScreen* holder = QGuiApplication::primaryScreen();
    for (const QScreen* screen : QGuiApplication::screens()) {
        // The last listed screen whose pixel area holds the point wins, and with none the primary
        // screen stays.
        if (PixelArea(*screen).contains(pixels)) holder = screen;
    }
    if (!holder) return pixels;
    const QPoint origin = holder->geometry().topLeft();
    const qreal ratio = 1 / holder->devicePixelRatio();
    return {Scaled(pixels.x(), origin.x(), ratio), Scaled(pixels.y(), origin.y(), ratio)};
}
