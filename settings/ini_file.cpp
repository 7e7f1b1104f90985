/*
 * Typed values are stored as text. ReadFloat and ReadInteger parse what ReadString returns, and
 * WriteFloat and WriteInteger format the value before passing it to WriteString. TIniFile supplies
 * the two string calls by going to the file on every call.
 */
#include "settings/ini_file.h"

#include "calc/narrowing.h"
#include "calc/number_text.h"
#include "platform/exceptions.h"
#include "platform/private_profile.h"

double TCustomIniFile::ReadFloat(std::string_view section, std::string_view key,
                                 double fallback) const {
    const std::string text = ReadString(section, key);
    // A missing key comes back as empty text and goes straight to the fallback, so ParseDecimal is
    // never asked to read it.
    if (text.empty()) return fallback;
    long double value = 0;
    try {
        value = ParseDecimal(text);
    } catch (const EConvertError&) {
        return fallback;
    }
    // The narrowing sits outside the try, so an EOverflow from a value beyond the double range is
    // not caught here.
    return NearestDouble(value);
}

std::int32_t TCustomIniFile::ReadInteger(std::string_view section, std::string_view key,
                                         std::int32_t fallback) const {
    return ParseIntegerOrDefault(ReadString(section, key), fallback);
}

void TCustomIniFile::WriteFloat(std::string_view section, std::string_view key, double value) {
    WriteString(section, key, FormatDecimal(value));
}

void TCustomIniFile::WriteInteger(std::string_view section, std::string_view key,
                                  std::int32_t value) {
    WriteString(section, key, FormatInteger(value));
}

std::string TIniFile::ReadString(std::string_view section, std::string_view key) const {
    return GetPrivateProfileString(section, key, FileName());
}

void TIniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    // A false result from the write is the only failure this layer sees.
    if (!WritePrivateProfileString(section, key, value, FileName())) {
        throw EIniFileException("Unable to write to " + FileName());
    }
}
