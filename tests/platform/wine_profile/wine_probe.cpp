// A Windows console program that answers profile reads through the system's own
// GetPrivateProfileStringA, so that our reader can be compared with it under Wine.
// Reads queries "file<TAB>section<TAB>key" (section and key in hex) from the file named first and
// writes one answer a line to the file named second: the value in hex, or "-" when the service
// gave the default. The first answer line is "acp <code page>".
#include <windows.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>

#include "tests/platform/wine_profile/hex_text.h"

namespace {

// Never a value in the generated files, so that getting it back means "missing".
constexpr char kMissing[] = "#missing#";

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: wine_probe QUERIES ANSWERS\n");
        return 2;
    }
    std::ifstream queries(argv[1], std::ios::binary);
    std::ofstream answers(argv[2], std::ios::binary);
    answers << "acp " << GetACP() << '\n';
    std::string line;
    while (std::getline(queries, line)) {
        const std::size_t tab1 = line.find('\t');
        const std::size_t tab2 = line.find('\t', tab1 + 1);
        if (tab1 == std::string::npos || tab2 == std::string::npos) return 2;
        const std::string file = line.substr(0, tab1);
        const std::string section = FromHex(line.substr(tab1 + 1, tab2 - tab1 - 1));
        const std::string key = FromHex(line.substr(tab2 + 1));
        char buffer[2048];
        const DWORD length = GetPrivateProfileStringA(section.c_str(), key.c_str(), kMissing,
                                                      buffer, sizeof buffer, file.c_str());
        const std::string_view value(buffer, length);
        answers << (value == kMissing ? "-" : ToHex(value)) << '\n';
    }
    return answers.good() ? 0 : 1;
}
