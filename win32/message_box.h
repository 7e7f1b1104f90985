// The modal message box behind the application's message box and error report, over the
// system's own box; the request, its steps and the observer seam through which tests answer it
// are components/message_box.h. The flags and answers are the system's own (MB_OK,
// MB_ICONERROR, IDOK).
#pragma once

#include <windows.h>

#include <optional>
#include <vector>

#include "components/message_box.h"

// windows.h names MessageBoxW so; TApplication has a member of that name.
#undef MessageBox

// The system box owned by `owner` (the application window), which comes up centred on the
// active window; every window of the thread is disabled while it is up.
class ModalMessageBox final : public ApplicationMessageBox {
public:
    explicit ModalMessageBox(HWND owner) : owner_(owner) {}

private:
    // The windows a message box disables, enabled again as it closes.
    class DisabledWindows {
    public:
        explicit DisabledWindows(HWND keep);
        ~DisabledWindows();
        DisabledWindows(const DisabledWindows&) = delete;
        DisabledWindows& operator=(const DisabledWindows&) = delete;

    private:
        static BOOL CALLBACK Disable(HWND window, LPARAM self);

        HWND keep_;
        std::vector<HWND> windows_;
    };

    void NoteFocus() override;
    void BlockWindows() override;
    int ShowModal(const MessageBoxRequest& request) override;
    void UnblockWindows() override;
    void GiveFocusBack() override;

    HWND owner_;
    HWND active_ = nullptr;
    HWND focused_ = nullptr;
    std::optional<DisabledWindows> disabled_;
};
