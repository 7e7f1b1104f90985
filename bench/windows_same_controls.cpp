// The reference of the Windows start-up benchmark: the main window's frame, client size,
// position, controls and texts in plain Win32, with none of our own code. What any Win32 program
// showing this window pays under Wine.
#include <windows.h>

#include <string_view>

namespace {

constexpr DWORD kFrame = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;

LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CLOSE) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

struct Place {
    int left, top, width, height;
};

void AddControl(HWND parent, const wchar_t* kind, const wchar_t* text, DWORD style, Place place,
                HFONT font) {
    const HWND control =
        CreateWindowExW(kind == std::wstring_view(L"EDIT") ? WS_EX_CLIENTEDGE : 0, kind, text,
                        WS_CHILD | WS_VISIBLE | style, place.left, place.top, place.width,
                        place.height, parent, nullptr, GetModuleHandleW(nullptr), nullptr);
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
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
    RegisterClassExW(&type);

    RECT frame{0, 0, 268, 161};
    AdjustWindowRectEx(&frame, kFrame, FALSE, 0);
    const HWND window = CreateWindowExW(
        0, type.lpszClassName, L"\"Мотвела\" от Velmor", kFrame, 175, 100, frame.right - frame.left,
        frame.bottom - frame.top, nullptr, nullptr, instance, nullptr);
    const HFONT font = CreateFontW(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0,
                                   0, 0, 0, L"MS Sans Serif");
    AddControl(window, L"STATIC", L"Внешний диаметр рулона, мм", 0, {16, 16, 151, 13}, font);
    AddControl(window, L"STATIC", L"Внутренний диаметр рулона, мм", 0, {16, 48, 165, 13}, font);
    AddControl(window, L"STATIC", L"Толщина материала,мм", 0, {16, 80, 123, 13}, font);
    for (const int top : {8, 40, 72})
        AddControl(window, L"EDIT", L"0", WS_TABSTOP | ES_AUTOHSCROLL, {200, top, 57, 21}, font);
    AddControl(window, L"BUTTON", L"Расчет", WS_TABSTOP, {8, 128, 89, 25}, font);
    AddControl(window, L"BUTTON", L"Выход", WS_TABSTOP, {144, 128, 89, 25}, font);
    ShowWindow(window, show);

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (IsDialogMessageW(window, &message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
