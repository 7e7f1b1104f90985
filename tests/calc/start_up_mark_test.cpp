// Runs with LC_ALL=ru_RU.UTF-8 in its environment (see CMakeLists.txt): DecimalMark must already
// hold the user's mark when main() starts, without anyone asking for it.
#include <gtest/gtest.h>
#include <locale.h>

#include "calc/number_text.h"

TEST(DecimalMarkAtStartUp, IsTheMarkOfTheStartingLocale) {
    const locale_t russian = newlocale(LC_NUMERIC_MASK, "ru_RU.UTF-8", locale_t{});
    if (russian == locale_t{}) GTEST_SKIP() << "ru_RU.UTF-8 is not installed";
    freelocale(russian);
    EXPECT_EQ(DecimalMark, ',');
}
