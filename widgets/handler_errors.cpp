/*
 * RunHandler catches a handler's error and hands it to the innermost open scope, which keeps only
 * the first, or else to the application's report. Scopes stack through one file-wide pointer, each
 * restoring its predecessor when destroyed, so they must close in reverse order.
 */
#include "widgets/handler_errors.h"

#include <utility>

#include "widgets/application.h"

namespace {

HandlerErrorScope* innermost = nullptr;

}  // namespace

HandlerErrorScope::HandlerErrorScope() : outer_(std::exchange(innermost, this)) {}

HandlerErrorScope::~HandlerErrorScope() { innermost = outer_; }

void HandlerErrorScope::Keep(std::exception_ptr error) {
    if (!error_) error_ = std::move(error);
}

std::exception_ptr HandlerErrorScope::TakeError() { return std::exchange(error_, nullptr); }

std::exception_ptr ErrorOf(const std::function<void()>& call) noexcept {
    try {
        call();
    } catch (...) {
        return std::current_exception();
    }
    return nullptr;
}

void RunHandler(const std::function<void()>& handler) noexcept {
    std::exception_ptr error = ErrorOf(handler);
    if (!error) return;
    if (innermost) {
        innermost->Keep(std::move(error));
    } else if (Application) {
        Application->ShowException(error);
    }
}
