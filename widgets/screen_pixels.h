// Window positions in the screen's own pixels, whatever scale factor Qt applies: the position in
// the settings file must put the frame at the same pixel at 100 % and at 150 %.
#pragma once

#include <QPoint>

class QScreen;

// A position in Qt's scaled coordinates on `screen`, in pixels of that screen.
QPoint ToScreenPixels(const QPoint& position, const QScreen& screen);
// A position in screen pixels, in Qt's scaled coordinates of the screen that holds it (the
// primary screen when none does).
QPoint FromScreenPixels(const QPoint& pixels);
