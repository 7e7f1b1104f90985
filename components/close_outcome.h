// The close operation of a window, behind every way of closing it: what the window does once
// its close handler has run.
#pragma once

#include "components/events.h"

enum class CloseOutcome {
    KeepOpen,        // the handler answered caNone
    EndApplication,  // the main window: the application is asked to terminate
    Minimise,        // another window the handler answered caMinimize
    Hide,            // any other window
};

// Runs `onClose` (when set) with caHide, its error reported at once by the general error report,
// and tells what the window does next. A handler that fails never keeps the window open, nor
// merely minimises it: a settings file that cannot be written would otherwise trap the user in
// it.
CloseOutcome RunCloseHandler(const TCloseEvent& onClose, TObject& sender, bool mainWindow);
