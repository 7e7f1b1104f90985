/*
 * Catches handler errors and routes them. Open HandlerErrorScope objects form a stack linked
 * through outer_ and headed by innermost, so ReportAfterEvent hands an error to the innermost
 * scope when there is one and to the installed report otherwise.
 */
#include "platform/handler_errors.h"

#include <utility>

namespace {

HandlerErrorScope* innermost = nullptr;

ErrorReport& InstalledReport() {
    static ErrorReport report;
    return report;
}

}  // namespace

void SetErrorReport(ErrorReport report) { InstalledReport() = std::move(report); }

void ReportError(const std::exception_ptr& error) noexcept {
    // Without an installed report the error is dropped.
    if (InstalledReport()) InstalledReport()(error);
}

HandlerErrorScope::HandlerErrorScope() : outer_(std::exchange(innermost, this)) {}

// Restores the outer scope, so scopes must close in the reverse order of opening, as automatic
// objects do.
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

void ReportAfterEvent(const std::function<void()>& handler) noexcept {
    std::exception_ptr error = ErrorOf(handler);
    if (!error) return;
    if (innermost) {
        innermost->Keep(std::move(error));
    } else {
        ReportError(error);
    }
}

bool ReportNow(const std::function<void()>& handler) noexcept {
    const std::exception_ptr error = ErrorOf(handler);
    if (error) ReportError(error);
    return error != nullptr;
}
