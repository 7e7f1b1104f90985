// The start-up steps of the entry point, run by the application object's Execute.
#pragma once

#include <functional>

// Runs `startUp`. An error escaping it is shown once by the general error report, one that is
// not an Exception with an empty text. Returns the process exit code: always 0.
int ExecuteStartUp(const std::function<void()>& startUp);
