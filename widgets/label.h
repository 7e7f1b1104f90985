// A one-line caption that sizes itself to its text, its left edge fixed.
// Qt-only: the QLabel base and event(); Caption and Visible are what any backend provides.
#pragma once

#include <QLabel>
#include <string>
#include <string_view>

class TLabel : public QLabel {
    Q_OBJECT
public:
    explicit TLabel(QWidget* parent = nullptr);

    std::string Caption() const;  // UTF-8
    void SetCaption(std::string_view caption);

    // Whether the label is shown with its window, whether or not the window itself is visible.
    bool Visible() const;
    void SetVisible(bool visible);

protected:
    bool event(QEvent* event) override;
};
