// The general error report replaced, for as long as it lives, by a record of the messages it
// was given.
#pragma once

#include <string>
#include <vector>

#include "platform/error_report_text.h"
#include "platform/handler_errors.h"

class RecordedReports {
public:
    RecordedReports() {
        SetErrorReport([this](const std::exception_ptr& error) {
            messages_.push_back(ErrorMessageOf(error));
        });
    }
    ~RecordedReports() { SetErrorReport({}); }
    RecordedReports(const RecordedReports&) = delete;
    RecordedReports& operator=(const RecordedReports&) = delete;

    const std::vector<std::string>& Messages() const { return messages_; }

private:
    std::vector<std::string> messages_;
};
