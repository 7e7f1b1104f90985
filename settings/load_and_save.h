// Loading the last entries and the window position into the main window, and saving them back:
// section Param holds Dmax, Dmin and Dmat (the three entries as real numbers), section win holds
// win_left and win_top (the window position as integers).
#pragma once

#include "settings/entries_and_position.h"
#include "settings/ini_file.h"

// When the window is first shown. Missing or unreadable values give 0 for the entries and
// 175, 100 for the position. A stored real beyond the largest double raises EOverflow and ends
// the load at that key: the fields before it are set, the rest of the window is left as it was.
void LoadEntriesAndPosition(const TCustomIniFile& ini, EntriesAndPosition& window);

// When the window closes. Each entry is read as the calculation reads it (its first full stop
// taken as the decimal mark), without changing the field, and saved on its own: one that does not
// read as a number or does not reach the file is skipped silently and costs no other. The
// position is then written; a failure there raises EIniFileException, and after a failed
// win_left win_top is not tried. A position the window does not know is not written: the file
// keeps the one stored.
void SaveEntriesAndPosition(TCustomIniFile& ini, const EntriesAndPosition& window);
