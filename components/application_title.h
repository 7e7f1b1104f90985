// The application title: what error reports carry as their caption and the taskbar shows.
#pragma once

#include <functional>
#include <string>
#include <string_view>

// Lower case of a UTF-8 text by the toolkit's case rules.
using LowerCase = std::function<std::string(std::string_view utf8)>;

// The executable's file name (UTF-8, no directory) cut before its first full stop, its first
// character as it stands and the rest through `lower`.
//   "ROLL.CALC.EXE" -> "Roll"    "motvela" -> "motvela"    "МОТВЕЛА.bin" -> "Мотвела"
std::string ApplicationTitle(std::string_view executableFileName, const LowerCase& lower);
