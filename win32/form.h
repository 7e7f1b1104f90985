// A top-level window with a fixed frame: the user cannot resize it by dragging, but can
// minimise and maximise it (maximised, the controls keep their places). Its controls are system
// EDIT, STATIC and BUTTON windows, laid out at 96 pixels per inch and scaled to the window's
// density; its keyboard handling is a dialog's (win32/dialog_keys.h).
#pragma once

#include <windows.h>

#include <concepts>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "components/activation_focus.h"
#include "components/events.h"
#include "components/first_show.h"
#include "win32/control.h"
#include "win32/design_font.h"
#include "win32/window_procedure.h"

class TForm : public TObject, public WindowProcedure<TForm> {
public:
    // A form owned by `owner` when that is a form, else by the application window.
    explicit TForm(TComponent* owner = nullptr);
    ~TForm() override;

    // The screen position of the outer frame's top-left corner, in screen pixels.
    int Left() const;
    void SetLeft(int left);
    int Top() const;
    void SetTop(int top);
    // Win32 always knows where its windows are.
    bool PositionKnown() const { return true; }

    std::string Caption() const;  // UTF-8
    void SetCaption(std::string_view caption);

    // The close operation, the same as the title-bar close button, Alt+F4 or the window menu.
    void Close();

    // Runs once per run, just before the window first becomes visible (not on restore). An
    // error it raises is reported, and the window is shown all the same. A position it leaves
    // where no part of the title bar would show on any screen gives way to the nearest one that
    // shows the whole frame. On its first activation the window puts the focus on the first
    // control in tab order as Tab would, so an entry field there has its whole text selected.
    TNotifyEvent OnShow;
    // Runs on every close request with caHide. caNone keeps the window open; otherwise the main
    // window terminates the application. An error it raises is reported, and the close goes on.
    TCloseEvent OnClose;

    // The window's tooltip text, never shown, and whether its controls show theirs by default.
    std::string Hint;
    bool ShowHint = false;

    // What the layout is built with: a control at its design place (owned by the form) in the
    // form's font, made with the rest of its constructor's `arguments` (a caption); the client
    // size; and the tab order of the controls that take the focus (which puts each label right
    // before the control it names, for screen readers).
    template <std::derived_from<TControl> Control, typename... Arguments>
    Control* Add(const DesignRect& design, Arguments&&... arguments);
    void SetClientSize(int width, int height);
    // The frame's screen position and the client size in one move of the window.
    void SetPositionAndClientSize(int left, int top, int width, int height);
    void SetTabOrder(std::initializer_list<const TControl*> order);

    // Shows the window with a ShowWindow command, the first time after OnShow, and activates it.
    void Show(int showCommand);
    // The tooltip control that shows this window's hints (win32/hints.h); null until the window
    // has first painted.
    HWND Tooltips() const;

    // Gives the tooltips to every form that has painted since the last call; for the message
    // loop to call whenever its queue is empty.
    static void AddAwaitedHints();
    static bool HintsAwaited();

    // Takes the keys a dialog takes before its controls see them; tells whether it did.
    bool TakeKey(const MSG& message);

private:
    friend class TApplication;

    // No WS_CLIPCHILDREN, as in a dialog: with it, showing the window erases every control
    // there and then, before the window appears, instead of with its first paint.
    static constexpr DWORD kStyle =
        WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;

    LRESULT Respond(UINT message, WPARAM wParam, LPARAM lParam) override;
    void Activated(bool minimised);
    void KeepReachable();
    RECT Frame() const;
    void MoveTo(int left, int top);
    void Resize(SIZE size);
    void SetFrame(const RECT& frame);
    void PlaceUnshownFrame();
    void AddHints();
    // The font and the layout at `dpi`, as when the window moves to a screen of that density.
    void ScaleTo(int dpi);
    SIZE FrameSize() const;

    std::vector<std::unique_ptr<TControl>> controls_;
    // The child windows from top to bottom: a new one is made at the bottom.
    std::vector<const TControl*> zOrder_;
    FontHandle font_;
    int dpi_ = kDesignDpi;
    int clientWidth_ = 0;
    int clientHeight_ = 0;
    // Until the first show, the frame's place and size are kept here and set with one move
    // then: every move of a window costs Wine a round with its server, even a hidden one.
    std::optional<RECT> unshownFrame_;
    bool hintsAdded_ = false;
    FirstShow firstShow_;
    WindowActivation activation_;
    // The control that had the focus when the window was last deactivated.
    HWND lastFocus_ = nullptr;
    // Set by the application on its main window.
    std::function<void()> closeEndsApplication_;
    std::function<void()> minimiseMinimisesApplication_;
};

template <std::derived_from<TControl> Control, typename... Arguments>
Control* TForm::Add(const DesignRect& design, Arguments&&... arguments) {
    // Clear of IDOK and IDCANCEL, which Enter and Escape send in a dialog.
    constexpr int kFirstControlId = 100;
    auto control =
        std::make_unique<Control>(Handle(), kFirstControlId + static_cast<int>(controls_.size()),
                                  design, font_.get(), std::forward<Arguments>(arguments)...);
    Control* added = control.get();
    controls_.push_back(std::move(control));
    zOrder_.push_back(added);
    return added;
}
