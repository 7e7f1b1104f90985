// The INI-file classes: typed reads and writes of one key at a time. TCustomIniFile turns numbers
// into text and back by the number text conventions; TIniFile moves the text through the
// private-profile service, straight to and from the file, keeping no copy of it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

class TCustomIniFile {
public:
    explicit TCustomIniFile(std::string fileName) : fileName_(std::move(fileName)) {}
    virtual ~TCustomIniFile() = default;

    // The name exactly as given, e.g. "options.ini".
    const std::string& FileName() const { return fileName_; }

    // The stored text; empty when the file, the section or the key is missing.
    virtual std::string ReadString(std::string_view section, std::string_view key) const = 0;
    // Raises EIniFileException "Unable to write to <FileName()>" when the text did not get stored.
    virtual void WriteString(std::string_view section, std::string_view key,
                             std::string_view value) = 0;

    // ParseDecimal of the text, narrowed to the nearest double; `fallback` when the text is empty
    // or no number. EOverflow, for a value beyond the largest finite double, reaches the caller.
    //   "12,5" -> 12.5    "1E-400" -> 0    "abc", "" -> fallback    "1E400" -> EOverflow
    double ReadFloat(std::string_view section, std::string_view key, double fallback) const;
    // ParseIntegerOrDefault of the text. Never fails.
    std::int32_t ReadInteger(std::string_view section, std::string_view key,
                             std::int32_t fallback) const;
    // FormatDecimal and FormatInteger of the value, stored as by WriteString.
    void WriteFloat(std::string_view section, std::string_view key, double value);
    void WriteInteger(std::string_view section, std::string_view key, std::int32_t value);

private:
    std::string fileName_;
};

class TIniFile : public TCustomIniFile {
public:
    using TCustomIniFile::TCustomIniFile;

    std::string ReadString(std::string_view section, std::string_view key) const override;
    void WriteString(std::string_view section, std::string_view key,
                     std::string_view value) override;
};
