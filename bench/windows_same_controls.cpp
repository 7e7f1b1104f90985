// The references of the Windows start-up benchmark, in plain Win32 with none of our own code.
// Built as it stands: the main window's frame, client size, position, controls and texts, what
// any Win32 program showing this window pays under Wine. Built with SAME_FEATURES defined (and
// the program's icon among its resources): that window with what the program must do besides
// before its first paint, each in the plainest Win32 way, so that what is left between the
// program and this reference is the cost of our own code.
#include <windows.h>

#include <string_view>

namespace {

constexpr DWORD kFrame = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;

#ifdef SAME_FEATURES
HWND firstField = nullptr;
#endif

LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
#ifdef SAME_FEATURES
    // The focus in the first field, its text selected, as Tab would leave it.
    if (message == WM_ACTIVATE && LOWORD(wParam) != WA_INACTIVE && firstField) {
        SetFocus(firstField);
        SendMessageW(firstField, EM_SETSEL, 0, -1);
        return 0;
    }
#endif
    if (message == WM_CLOSE) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

struct Place {
    int left, top, width, height;
};

HWND AddControl(HWND parent, const wchar_t* kind, const wchar_t* text, DWORD style, Place place,
                HFONT font) {
    const HWND control =
        CreateWindowExW(kind == std::wstring_view(L"EDIT") ? WS_EX_CLIENTEDGE : 0, kind, text,
                        WS_CHILD | style, place.left, place.top, place.width, place.height, parent,
                        nullptr, GetModuleHandleW(nullptr), nullptr);
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return control;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
    WNDCLASSEXW type{};
    type.cbSize = sizeof type;
    type.lpfnWndProc = WindowProcedure;
    type.hInstance = instance;
    type.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    type.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    type.lpszClassName = L"SameControls";
    HWND owner = nullptr;
#ifdef SAME_FEATURES
    // The icon in the title bar and on the taskbar button.
    const auto icon = [instance](int metric) {
        const int size = GetSystemMetrics(metric);
        return static_cast<HICON>(
            LoadImageW(instance, L"MAINICON", IMAGE_ICON, size, size, LR_SHARED));
    };
    type.hIcon = icon(SM_CXICON);
    type.hIconSm = icon(SM_CXSMICON);
    // A hidden window of no size that owns the main window and holds the taskbar button.
    WNDCLASSEXW application{};
    application.cbSize = sizeof application;
    application.lpfnWndProc = DefWindowProcW;
    application.hInstance = instance;
    application.hIcon = type.hIcon;
    application.hIconSm = type.hIconSm;
    application.lpszClassName = L"SameControlsApplication";
    RegisterClassExW(&application);
    owner = CreateWindowExW(0, application.lpszClassName, L"motvela",
                            WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, 0, 0, 0, 0,
                            nullptr, nullptr, instance, nullptr);
#endif
    RegisterClassExW(&type);

    RECT frame{0, 0, 268, 161};
    AdjustWindowRectEx(&frame, kFrame, FALSE, 0);
    const HWND window = CreateWindowExW(
        0, type.lpszClassName, L"\"Мотвела\" от Velmor", kFrame, 175, 100, frame.right - frame.left,
        frame.bottom - frame.top, owner, nullptr, instance, nullptr);
    const HFONT font = CreateFontW(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0,
                                   0, 0, 0, L"MS Sans Serif");
    AddControl(window, L"STATIC", L"Внешний диаметр рулона, мм", WS_VISIBLE, {16, 16, 151, 13},
               font);
    AddControl(window, L"STATIC", L"Внутренний диаметр рулона, мм", WS_VISIBLE, {16, 48, 165, 13},
               font);
    AddControl(window, L"STATIC", L"Толщина материала,мм", WS_VISIBLE, {16, 80, 123, 13}, font);
    for (const int top : {8, 40, 72}) {
        [[maybe_unused]] const HWND field =
            AddControl(window, L"EDIT", L"0", WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL,
                       {200, top, 57, 21}, font);
#ifdef SAME_FEATURES
        if (!firstField) firstField = field;
#endif
    }
    AddControl(window, L"BUTTON", L"Расчет", WS_VISIBLE | WS_TABSTOP, {8, 128, 89, 25}, font);
    AddControl(window, L"BUTTON", L"Выход", WS_VISIBLE | WS_TABSTOP, {144, 128, 89, 25}, font);
#ifdef SAME_FEATURES
    // The result's label, hidden until there is a result.
    AddControl(window, L"STATIC", L"Label4", SS_LEFTNOWORDWRAP | SS_NOPREFIX, {16, 104, 32, 13},
               font);
#endif
    ShowWindow(window, show);

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (IsDialogMessageW(window, &message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
