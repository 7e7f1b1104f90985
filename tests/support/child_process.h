// Windows has no fork: a test that needs a second process starts this same test program again,
// which then runs one named task instead of the tests (child_process_main.cpp).
//   MOTVELA_CHILD_TASK(HoldLock) { ... return true; }    // exit code 0 when true
//   ChildProcess holder("HoldLock", {directory, ready.name()});
#pragma once

#include <windows.h>

#include <chrono>
#include <string>
#include <vector>

using ChildTask = bool (*)(const std::vector<std::string>& arguments);

struct ChildTaskRegistration {
    ChildTaskRegistration(const char* name, ChildTask task);
};

#define MOTVELA_CHILD_TASK(name)                                    \
    bool name(const std::vector<std::string>& arguments);           \
    const ChildTaskRegistration name##Registration(#name, &(name)); \
    bool name([[maybe_unused]] const std::vector<std::string>& arguments)

// Runs the task named on the command line, if any: its exit code, or -1 when none is named.
int RunChildTask(int argc, char** argv);

// Ends the child when it is still running at destruction.
class ChildProcess {
public:
    ChildProcess(const std::string& task, const std::vector<std::string>& arguments);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // The exit code, or -1 when the child did not start or end.
    int Wait();
    void Kill();
    bool Started() const { return process_ != nullptr; }

private:
    HANDLE process_ = nullptr;
};

// A named event another process can set: the child says it is ready, the test lets it go on.
class ProcessSignal {
public:
    ProcessSignal();
    ~ProcessSignal();
    ProcessSignal(const ProcessSignal&) = delete;
    ProcessSignal& operator=(const ProcessSignal&) = delete;

    const std::string& name() const { return name_; }
    bool Wait(std::chrono::milliseconds patience = std::chrono::seconds(20)) const;

    // From the process given the name.
    static bool Give(const std::string& name);

private:
    std::string name_;
    HANDLE event_ = nullptr;
};
