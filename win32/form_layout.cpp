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
    const SIZE frame = FrameSize();
    SetWindowPos(Handle(), nullptr, 0, 0, frame.cx, frame.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TForm::SetPositionAndClientSize(int left, int top, int width, int height) {
    clientWidth_ = width;
    clientHeight_ = height;
    const SIZE frame = FrameSize();
    SetWindowPos(Handle(), nullptr, left, top, frame.cx, frame.cy, SWP_NOZORDER | SWP_NOACTIVATE);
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
    const SIZE frame = FrameSize();
    SetWindowPos(Handle(), nullptr, 0, 0, frame.cx, frame.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (hintsAdded_) {
        if (HintWindow* hints = ApplicationHints()) hints->SetFont(font_.get());
    }
}
