// The text of the general error report, the box that shows an error no handler caught.
#pragma once

#include <exception>
#include <string>
#include <string_view>

// The error's message with a full stop appended when the Windows-1251 code of its last
// character lies above that of the full stop (0x2E); an empty message stays empty.
//   "Floating point overflow" -> "Floating point overflow."    "Ошибка?" -> "Ошибка?."
//   "Готово." / "Стоп!" / "(1)" / "a-" / "a " -> unchanged     "" -> ""
std::string ErrorReportText(std::string_view message);

// The message of whatever was thrown: an Exception's own, empty for anything else.
std::string ErrorMessageOf(const std::exception_ptr& error);
