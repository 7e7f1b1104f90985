// The sender type and the event signatures of our windows and controls, the same in every
// backend: app/ writes its handlers against these.
#pragma once

#include <functional>

// Whoever fired an event; handlers receive it and may ignore it. Every window and control of
// ours is one, beside its toolkit base.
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
enum TCloseAction { caNone, caHide, caMinimize };

// The close handler may change the action it is given.
using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;
