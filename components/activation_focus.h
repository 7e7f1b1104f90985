// Where the focus goes as a window is activated. On its first activation the window puts it on
// the first control in tab order that Tab would stop at, entered as Tab enters it, so that an
// entry field there has its whole text selected; on every later one it goes back to the control
// that had it as the window was last deactivated. A minimised window takes none.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

enum class ActivationFocus {
    None,          // minimised: the focus stays where it is
    FirstControl,  // the first activation: FirstFocused, entered as by Tab
    LastFocused,   // any later one: the control that had the focus last
};

class WindowActivation {
public:
    // What this activation does to the focus. A minimised one does not count as the first.
    ActivationFocus Activated(bool minimised);

private:
    bool activated_ = false;
};

// A control as the first activation looks at it.
struct TabStop {
    bool tabStop = false;  // Tab stops at it when it can take the focus
    bool enabled = false;
    bool visible = false;  // shown with its window, whether or not the window is on screen
};

// Which of the controls, given in tab order, the first activation focuses: the first that is a
// tab stop, enabled and visible; none when none is.
//   {label, disabled field, field, button} -> 2
std::optional<std::size_t> FirstFocused(const std::vector<TabStop>& inTabOrder);
