// The form's layout: the client size, the tab order, and all of it at the window's density.
#include <algorithm>
#include <vector>

#include "win32/application_window.h"
#include "win32/density.h"
#include "win32/form.h"
#include "win32/hints.h"

void TForm::SetClientSize(int width, int height) {
    clientWidth_ = width;
    clientHeight_ = height;
    Resize(FrameSize());
}

void TForm::SetPositionAndClientSize(int left, int top, int width, int height) {
    clientWidth_ = width;
    clientHeight_ = height;
    const SIZE frame = FrameSize();
    SetFrame({left, top, left + frame.cx, top + frame.cy});
}

void TForm::Resize(SIZE size) {
    RECT frame = Frame();
    frame.right = frame.left + size.cx;
    frame.bottom = frame.top + size.cy;
    SetFrame(frame);
}

// Kept while the window has not shown yet; else one move, none when nothing changes (that
// still costs Wine a round with its server).
void TForm::SetFrame(const RECT& frame) {
    if (unshownFrame_) {
        *unshownFrame_ = frame;
        return;
    }
    RECT current{};
    GetWindowRect(Handle(), &current);
    if (EqualRect(&frame, &current)) return;
    SetWindowPos(Handle(), nullptr, frame.left, frame.top, frame.right - frame.left,
                 frame.bottom - frame.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

void TForm::PlaceUnshownFrame() {
    if (!unshownFrame_) return;
    const RECT frame = *unshownFrame_;
    unshownFrame_.reset();
    SetFrame(frame);
}

SIZE TForm::FrameSize() const {
    const auto scaled = [this](int length) {
        return dpi_ == kDesignDpi ? length : ScaledToTextHeight(length, DesignTextHeight(dpi_));
    };
    // The frame the system draws, which follows the window's monitor.
    const RECT frame = FrameAround({0, 0, scaled(clientWidth_), scaled(clientHeight_)}, kStyle,
                                   WindowDensity(Handle()));
    return {frame.right - frame.left, frame.bottom - frame.top};
}

// The focus goes along the order of the child windows that are tab stops, as in a dialog. A
// screen reader names a field after the label just before it in that order, so each label goes
// right before the control it names; what takes no focus and names nothing follows.
void TForm::SetTabOrder(std::initializer_list<const TControl*> order) {
    std::vector<const TControl*> children;
    for (const TControl* control : order) {
        for (const auto& other : controls_) {
            if (other->NamedControl() == control) children.push_back(other.get());
        }
        children.push_back(control);
    }
    for (const auto& control : controls_) {
        if (std::find(children.begin(), children.end(), control.get()) == children.end()) {
            children.push_back(control.get());
        }
    }
    // One already right below its predecessor stays where it is.
    HWND previous = HWND_TOP;
    for (std::ptrdiff_t place = 0; place < std::ssize(children); ++place) {
        const TControl* control = children[static_cast<std::size_t>(place)];
        if (zOrder_[static_cast<std::size_t>(place)] != control) {
            zOrder_.erase(std::find(zOrder_.begin() + place, zOrder_.end(), control));
            zOrder_.insert(zOrder_.begin() + place, control);
            SetWindowPos(control->Handle(), previous, 0, 0, 0, 0,
                         SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        }
        previous = control->Handle();
    }
}

void TForm::ScaleTo(int dpi) {
    dpi_ = dpi;
    font_ = DesignFont(DesignFontPixelSize(dpi));
    const int textHeight = dpi == kDesignDpi ? kLayoutTextHeight : DesignTextHeight(dpi);
    for (const auto& control : controls_) control->Place(textHeight, font_.get());
    Resize(FrameSize());
    if (hintsAdded_) {
        if (HintWindow* hints = ApplicationHints()) hints->SetFont(font_.get());
    }
}
