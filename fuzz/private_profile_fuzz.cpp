// Fuzzes the private-profile service with random file contents and random key writes. A write
// that the entry rules allow must succeed and read back; it may change only the value of its own
// key line or add at most a section header and a key line, and every other key reads as before.
// A write the rules refuse leaves the file as it was. Nothing is left behind in the directory.
#include <fuzzer/FuzzedDataProvider.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool HasBlankEnds(std::string_view s) {
    return !s.empty() && (IsBlank(s.front()) || IsBlank(s.back()));
}
bool HasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

// The entry rules as the service documents them, written out independently.
bool EntryAllowed(std::string_view section, std::string_view key, std::string_view value) {
    if (section.empty() || key.empty()) return false;
    if (HasBlankEnds(section) || HasBlankEnds(key) || HasBlankEnds(value)) return false;
    if (HasLineBreak(section) || HasLineBreak(key) || HasLineBreak(value)) return false;
    if (section.find(']') != std::string_view::npos) return false;
    if (key.find('=') != std::string_view::npos || key.front() == ';' || key.front() == '[')
        return false;
    return true;
}

bool SameName(std::string_view a, std::string_view b) {
    auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; };
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [&](char x, char y) { return lower(x) == lower(y); });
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

// The file changed in one place only: what was removed lies within one line.
void CheckOneEdit(std::string_view before, std::string_view after) {
    const std::size_t limit = std::min(before.size(), after.size());
    std::size_t prefix = 0;
    while (prefix < limit && before[prefix] == after[prefix]) ++prefix;
    std::size_t suffix = 0;
    while (suffix < limit - prefix &&
           before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
        ++suffix;
    const std::string_view removed = before.substr(prefix, before.size() - prefix - suffix);
    Check(removed.find('\n') == std::string_view::npos, "a write removed a line end");
    const auto lineEnds = [](std::string_view s) { return std::count(s.begin(), s.end(), '\n'); };
    const auto added = lineEnds(after) - lineEnds(before);
    Check(added >= 0 && added <= 2, "a write added more than a section header and a key line");
}

std::string Read(const Entry& e) { return GetPrivateProfileString(e.section, e.key, kFileName); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const std::filesystem::path file = Scratch().Path() / kFileName;
    SetProfileDirectory(Scratch().Path().string());
    if (input.ConsumeBool()) {
        WriteBytes(file, input.ConsumeRandomLengthString(4096));
    } else {
        std::filesystem::remove(file);
    }

    std::vector<std::string> names = {"Param", "win",      "Dmax",   "Dmin",
                                      "Dmat",  "win_left", "win_top"};
    std::vector<Entry> written;
    for (int round = 0; round < 4 && input.remaining_bytes() > 0; ++round) {
        const Entry entry{PickName(input, names), PickName(input, names)};
        const std::string value = input.ConsumeRandomLengthString(2100);

        std::vector<Entry> probes = written;
        probes.push_back({PickName(input, names), PickName(input, names)});
        std::vector<std::string> probedBefore;
        std::transform(probes.begin(), probes.end(), std::back_inserter(probedBefore), Read);

        const std::string before = ReadBytes(file);
        const bool accepted = WritePrivateProfileString(entry.section, entry.key, value, kFileName);
        const std::string after = ReadBytes(file);

        Check(accepted == EntryAllowed(entry.section, entry.key, value),
              "accepted a write the rules refuse, or refused one they allow");
        Check(std::distance(std::filesystem::directory_iterator(Scratch().Path()),
                            std::filesystem::directory_iterator()) <= 1,
              "a write left a file beside the settings file");
        if (!accepted) {
            Check(after == before, "a refused write changed the file");
            continue;
        }
        Check(std::filesystem::is_regular_file(file), "an accepted write made no file");
        Check(FindProfileValue(after, entry.section, entry.key) == value,
              "the written value is not in the file");
        Check(Read(entry) == value.substr(0, kMaxProfileValueLength),
              "the written value does not read back");
        CheckOneEdit(before, after);
        for (std::size_t i = 0; i < probes.size(); ++i) {
            const bool same =
                SameName(probes[i].section, entry.section) && SameName(probes[i].key, entry.key);
            if (!same) Check(Read(probes[i]) == probedBefore[i], "a write changed another key");
        }
        written.push_back(entry);
        names.push_back(entry.section);
        names.push_back(entry.key);
    }
    return 0;
}
