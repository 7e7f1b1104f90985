// Our event handlers run inside Qt's frames (signal emission, event dispatch), and Qt's GUI
// libraries are built without exception support: an error unwinding through them would skip
// their clean-ups. So a handler's error is caught where Qt calls us and raised again on our
// side of Qt: by the application's event dispatch, which reports it, or by the call of ours
// that made Qt run the handler, so that our calling code stops there as it would had it called
// the handler itself.
#pragma once

#include <exception>
#include <functional>

// Runs `call` and gives back what it threw, or null.
std::exception_ptr ErrorOf(const std::function<void()>& call) noexcept;

// Runs a handler on Qt's behalf. Its error goes to the innermost open HandlerErrorScope, or,
// with none open, straight to the general error report.
void RunHandler(const std::function<void()>& handler) noexcept;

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

// Runs a call into Qt that may fire our handlers and raises the first error one of them raised.
//   CallIntoQt([&] { edit->setText(text); });  // OnChange threw -> rethrown here
template <typename QtCall>
void CallIntoQt(QtCall&& call) {
    std::exception_ptr error;
    {
        HandlerErrorScope scope;
        call();
        error = scope.TakeError();
    }
    if (error) std::rethrow_exception(error);
}
