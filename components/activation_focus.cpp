/*
 * Answers where an activation puts the focus; one flag records whether an unminimised activation
 * has happened yet.
 */
#include "components/activation_focus.h"

ActivationFocus WindowActivation::Activated(bool minimised) {
    if (minimised) return ActivationFocus::None;
    if (activated_) return ActivationFocus::LastFocused;
    activated_ = true;
    return ActivationFocus::FirstControl;
}

std::optional<std::size_t> FirstFocused(const std::vector<TabStop>& inTabOrder) {
    for (std::size_t i = 0; i < inTabOrder.size(); ++i) {
        const TabStop& control = inTabOrder[i];
        // Returns the first index that meets all three; later matches are never looked at.
        if (control.tabStop && control.enabled && control.visible) return i;
    }
    return std::nullopt;
}
