#include "settings/options_ini.h"

TIniFile* OptionsIni = nullptr;

TIniFile& CreateOptionsIni() {
    // Lives until the process ends: its destruction at exit only frees the name, since every
    // write has reached the file when it returned and nothing is left to flush.
    static TIniFile optionsIni("options.ini");
    OptionsIni = &optionsIni;
    return optionsIni;
}
