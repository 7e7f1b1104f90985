// A single-line entry field.
// Qt-only: the QLineEdit base; Text, SetText and OnChange are what any backend provides.
#pragma once

#include <QLineEdit>
#include <string>
#include <string_view>

#include "components/events.h"

class TEdit : public QLineEdit, public TObject {
    Q_OBJECT
public:
    explicit TEdit(QWidget* parent = nullptr);

    std::string Text() const;  // UTF-8
    // Runs OnChange before it returns when the text differs from the current one; an error
    // OnChange raises comes out of here.
    void SetText(std::string_view text);

    // Every real change of the text, by the user (typing, paste, cut, undo) or by SetText.
    TNotifyEvent OnChange;

protected:
    // A key held with Alt or Ctrl types nothing: the window has no accelerators, and such a key
    // is a command, not a character. The editing shortcuts (Ctrl+X, Ctrl+V, Ctrl+Z...) still work.
    void keyPressEvent(QKeyEvent* event) override;
};
