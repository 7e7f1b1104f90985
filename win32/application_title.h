// The application title: what error reports carry as their caption and the taskbar shows.
#pragma once

#include <string>
#include <string_view>

// The rule of components/application_title.h with the system's lower case; UTF-8.
//   L"ROLL.CALC.EXE" -> "Roll"    L"motvela.exe" -> "motvela"    L"МОТВЕЛА.exe" -> "Мотвела"
std::string ApplicationTitle(std::wstring_view executableFileName);

// The title of the running executable.
std::string RunningApplicationTitle();
