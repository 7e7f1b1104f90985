// The window procedure behind every window class of ours. The object a window is made for comes
// as its creation parameter, is kept in the window's user data from WM_NCCREATE on, and answers
// every message through its Respond. Nothing may unwind through the system's frames: an error a
// handler raises waits for the end of the message.
#pragma once

#include <windows.h>

#include "platform/handler_errors.h"

template <typename Window>
class WindowProcedure {
public:
    HWND Handle() const { return handle_; }

protected:
    WindowProcedure() = default;
    virtual ~WindowProcedure() { DestroyHandle(); }
    // One object per window.
    WindowProcedure(const WindowProcedure&) = delete;
    WindowProcedure& operator=(const WindowProcedure&) = delete;

    // The procedure to register the window class with.
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    // Makes the window, of a class registered with Procedure, with this object behind it. Called
    // from the constructor of Window, whose Respond then answers what the creation sends.
    void CreateHandle(DWORD extendedStyle, const wchar_t* windowClass, const wchar_t* caption,
                      DWORD style, int left, int top, int width, int height, HWND owner) {
        CreateWindowExW(extendedStyle, windowClass, caption, style, left, top, width, height, owner,
                        nullptr, GetModuleHandleW(nullptr), static_cast<Window*>(this));
    }
    // Destroys the window; whatever the destruction still sends finds no object behind it.
    void DestroyHandle() {
        if (!handle_) return;
        SetWindowLongPtrW(handle_, GWLP_USERDATA, 0);
        DestroyWindow(handle_);
        handle_ = nullptr;
    }

    // Answers a message to the window; what the system does with it is DefaultResponse.
    virtual LRESULT Respond(UINT message, WPARAM wParam, LPARAM lParam) = 0;
    LRESULT DefaultResponse(UINT message, WPARAM wParam, LPARAM lParam) {
        return DefWindowProcW(handle_, message, wParam, lParam);
    }

private:
    HWND handle_ = nullptr;
};

template <typename Window>
LRESULT CALLBACK WindowProcedure<Window>::Procedure(HWND window, UINT message, WPARAM wParam,
                                                    LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* created =
            static_cast<Window*>(reinterpret_cast<const CREATESTRUCTW*>(lParam)->lpCreateParams);
        static_cast<WindowProcedure*>(created)->handle_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(created));
    }
    auto* object = reinterpret_cast<Window*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!object) return DefWindowProcW(window, message, wParam, lParam);
    LRESULT result = 0;
    ReportAfterEvent(
        [&] { result = static_cast<WindowProcedure*>(object)->Respond(message, wParam, lParam); });
    return result;
}
