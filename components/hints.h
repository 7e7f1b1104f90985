// Tooltips ("hints"): when a control shows its Hint, and for how long. Each backend hands these
// to its toolkit's tooltips.
#pragma once

#include <string_view>

// A tooltip comes up when the mouse has rested this long over the control...
inline constexpr int kRestBeforeHintMs = 500;
// ...and goes after this long, or at once when the mouse leaves the control.
inline constexpr int kHintShownMs = 2500;

// Whether a control shows its Hint: with ParentShowHint on it follows its parent window's
// ShowHint, with it off its own.
//   HintShown(true, false, true) -> true    HintShown(false, false, true) -> false
constexpr bool HintShown(bool parentShowHint, bool ownShowHint, bool parentShowsHint) {
    return parentShowHint ? parentShowsHint : ownShowHint;
}

// Whether a control's tooltip comes up: its ShowHint is in effect (HintShown) and it has a Hint
// to show. An empty Hint shows no tooltip, not an empty one.
//   TooltipShown(true, "Выход") -> true    TooltipShown(true, "") -> false
constexpr bool TooltipShown(bool showsHint, std::string_view hint) {
    return showsHint && !hint.empty();
}
