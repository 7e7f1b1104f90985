// The fixture of the main-window suites: the real Form1 created as the program creates it, with
// "," as the decimal mark unless a test says otherwise, and the settings file in a directory of
// its own, empty at the start.
#pragma once

#include <initializer_list>
#include <string>

#include "app/Unit1.h"
#include "tests/support/gui_test.h"
#include "tests/support/profile_directory.h"
#include "tests/support/scoped_decimal_mark.h"

class MainWindowTest : public GuiTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Shows Form1 and waits until it is the active window.
    void ShowMainWindow();
    // Replaces each field's text by typing it.
    void TypeEntries(const std::string& outer, const std::string& inner,
                     const std::string& thickness);
    // Clicks "Расчет".
    void Calculate();

    std::string ResultLine() const { return Form1->Label4->Caption(); }
    bool ResultShown() const { return Form1->Label4->Visible(); }

private:
    ScopedDecimalMark mark_{','};
    ScopedProfileDirectory profile_;
};
