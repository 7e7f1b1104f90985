/*
 * Lets a test program start a second copy of itself that runs one registered task instead of the
 * tests. Registration objects fill a map from names to functions. ChildProcess builds a command
 * line naming the task and starts the copy. RunChildTask, in that copy, looks the name up and
 * turns the task's result into the exit code. ProcessSignal links the two processes through a
 * named manual-reset event: the parent creates it and passes its name as an argument, and the
 * child opens and sets it with Give.
 */
#include "tests/support/child_process.h"

#include <atomic>
#include <map>
#include <string_view>

namespace {

// The first argument of a child is this prefix followed by the task name, e.g.
// --motvela-child=HoldLock.
constexpr std::string_view kTaskOption = "--motvela-child=";

// A function-local static, so the map exists before any registration object writes to it, whatever
// order static initialization takes.
std::map<std::string, ChildTask>& Tasks() {
    static std::map<std::string, ChildTask> tasks;
    return tasks;
}

std::string ThisProgram() {
    char path[MAX_PATH];
    // GetModuleFileNameA returns the count of characters written, so the string takes exactly that
    // many; a failure gives 0 and so an empty string.
    const DWORD length = ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    return std::string(path, length);
}

// Our arguments are paths and names without quotes, so quoting each whole is enough.
std::string CommandLine(const std::string& task, const std::vector<std::string>& arguments) {
    // Only the program and each argument are quoted, not the option: task HoldLock with the
    // arguments a and b gives "prog.exe" --motvela-child=HoldLock "a" "b".
    std::string line = "\"" + ThisProgram() + "\" " + std::string(kTaskOption) + task;
    for (const std::string& argument : arguments) line += " \"" + argument + "\"";
    return line;
}

}  // namespace

ChildTaskRegistration::ChildTaskRegistration(const char* name, ChildTask task) {
    // A second registration under the same name replaces the first.
    Tasks()[name] = task;
}

int RunChildTask(int argc, char** argv) {
    // The option must be the very first argument; -1 tells main to run the tests instead.
    if (argc < 2 || !std::string_view(argv[1]).starts_with(kTaskOption)) return -1;
    const auto task =
        Tasks().find(std::string(std::string_view(argv[1]).substr(kTaskOption.size())));
    // 2 marks a name that no registration provides, kept apart from 1, which marks a task that
    // returned false.
    if (task == Tasks().end()) return 2;
    // The task sees only the arguments after the option, in their order.
    return task->second(std::vector<std::string>(argv + 2, argv + argc)) ? 0 : 1;
}

ChildProcess::ChildProcess(const std::string& task, const std::vector<std::string>& arguments) {
    std::string line = CommandLine(task, arguments);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    // CreateProcessA may write into its command line, so it gets the buffer of a local string. The
    // child inherits no handles and shares the parent's console, environment and current
    // directory.
    if (::CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                         &startup, &process)) {
        ::CloseHandle(process.hThread);
        // Only the process handle is kept, and the thread handle is closed at once. If the process
        // fails to start, process_ stays null and Started reports false.
        process_ = process.hProcess;
    }
}

ChildProcess::~ChildProcess() {
    if (process_ == nullptr) return;
    // Kill waits until the child is gone, so the handle is closed only after the child has ended,
    // whether it was still running or not.
    Kill();
    ::CloseHandle(process_);
}

int ChildProcess::Wait() {
    DWORD code = 0;
    // Waits at most 60 seconds. A timeout, a failed wait or an unreadable exit code all give -1.
    if (process_ == nullptr || ::WaitForSingleObject(process_, 60000) != WAIT_OBJECT_0 ||
        !::GetExitCodeProcess(process_, &code)) {
        return -1;
    }
    return static_cast<int>(code);
}

// Ends the child with exit code 255, and returns only once it has ended.
void ChildProcess::Kill() {
    if (process_ == nullptr) return;
    ::TerminateProcess(process_, 255);
    ::WaitForSingleObject(process_, INFINITE);
}

ProcessSignal::ProcessSignal() {
    // The counter is shared by every signal in this process, so each name pairs the process id
    // with a running number, e.g. Local\motvela-test-4120-3 for the third signal of process 4120.
    static std::atomic<int> count{0};
    name_ = "Local\\motvela-test-" + std::to_string(::GetCurrentProcessId()) + "-" +
            std::to_string(++count);
    // Manual reset and created unset: once the child sets it, every later Wait succeeds at once.
    event_ = ::CreateEventA(nullptr, TRUE, FALSE, name_.c_str());
}

ProcessSignal::~ProcessSignal() {
    if (event_ != nullptr) ::CloseHandle(event_);
}

// False both when the event could not be created and when the patience runs out.
bool ProcessSignal::Wait(std::chrono::milliseconds patience) const {
    return event_ != nullptr &&
           ::WaitForSingleObject(event_, static_cast<DWORD>(patience.count())) == WAIT_OBJECT_0;
}

// Opens the event with just the right to set it; false when no event of that name exists or
// setting fails.
bool ProcessSignal::Give(const std::string& name) {
    const HANDLE event = ::OpenEventA(EVENT_MODIFY_STATE, FALSE, name.c_str());
    if (event == nullptr) return false;
    const bool given = ::SetEvent(event) != 0;
    ::CloseHandle(event);
    return given;
}
