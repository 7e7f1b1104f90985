// Our side of the comparison with the system's private-profile service: answers the same queries
// as wine_probe.cpp, in the same form, through our own service, and makes the writes whose files
// the system then reads.
//   profile_answers read QUERIES ANSWERS   queries "file<TAB>section<TAB>key", answers as the probe
//   profile_answers write WRITES RESULTS   writes "file<TAB>section<TAB>key<TAB>value", each
//                                          answered "ok" or "refused"
// Names and values are in hex; a value answer is the value in hex, or "-" when it is missing.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/private_profile.h"
#include "platform/profile_text.h"
#include "tests/platform/wine_profile/hex_text.h"

namespace {

std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, '\t');) fields.push_back(field);
    if (!line.empty() && line.back() == '\t') fields.emplace_back();
    return fields;
}

// "-" for a missing value, which the service itself gives as the empty text.
std::string Answer(const std::string& file, const std::string& section, const std::string& key) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return "-";
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (!FindProfileValue(bytes.str(), section, key)) return "-";
    return ToHex(GetPrivateProfileString(section, key, file));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: profile_answers read|write INPUT OUTPUT\n");
        return 2;
    }
    const std::string_view mode = argv[1];
    std::ifstream input(argv[2], std::ios::binary);
    std::ofstream output(argv[3], std::ios::binary);
    for (std::string line; std::getline(input, line);) {
        const std::vector<std::string> f = Fields(line);
        if (mode == "read" && f.size() == 3) {
            output << Answer(f[0], FromHex(f[1]), FromHex(f[2])) << '\n';
        } else if (mode == "write" && f.size() == 4) {
            const bool ok =
                WritePrivateProfileString(FromHex(f[1]), FromHex(f[2]), FromHex(f[3]), f[0]);
            output << (ok ? "ok" : "refused") << '\n';
        } else {
            std::fprintf(stderr, "bad line: %s\n", line.c_str());
            return 2;
        }
    }
    return output.good() ? 0 : 1;
}
