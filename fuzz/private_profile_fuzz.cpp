// Fuzzes the private-profile service with random file contents, some with a byte-order mark, and
// random key writes, against a reader of its own (profile_reading.h). Every key that reader finds
// in a file, and every key probed, the service reads as it does, before and after each write. A
// write that the entry rules allow must succeed and read back; it may change only the value of its
// own key line or add at most a section header and a key line, and every other key reads as
// before. A write the rules refuse leaves the file as it was. Nothing is left behind in the
// directory.
#include <fuzzer/FuzzedDataProvider.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fuzz/profile_reading.h"
#include "platform/private_profile.h"
#include "platform/profile_text.h"

namespace {

constexpr std::string_view kFileName = "options.ini";

// A directory of our own on a memory file system when there is one, so that the service's fsync
// calls cost nothing; removed when the fuzzer exits.
class ScratchDirectory {
public:
    ScratchDirectory() {
        const char* base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
        std::string pattern = std::string(base) + "/motvela-fuzz-XXXXXX";
        if (!mkdtemp(pattern.data())) std::abort();
        path_ = pattern;
    }
    ~ScratchDirectory() { std::filesystem::remove_all(path_); }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

const ScratchDirectory& Scratch() {
    static const ScratchDirectory scratch;
    return scratch;
}

std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return std::move(bytes).str();
}

void WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "property broken: %s\n", what);
    std::abort();
}

void Check(bool holds, const char* what) {
    if (!holds) Fail(what);
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\x1a'; }
bool HasBlankEnds(std::string_view s) {
    return !s.empty() && (IsBlank(s.front()) || IsBlank(s.back()));
}
bool EndsAString(char c) { return c == '\r' || c == '\n' || c == '\0'; }
bool HasStringEnd(std::string_view s) { return std::any_of(s.begin(), s.end(), EndsAString); }

bool StartsWithByteOrderMark(std::string_view bytes) {
    return bytes.starts_with("\xEF\xBB\xBF") || bytes.starts_with("\xFF\xFE") ||
           bytes.starts_with("\xFE\xFF");
}
bool IsUtf16(std::string_view bytes) {
    return bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF");
}

// The entry rules as the service documents them, written out independently. A Unicode file
// cannot hold 0x98, which Windows-1251 leaves unassigned.
bool EntryAllowed(std::string_view file, std::string_view section, std::string_view key,
                  std::string_view value) {
    if (section.empty() || key.empty()) return false;
    if (HasBlankEnds(section) || HasBlankEnds(key) || HasBlankEnds(value)) return false;
    if (HasStringEnd(section) || HasStringEnd(key) || HasStringEnd(value)) return false;
    if (StartsWithByteOrderMark(file)) {
        for (const std::string_view s : {section, key, value}) {
            if (s.find('\x98') != std::string_view::npos) return false;
        }
    }
    if (section.find(']') != std::string_view::npos) return false;
    if (key.find('=') != std::string_view::npos || key.front() == ';' || key.front() == '[')
        return false;
    return true;
}

struct Entry {
    std::string section;
    std::string key;
};

// Names the program writes, plus every name a run has used so far, so that writes and probes hit
// existing keys and sections, also in other letter case, as often as new ones.
std::string PickName(FuzzedDataProvider& input, const std::vector<std::string>& known) {
    if (known.empty() || input.ConsumeBool()) return input.ConsumeRandomLengthString(24);
    std::string name = known[input.ConsumeIntegralInRange<std::size_t>(0, known.size() - 1)];
    if (input.ConsumeBool()) {
        for (char& c : name) {
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return name;
}

// Line ends as the service counts them: CRLF is one, CR or LF alone another.
long LineEnds(std::string_view s) {
    long count = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\n' || (s[i] == '\r' && (i + 1 == s.size() || s[i + 1] != '\n'))) ++count;
    }
    return count;
}

// The file changed in one place only: what was removed lies within one line. Bytes of UTF-16
// text are no characters, so those files are left to the read checks.
void CheckOneEdit(std::string_view before, std::string_view after) {
    if (IsUtf16(before)) return;
    const std::size_t limit = std::min(before.size(), after.size());
    std::size_t prefix = 0;
    while (prefix < limit && before[prefix] == after[prefix]) ++prefix;
    std::size_t suffix = 0;
    while (suffix < limit - prefix &&
           before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
        ++suffix;
    const std::string_view removed = before.substr(prefix, before.size() - prefix - suffix);
    Check(removed.find_first_of("\r\n") == std::string_view::npos, "a write removed a line end");
    const long added = LineEnds(after) - LineEnds(before);
    Check(added >= 0 && added <= 2, "a write added more than a section header and a key line");
}

std::string Read(const Entry& e) { return GetPrivateProfileString(e.section, e.key, kFileName); }

std::string Escaped(std::string_view s) {
    std::string out;
    for (const char c : s) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F && c != '\\') {
            out += c;
        } else {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", byte);
            out += hex;
        }
    }
    return out;
}

std::string Shown(const std::optional<std::string>& value) {
    return value ? "\"" + Escaped(*value) + "\"" : "none";
}

void CheckSameRead(const char* what, const std::string& bytes, std::string_view section,
                   std::string_view key, const std::optional<std::string>& service,
                   const std::optional<std::string>& reader) {
    if (service == reader) return;
    std::fprintf(stderr, "file \"%s\"\n[%s] %s: service %s, independent reader %s\n",
                 Escaped(bytes).c_str(), Escaped(section).c_str(), Escaped(key).c_str(),
                 Shown(service).c_str(), Shown(reader).c_str());
    Fail(what);
}

// Every key the independent reader finds the service reads alike from the same bytes.
void CheckEveryKeyReads(const std::string& bytes, const std::vector<ProfileEntry>& entries) {
    for (const ProfileEntry& e : entries) {
        CheckSameRead("the service reads a key of the file otherwise", bytes, e.section, e.key,
                      FindProfileValue(bytes, e.section, e.key), e.value);
    }
}

// A probe through the service, file and all, reads what the independent reader finds, cut to
// the read's buffer; a missing key reads as the empty text.
void CheckProbeReads(const std::string& bytes, const std::vector<ProfileEntry>& entries,
                     const Entry& probe, const std::string& read) {
    const std::string expected = ValueAmong(entries, probe.section, probe.key)
                                     .value_or("")
                                     .substr(0, kMaxProfileValueLength);
    CheckSameRead("a probe reads otherwise than the independent reader", bytes, probe.section,
                  probe.key, read, expected);
}

// What each reachable key reads, under its names as they match.
using ReadableKeys = std::map<std::pair<std::string, std::string>, std::string>;

ReadableKeys ByFoldedName(const std::vector<ProfileEntry>& entries) {
    ReadableKeys keys;
    for (const ProfileEntry& e : entries) {
        keys.emplace(std::pair(FoldedName(e.section), FoldedName(e.key)), e.value);
    }
    return keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const std::filesystem::path file = Scratch().Path() / kFileName;
    SetProfileDirectory(Scratch().Path().string());
    if (input.ConsumeBool()) {
        // Some files start as editors save Unicode text, with a byte-order mark.
        static constexpr std::string_view kMarks[] = {"", "\xEF\xBB\xBF", "\xFF\xFE", "\xFE\xFF"};
        const std::string_view mark = kMarks[input.ConsumeIntegralInRange<std::size_t>(0, 3)];
        WriteBytes(file, std::string(mark) + input.ConsumeRandomLengthString(4096));
    } else {
        std::filesystem::remove(file);
    }

    std::vector<std::string> names = {"Param", "win",      "Dmax",   "Dmin",
                                      "Dmat",  "win_left", "win_top"};
    std::string before = ReadBytes(file);
    std::vector<ProfileEntry> entriesBefore = ReadableProfileEntries(before);
    CheckEveryKeyReads(before, entriesBefore);
    // Writes and probes also hit the names the file holds.
    for (const ProfileEntry& e : entriesBefore) {
        names.push_back(e.section);
        names.push_back(e.key);
    }

    std::vector<Entry> written;
    for (int round = 0; round < 4 && input.remaining_bytes() > 0; ++round) {
        const Entry entry{PickName(input, names), PickName(input, names)};
        const std::string value = input.ConsumeRandomLengthString(2100);

        std::vector<Entry> probes = written;
        probes.push_back({PickName(input, names), PickName(input, names)});
        std::vector<std::string> probedBefore;
        std::transform(probes.begin(), probes.end(), std::back_inserter(probedBefore), Read);
        for (std::size_t i = 0; i < probes.size(); ++i) {
            CheckProbeReads(before, entriesBefore, probes[i], probedBefore[i]);
        }

        const bool accepted = WritePrivateProfileString(entry.section, entry.key, value, kFileName);
        const std::string after = ReadBytes(file);

        Check(accepted == EntryAllowed(before, entry.section, entry.key, value),
              "accepted a write the rules refuse, or refused one they allow");
        Check(std::distance(std::filesystem::directory_iterator(Scratch().Path()),
                            std::filesystem::directory_iterator()) <= 1,
              "a write left a file beside the settings file");
        if (!accepted) {
            Check(after == before, "a refused write changed the file");
            continue;
        }
        Check(std::filesystem::is_regular_file(file), "an accepted write made no file");
        const std::vector<ProfileEntry> entriesAfter = ReadableProfileEntries(after);
        CheckEveryKeyReads(after, entriesAfter);
        ReadableKeys expected = ByFoldedName(entriesBefore);
        expected[{FoldedName(entry.section), FoldedName(entry.key)}] = value;
        Check(ByFoldedName(entriesAfter) == expected,
              "the independent reader finds other keys than before and the written one");
        Check(Read(entry) == value.substr(0, kMaxProfileValueLength),
              "the written value does not read back");
        CheckOneEdit(before, after);
        for (std::size_t i = 0; i < probes.size(); ++i) {
            const bool same = FoldedName(probes[i].section) == FoldedName(entry.section) &&
                              FoldedName(probes[i].key) == FoldedName(entry.key);
            if (!same) Check(Read(probes[i]) == probedBefore[i], "a write changed another key");
        }
        written.push_back(entry);
        names.push_back(entry.section);
        names.push_back(entry.key);
        before = after;
        entriesBefore = entriesAfter;
    }
    return 0;
}
