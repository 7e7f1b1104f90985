// The sender type and the event signatures of our windows and controls.
#pragma once

#include <functional>

// Whoever fired an event; handlers receive it and may ignore it.
class TObject {
public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject() = default;
};

// What a window is made with as its owner.
using TComponent = TObject;

// An event that tells only who fired it: a click, a change of text, a window being shown.
using TNotifyEvent = std::function<void(TObject* Sender)>;

// What becomes of a window once its close handler returns.
enum TCloseAction { caNone, caHide, caFree, caMinimize };

// The close handler may change the action it is given.
using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;
