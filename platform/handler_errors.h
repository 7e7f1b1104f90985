// How an error of one of our event handlers gets out of the toolkit. Our handlers run inside its
// frames (Qt's signal emission and event dispatch, a Win32 window procedure), and neither lets an
// error unwind through them safely: Qt's GUI libraries are built without exception support, and
// the system's frames are no C++ at all. So every handler's error is caught where the toolkit
// calls us, and one of three policies takes it from there:
//
//   ReportAfterEvent  the error waits until the event being dispatched is done, then the general
//                     error report shows it and the loop goes on (the application object's
//                     dispatch). TEdit::OnChange, TButton::OnClick, TApplication::OnLocaleChange.
//   ReportNow         the general error report shows it at once and the operation goes on:
//                     TForm::OnShow (the window is shown all the same), TForm::OnClose (the close
//                     goes on), the start-up steps of TApplication::Execute.
//   RaiseToCaller     for a call of ours into the toolkit that fires handlers: their first error
//                     comes out of that call, as if we had called the handler ourselves.
//                     TEdit::SetText, so an OnChange error stops CalculateRemainder at the field.
//
// A ReportAfterEvent handler that runs inside a RaiseToCaller call is raised to that caller.
#pragma once

#include <exception>
#include <functional>

// Where ReportNow and ReportAfterEvent send errors: the application's general error report,
// installed by the application object, so this layer needs no header of it.
using ErrorReport = std::function<void(const std::exception_ptr&)>;
void SetErrorReport(ErrorReport report);
void ReportError(const std::exception_ptr& error) noexcept;

// Runs `call` and gives back what it threw, or null.
std::exception_ptr ErrorOf(const std::function<void()>& call) noexcept;

// For a handler that the toolkit runs from the dispatch of an event.
void ReportAfterEvent(const std::function<void()>& handler) noexcept;

// Runs the handler and shows its error at once; tells whether it failed.
bool ReportNow(const std::function<void()>& handler) noexcept;

// Collects the first error of the handlers run while it is the innermost open scope.
class HandlerErrorScope {
public:
    HandlerErrorScope();
    ~HandlerErrorScope();
    HandlerErrorScope(const HandlerErrorScope&) = delete;
    HandlerErrorScope& operator=(const HandlerErrorScope&) = delete;

    void Keep(std::exception_ptr error);
    std::exception_ptr TakeError();

private:
    HandlerErrorScope* outer_;
    std::exception_ptr error_;
};

// Runs the dispatch of one event; the first handler error, or what escaped the dispatch itself,
// is reported once it is done.
template <typename Dispatch>
bool DispatchReportingAfterEvent(Dispatch&& dispatch);

// Runs a call into the toolkit that may fire our handlers and raises the first error one of them
// raised.
//   RaiseToCaller([&] { edit->setText(text); });  // OnChange threw -> rethrown here
template <typename ToolkitCall>
void RaiseToCaller(ToolkitCall&& call) {
    std::exception_ptr error;
    {
        HandlerErrorScope scope;
        call();
        error = scope.TakeError();
    }
    if (error) std::rethrow_exception(error);
}

template <typename Dispatch>
bool DispatchReportingAfterEvent(Dispatch&& dispatch) {
    bool handled = false;
    std::exception_ptr error;
    {
        HandlerErrorScope scope;
        try {
            handled = dispatch();
        } catch (...) {
            // Our handlers never let an error into the toolkit; this is the last line for anything
            // else.
            scope.Keep(std::current_exception());
        }
        error = scope.TakeError();
    }
    if (error) ReportError(error);
    return handled;
}
