// What a screen reader learns of the main window through MSAA, read inside the process as the
// system's own accessible objects give it: each field is named after its label.
#include <windows.h>

#include <oleacc.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/main_window_test.h"
#include "tests/support/row_name.h"
#include "win32/wide_text.h"

namespace {

// IID_IAccessible, written out: Wine's oleacc may refuse the copy in libuuid.
constexpr GUID kAccessible{
    0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};

struct Accessible {
    std::string name;
    long role = 0;
};

Accessible AccessibleOf(HWND window) {
    IAccessible* object = nullptr;
    if (FAILED(CreateStdAccessibleObject(window, OBJID_CLIENT, kAccessible,
                                         reinterpret_cast<void**>(&object)))) {
        return {"(no accessible object)", 0};
    }
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    Accessible found;
    BSTR name = nullptr;
    if (object->get_accName(self, &name) == S_OK && name) found.name = Utf8FromWide(name);
    SysFreeString(name);
    VARIANT role{};
    if (object->get_accRole(self, &role) == S_OK && role.vt == VT_I4) found.role = role.lVal;
    object->Release();
    return found;
}

struct Named {
    const char* name;
    TControl* (*control)();
    const char* accessibleName;
    // 0: not checked. Wine's objects for buttons and static texts have only the client role.
    long role;
};

class AccessibleNameTest : public MainWindowTest, public ::testing::WithParamInterface<Named> {};

TEST_P(AccessibleNameTest, ControlHasItsNameAndRole) {
    ShowMainWindow();
    const Accessible found = AccessibleOf(GetParam().control()->Handle());
    EXPECT_EQ(found.name, GetParam().accessibleName);
    if (GetParam().role != 0) {
        EXPECT_EQ(found.role, GetParam().role);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Controls, AccessibleNameTest,
    ::testing::Values(Named{"Edit1", []() -> TControl* { return Form1->Edit1; },
                            "Внешний диаметр рулона, мм", ROLE_SYSTEM_TEXT},
                      Named{"Edit2", []() -> TControl* { return Form1->Edit2; },
                            "Внутренний диаметр рулона, мм", ROLE_SYSTEM_TEXT},
                      Named{"Edit3", []() -> TControl* { return Form1->Edit3; },
                            "Толщина материала,мм", ROLE_SYSTEM_TEXT},
                      Named{"Button1", []() -> TControl* { return Form1->Button1; }, "Расчет", 0},
                      Named{"Button2", []() -> TControl* { return Form1->Button2; }, "Выход", 0},
                      Named{"Label1", []() -> TControl* { return Form1->Label1; },
                            "Внешний диаметр рулона, мм", 0}),
    RowName);

// Each label right before its field; the tab stops among them keep the tab order.
TEST_F(MainWindowTest, ChildWindowsRunFromEachLabelToItsField) {
    std::vector<HWND> children;
    for (HWND child = GetWindow(Form1->Handle(), GW_CHILD); child;
         child = GetWindow(child, GW_HWNDNEXT)) {
        children.push_back(child);
    }
    const std::vector<HWND> expected{
        Form1->Label1->Handle(),  Form1->Edit1->Handle(),   Form1->Label2->Handle(),
        Form1->Edit2->Handle(),   Form1->Label3->Handle(),  Form1->Edit3->Handle(),
        Form1->Button1->Handle(), Form1->Button2->Handle(), Form1->Label4->Handle()};
    EXPECT_EQ(children, expected);
}

}  // namespace
