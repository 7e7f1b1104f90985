// The face the window's layout was designed in, or the installed face that stands in for it.
#pragma once

#include <QFont>
#include <QString>

// "MS Sans Serif" where installed, else the first installed sans-serif face of its proportions.
QString DesignFamily();

// The window's font: the design face at 8 point, 11 pixels at 96 pixels per inch.
QFont DesignFont();

// The window font's text height at `dpi` in the layout's terms (components/layout_scale.h), from
// the face's heights as Qt measures them.
int DesignTextHeight(double dpi);
