/*
 * Runs OnShow and then the placement, once for each FirstShow object.
 */
#include "components/first_show.h"

#include "platform/handler_errors.h"

bool FirstShow::Run(const TNotifyEvent& onShow, TObject& sender,
                    const std::function<void()>& placed) {
    if (!pending_) return false;
    // Cleared before the handlers run, so a call made from within them returns false.
    pending_ = false;
    if (onShow) ReportNow([&] { onShow(&sender); });
    if (placed) placed();
    return true;
}
