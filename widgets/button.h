// A push button. It is never a default button, so Enter in an entry field presses nothing;
// Space or Enter press it while it has the focus, and the arrow keys move the focus along the
// tab order.
// Qt-only: the QPushButton base and keyPressEvent; OnClick is what any backend provides.
#pragma once

#include <QPushButton>

#include "components/events.h"

class TButton : public QPushButton, public TObject {
    Q_OBJECT
public:
    explicit TButton(QWidget* parent = nullptr);

    TNotifyEvent OnClick;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
