// The application icon: a wound roll, drawn at every size the desktop asks for.
#pragma once

#include <QIcon>

// The icon from the images built into the program, 16 to 128 pixels square.
QIcon MotvelaIcon();
