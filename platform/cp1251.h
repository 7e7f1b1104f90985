// The Windows-1251 code of a character, for the rules that are stated in that code page.
#pragma once

#include <optional>

// The character's code in Windows-1251, or the code of "?" (0x3F) for a character the code
// page lacks, as a conversion into it writes.
//   U'A' -> 0x41    U'.' -> 0x2E    U'я' -> 0xFF    U'Ё' -> 0xA8    U'»' -> 0xBB    U'☺' -> 0x3F
unsigned char Cp1251Code(char32_t character);

// The character that a Windows-1251 code stands for, or nullopt for 0x98, which the code page
// leaves unassigned.
//   0x41 -> U'A'    0xFF -> U'я'    0xA8 -> U'Ё'    0x98 -> nullopt
std::optional<char32_t> Cp1251Character(unsigned char code);
