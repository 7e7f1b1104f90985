// The application title: what error reports carry as their caption and the taskbar shows.
#pragma once

#include <string>
#include <string_view>

// The executable's file name (no directory) cut before its first full stop, the first
// character as it stands and every later one in lower case; UTF-8.
//   L"ROLL.CALC.EXE" -> "Roll"    L"motvela.exe" -> "motvela"    L"МОТВЕЛА.exe" -> "Мотвела"
std::string ApplicationTitle(std::wstring_view executableFileName);

// The title of the running executable.
std::string RunningApplicationTitle();
