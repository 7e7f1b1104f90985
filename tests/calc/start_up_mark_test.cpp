// Runs with LC_ALL=ru_RU.UTF-8 in its environment (see CMakeLists.txt), which under Wine also
// makes the Windows user locale Russian: DecimalMark must already hold the user's mark when
// main() starts, without anyone asking for it.
#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>

#include <string_view>
#else
#include <locale.h>
#endif

#include "calc/number_text.h"

namespace {

bool StartedRussian() {
#ifdef _WIN32
    wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
    return ::GetUserDefaultLocaleName(name, LOCALE_NAME_MAX_LENGTH) > 0 &&
           std::wstring_view(name) == L"ru-RU";
#else
    const locale_t russian = newlocale(LC_NUMERIC_MASK, "ru_RU.UTF-8", locale_t{});
    if (russian == locale_t{}) return false;
    freelocale(russian);
    return true;
#endif
}

}  // namespace

TEST(DecimalMarkAtStartUp, IsTheMarkOfTheStartingLocale) {
    if (!StartedRussian()) GTEST_SKIP() << "the user locale is not Russian";
    EXPECT_EQ(DecimalMark, ',');
}
