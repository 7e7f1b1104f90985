// A window of two entry fields and two buttons, in that tab order, for the platform tests.
#pragma once

#include "widgets/button.h"
#include "widgets/edit.h"
#include "widgets/form.h"
#include "widgets/label.h"

// A 268 by 161 TForm with two TEdit fields, a TLabel captioned "Label" at (16, 104) and two
// TButtons, each built with this form passed in. The tab order is edit1, edit2, button1, button2.
// The tests reach the controls through the const pointers and rely on this fixed geometry.
class TestWindow : public TForm {
public:
    explicit TestWindow(TComponent* owner = nullptr)
        : TForm(owner),
          edit1(new TEdit(this)),
          edit2(new TEdit(this)),
          label(new TLabel(this)),
          button1(new TButton(this)),
          button2(new TButton(this)) {
        resize(268, 161);
        edit1->setGeometry(200, 8, 57, 21);
        edit2->setGeometry(200, 40, 57, 21);
        label->move(16, 104);
        label->SetCaption("Label");
        button1->setGeometry(8, 128, 89, 25);
        button2->setGeometry(144, 128, 89, 25);
        setTabOrder(edit1, edit2);
        setTabOrder(edit2, button1);
        setTabOrder(button1, button2);
    }

    TEdit* const edit1;
    TEdit* const edit2;
    TLabel* const label;
    TButton* const button1;
    TButton* const button2;
};
