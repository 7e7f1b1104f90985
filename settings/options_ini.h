// The program's one settings object, over "options.ini" in the profile directory.
#pragma once

#include "settings/ini_file.h"

// Null until CreateOptionsIni runs at start-up, before the main window is made; from then on
// the same object until the process ends.
extern TIniFile* OptionsIni;

// Makes the settings object once (opening no file, so a missing or unreadable file is no error
// at start) and points OptionsIni at it; later calls give the same object.
TIniFile& CreateOptionsIni();
