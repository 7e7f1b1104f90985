#include "app/app_icon.h"

#include <QImage>
#include <QPixmap>

#include "app/icon_pixels.h"

QIcon MotvelaIcon() {
    QIcon icon;
    for (const IconPixels& picture : MotvelaIconPixels()) {
        // Rows of whole 4-byte pixels are 32-bit aligned, as this constructor asks.
        const QImage image(picture.rgba, picture.size, picture.size, QImage::Format_RGBA8888);
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}
