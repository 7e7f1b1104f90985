// The application title over Qt: Qt's lower case for what follows the first character. Where
// the name is cut and which characters are lowered is tests/components'.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/row_name.h"
#include "widgets/application_title.h"

namespace {

struct TitleCase {
    const char* name;
    std::string fileName;
    std::string title;
};

class ApplicationTitleTest : public ::testing::TestWithParam<TitleCase> {};

TEST_P(ApplicationTitleTest, LowersAllButTheFirstAsQtDoes) {
    EXPECT_EQ(ApplicationTitle(GetParam().fileName), GetParam().title);
}

INSTANTIATE_TEST_SUITE_P(Names, ApplicationTitleTest,
                         ::testing::Values(TitleCase{"latin_capitals", "MotVela.bin", "Motvela"},
                                           TitleCase{"cyrillic", "МОТВЕЛА.EXE", "Мотвела"},
                                           TitleCase{"cyrillic_yo_inside", "ЕЁЖ.EXE", "Еёж"}),
                         RowName);

}  // namespace
