#include "components/close_outcome.h"

#include "platform/handler_errors.h"

CloseOutcome RunCloseHandler(const TCloseEvent& onClose, TObject& sender, bool mainWindow) {
    TCloseAction action = caHide;
    // Reported before the application is asked to end, while a message box can still run.
    const bool failed = onClose && ReportNow([&] { onClose(&sender, action); });
    if (action == caNone && !failed) return CloseOutcome::KeepOpen;
    if (mainWindow) return CloseOutcome::EndApplication;
    if (action == caMinimize && !failed) return CloseOutcome::Minimise;
    return CloseOutcome::Hide;
}
