// The application title over Qt: the rule of components/application_title.h with Qt's lower
// case.
#pragma once

#include <string>
#include <string_view>

//   "ROLL.CALC.EXE" -> "Roll"    "МОТВЕЛА.bin" -> "Мотвела"
std::string ApplicationTitle(std::string_view executableFileName);
