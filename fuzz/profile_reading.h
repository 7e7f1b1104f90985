// The reading rules of the private-profile service written out on their own for the fuzz target,
// so that the service's reads can be checked against a second reading of the same rules. This one
// decodes the whole file first, splits the text into lines and classifies each line on its own;
// only then are the lines gathered into sections.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct ProfileEntry {
    std::string section;  // as the file spells the names
    std::string key;
    std::string value;
};

// Every entry that a read can reach, in the order of the file: the first of twin sections and
// the first of twin keys in it only, the lines before the first header under the empty section
// name.
//   ReadableProfileEntries("x=1\n[a]\n y = 2 \n[A]\nz=3\n") -> {"", "x", "1"}, {"a", "y", "2"}
std::vector<ProfileEntry> ReadableProfileEntries(std::string_view bytes);

// The name with its ASCII letters in lower case: two names match when these are equal.
std::string FoldedName(std::string_view name);

// The value a read of `section` and `key` finds among `entries`, nullopt when there is none.
std::optional<std::string> ValueAmong(const std::vector<ProfileEntry>& entries,
                                      std::string_view section, std::string_view key);
