/*
 * Makes a uniquely named directory under the system temporary directory, removes it with its
 * contents on destruction, and reads or writes whole files as raw bytes.
 */
#include "tests/support/temp_directory.h"

#include <stdlib.h>

#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

namespace {

#ifdef _WIN32
// No mkdtemp here; create_directory fails on a name that exists, so the one it makes is ours.
std::filesystem::path MakeFreshDirectory() {
    std::random_device random;
    // Tries up to 100 random names. create_directory returns false for a name already taken, and
    // the next name is tried.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const auto path =
            std::filesystem::temp_directory_path() / ("motvela-test-" + std::to_string(random()));
        if (std::filesystem::create_directory(path)) return path;
    }
    throw std::runtime_error("no fresh temporary directory");
}
#else
std::filesystem::path MakeFreshDirectory() {
    // mkdtemp replaces the trailing XXXXXX in place, so pattern then holds the path of the
    // directory it made.
    std::string pattern = (std::filesystem::temp_directory_path() / "motvela-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    return pattern;
}
#endif

}  // namespace

TempDirectory::TempDirectory() : path_(MakeFreshDirectory()) {}

TempDirectory::~TempDirectory() {
    // The error-code form of remove_all keeps a failure from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string FileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // Binary mode keeps CRLF as two bytes; a file that cannot be opened yields the empty string.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void PutFileBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
    // A failed open or write leaves the stream failed, so flush reports it here.
    if (!out.flush()) throw std::runtime_error("cannot write " + file.string());
}
