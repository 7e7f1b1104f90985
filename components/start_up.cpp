/*
 * Runs the start-up steps through ReportNow and returns 0 regardless.
 */
#include "components/start_up.h"

#include "platform/handler_errors.h"

int ExecuteStartUp(const std::function<void()>& startUp) {
    ReportNow(startUp);
    return 0;
}
