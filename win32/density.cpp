#include "win32/density.h"

namespace {

using DpiForWindowCall = UINT(WINAPI*)(HWND);
using FrameForDpiCall = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);

struct PerMonitorCalls {
    DpiForWindowCall dpiForWindow = nullptr;
    FrameForDpiCall frameForDpi = nullptr;
};

// Through void(*)(), which converts to any function type without a warning.
template <typename Call>
Call LookUp(HMODULE module, const char* name) {
    return reinterpret_cast<Call>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

const PerMonitorCalls& SystemCalls() {
    static const PerMonitorCalls calls = [] {
        const HMODULE user32 = GetModuleHandleW(L"user32.dll");
        PerMonitorCalls found{LookUp<DpiForWindowCall>(user32, "GetDpiForWindow"),
                              LookUp<FrameForDpiCall>(user32, "AdjustWindowRectExForDpi")};
        // Both or neither: a frame at one density round a layout at another would not fit.
        if (!found.dpiForWindow || !found.frameForDpi) found = {};
        return found;
    }();
    return calls;
}

bool callsHidden = false;

const PerMonitorCalls& Calls() {
    static const PerMonitorCalls none;
    return callsHidden ? none : SystemCalls();
}

int SystemDensity() {
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi;
}

}  // namespace

int WindowDensity(HWND window) {
    const PerMonitorCalls& calls = Calls();
    return calls.dpiForWindow ? static_cast<int>(calls.dpiForWindow(window)) : SystemDensity();
}

RECT FrameAround(RECT client, DWORD style, int dpi) {
    const PerMonitorCalls& calls = Calls();
    if (calls.frameForDpi) {
        calls.frameForDpi(&client, style, FALSE, 0, static_cast<UINT>(dpi));
    } else {
        // The system draws every frame at its own density.
        AdjustWindowRectEx(&client, style, FALSE, 0);
    }
    return client;
}

void HidePerMonitorDensityCalls(bool hidden) { callsHidden = hidden; }
