/*
 * Feeds input to the application's windows by posting messages into the thread's own queue and
 * then running the application's message processing, so each step is handled before the call
 * returns. HeldKeys fakes the modifier keys' state for the length of one call.
 */
#include "tests/app/win32/input.h"

#include <chrono>

#include "win32/application.h"

namespace {

constexpr std::chrono::seconds kDeadline{10};

// The thread's key state as posted input would have left it.
class HeldKeys {
public:
    // Saves the whole key state, then sets the high bit, which marks a key as down, for each
    // requested key; the destructor puts back the saved state.
    explicit HeldKeys(std::initializer_list<unsigned> keys) {
        GetKeyboardState(before_);
        BYTE held[256];
        GetKeyboardState(held);
        for (const unsigned key : keys) held[key] |= 0x80;
        SetKeyboardState(held);
    }
    ~HeldKeys() { SetKeyboardState(before_); }
    HeldKeys(const HeldKeys&) = delete;
    HeldKeys& operator=(const HeldKeys&) = delete;

private:
    BYTE before_[256];
};

}  // namespace

void Pump() { Application->ProcessMessages(); }

bool PumpUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + kDeadline;
    for (;;) {
        Pump();
        if (done()) return true;
        // The 10-second deadline is checked only after a pump and a check of `done`, so a
        // condition that already holds returns true at once.
        if (std::chrono::steady_clock::now() > deadline) return false;
        // Whatever the display sends comes as a message.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
}

// Pump runs while `keys` is still alive, so the handlers see Shift, Ctrl or Alt as held.
void PressKey(unsigned key, std::initializer_list<unsigned> held) {
    const HeldKeys keys(held);
    PostMessageW(GetFocus(), WM_KEYDOWN, key, 1);
    PostMessageW(GetFocus(), WM_KEYUP, key, 1 | (3U << 30));
    Pump();
}

void Type(std::wstring_view text, std::initializer_list<unsigned> held) {
    const HeldKeys keys(held);
    for (const wchar_t character : text) PostMessageW(GetFocus(), WM_CHAR, character, 1);
    Pump();
}

// The click lands at the client area's middle; a 89 by 25 button gets (44, 12).
void Click(const TControl& control) {
    RECT area{};
    GetClientRect(control.Handle(), &area);
    const LPARAM at = MAKELPARAM(area.right / 2, area.bottom / 2);
    PostMessageW(control.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageW(control.Handle(), WM_LBUTTONUP, 0, at);
    Pump();
}
