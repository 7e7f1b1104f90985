// The application title: what error reports carry as their caption.
#pragma once

#include <string>
#include <string_view>

// The executable's file name (UTF-8, no directory) cut before its first full stop, the first
// character as it stands and every later one in lower case.
//   "ROLL.CALC.EXE" -> "Roll"    "motvela" -> "motvela"    "МОТВЕЛА.bin" -> "Мотвела"
std::string ApplicationTitle(std::string_view executableFileName);
