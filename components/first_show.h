// The first show of a window: OnShow runs once per run, just before the window first becomes
// visible (not on restore), and its error is reported at once while the show goes on.
#pragma once

#include <functional>

#include "components/events.h"

class FirstShow {
public:
    // Whether the window has yet to be shown for the first time.
    bool Pending() const { return pending_; }

    // The first time only: runs `onShow` (when set), its error shown by the general error
    // report, then `placed`, in which the backend fits the window where OnShow left it (its
    // density, a reachable position). Tells whether it ran them.
    bool Run(const TNotifyEvent& onShow, TObject& sender, const std::function<void()>& placed);

private:
    bool pending_ = true;
};
