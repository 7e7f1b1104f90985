// The forms of an application: the first one created is the main window; a failed creation
// leaves the reference null and no form behind.
#include <gtest/gtest.h>

#include <stdexcept>

#include "components/form_list.h"

namespace {

struct Window {
    explicit Window(Window* /*owner*/) {}
    virtual ~Window() = default;
    bool main = false;
};

struct Failing : Window {
    static inline Failing* reference = nullptr;
    explicit Failing(Window* owner) : Window(owner) {
        reference = this;
        throw std::runtime_error("creation failed");
    }
};

const auto kMarkMain = [](Window& window) { window.main = true; };

TEST(FormListTest, FirstFormCreatedIsTheMainWindow) {
    FormList<Window> forms;
    Window* first = nullptr;
    Window* second = nullptr;
    forms.Create(first, kMarkMain);
    forms.Create(second, kMarkMain);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(forms.Main(), first);
    EXPECT_TRUE(first->main);
    EXPECT_FALSE(second->main);
    EXPECT_EQ(forms.All().size(), 2u);
}

TEST(FormListTest, FailedCreationLeavesTheReferenceNullAndPassesTheErrorOn) {
    FormList<Window> forms;
    EXPECT_THROW(forms.Create(Failing::reference, kMarkMain), std::runtime_error);
    EXPECT_EQ(Failing::reference, nullptr);
    EXPECT_EQ(forms.Main(), nullptr);
}

}  // namespace
