// The end-to-end test's eyes inside Wine: reads what Win32 itself knows of the program's windows,
// the way another program on the desktop would. One command a line on stdin, one JSON answer a
// line on stdout, so one Wine process serves a whole test run:
//   windows CAPTION  every top-level window of that exact caption (no caption: every visible one):
//                    caption, class, visible, enabled, in front, outer rectangle (screen pixels),
//                    and each control's class, text (WM_GETTEXT), visibility, focus and rectangle
//   locale           the user's locale name and decimal symbol
//   shortcut PATH    the program a shell link (.lnk) starts
#include <windows.h>

#include <shobjidl.h>

#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "tests/e2e/win32/json_text.h"

namespace {

// Long enough for a busy program under Wine, short enough that a hung one fails the test.
constexpr UINT kSendTimeoutMs = 2000;

std::wstring Wide(std::string_view utf8) {
    std::wstring wide(utf8.size(), L'\0');
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()),
                                           wide.data(), static_cast<int>(wide.size()));
    wide.resize(length > 0 ? length : 0);
    return wide;
}

std::string Json(bool value) { return value ? "true" : "false"; }

std::string Json(const RECT& rect) {
    return "[" + std::to_string(rect.left) + "," + std::to_string(rect.top) + "," +
           std::to_string(rect.right) + "," + std::to_string(rect.bottom) + "]";
}

std::wstring ClassOf(HWND window) {
    wchar_t name[256];
    const int length = GetClassNameW(window, name, 256);
    return std::wstring(name, length > 0 ? length : 0);
}

// Through the window's own message, so an edit control of another process gives its text.
std::wstring TextOf(HWND window) {
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, kSendTimeoutMs,
                             &length))
        return L"";
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                             SMTO_ABORTIFHUNG, kSendTimeoutMs, &copied))
        return L"";
    text.resize(copied);
    return text;
}

RECT ScreenRectOf(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

// The control with the keyboard focus in the thread that owns the window.
HWND FocusIn(HWND window) {
    GUITHREADINFO thread{};
    thread.cbSize = sizeof thread;
    return GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &thread) ? thread.hwndFocus
                                                                                : nullptr;
}

std::string DescribeControl(HWND control, HWND focus) {
    return "{\"class\":" + JsonString(ClassOf(control)) +
           ",\"text\":" + JsonString(TextOf(control)) +
           ",\"visible\":" + Json(IsWindowVisible(control) != 0) +
           ",\"focused\":" + Json(control == focus) + ",\"rect\":" + Json(ScreenRectOf(control)) +
           "}";
}

std::string DescribeWindow(HWND window) {
    std::vector<HWND> controls;
    EnumChildWindows(
        window,
        [](HWND child, LPARAM found) {
            reinterpret_cast<std::vector<HWND>*>(found)->push_back(child);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&controls));
    const HWND focus = FocusIn(window);
    std::string described;
    for (const HWND control : controls)
        described += (described.empty() ? "" : ",") + DescribeControl(control, focus);
    wchar_t caption[512];
    const int length = GetWindowTextW(window, caption, 512);
    return "{\"caption\":" + JsonString(std::wstring_view(caption, length > 0 ? length : 0)) +
           ",\"class\":" + JsonString(ClassOf(window)) +
           ",\"visible\":" + Json(IsWindowVisible(window) != 0) +
           ",\"enabled\":" + Json(IsWindowEnabled(window) != 0) +
           ",\"foreground\":" + Json(GetForegroundWindow() == window) +
           ",\"rect\":" + Json(ScreenRectOf(window)) + ",\"controls\":[" + described + "]}";
}

std::string WindowsCaptioned(const std::wstring& caption) {
    struct Search {
        const std::wstring& caption;
        std::string found;
    } search{caption, {}};
    EnumWindows(
        [](HWND window, LPARAM state) {
            auto& search = *reinterpret_cast<Search*>(state);
            wchar_t text[512];
            const int length = GetWindowTextW(window, text, 512);
            const std::wstring_view caption(text, length > 0 ? length : 0);
            const bool matches =
                search.caption.empty() ? IsWindowVisible(window) != 0 : caption == search.caption;
            if (matches) search.found += (search.found.empty() ? "" : ",") + DescribeWindow(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return "[" + search.found + "]";
}

std::string UserLocale() {
    wchar_t name[LOCALE_NAME_MAX_LENGTH];
    if (!GetUserDefaultLocaleName(name, LOCALE_NAME_MAX_LENGTH)) name[0] = L'\0';
    wchar_t decimal[8];
    if (!GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, decimal, 8)) decimal[0] = L'\0';
    return "{\"name\":" + JsonString(name) + ",\"decimal\":" + JsonString(decimal) + "}";
}

std::string ShortcutTarget(const std::wstring& path) {
    IShellLinkW* link = nullptr;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                reinterpret_cast<void**>(&link))))
        return "{\"error\":\"no shell link object\"}";
    std::string answer = "{\"error\":\"not a shell link\"}";
    IPersistFile* file = nullptr;
    if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
        wchar_t target[MAX_PATH];
        if (SUCCEEDED(file->Load(path.c_str(), STGM_READ)) &&
            SUCCEEDED(link->GetPath(target, MAX_PATH, nullptr, 0)))
            answer = "{\"target\":" + JsonString(target) + "}";
        file->Release();
    }
    link->Release();
    return answer;
}

std::string Answer(std::string_view command, const std::wstring& argument) {
    if (command == "windows") return WindowsCaptioned(argument);
    if (command == "locale") return UserLocale();
    if (command == "shortcut") return ShortcutTarget(argument);
    return "{\"error\":\"unknown command\"}";
}

}  // namespace

int main() {
    CoInitialize(nullptr);
    std::string line;
    while (std::getline(std::cin, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::size_t space = line.find(' ');
        const std::string_view command = std::string_view(line).substr(0, space);
        const std::wstring argument =
            space == std::string::npos ? L"" : Wide(std::string_view(line).substr(space + 1));
        const std::string answer = Answer(command, argument) + "\n";
        std::fwrite(answer.data(), 1, answer.size(), stdout);
        std::fflush(stdout);
    }
    return 0;
}
