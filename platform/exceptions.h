// The error objects of the whole program: every failure it reports carries a fixed message text.
#pragma once

#include <stdexcept>
#include <string>

class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message)
        : std::runtime_error(message), message_(message) {}
    // Whole, even where the text holds a NUL byte that would end what().
    const std::string& Message() const { return message_; }

private:
    std::string message_;
};

// A text that does not read as a number.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// Arithmetic errors that the floating-point unit signals.
class EMathError : public Exception {
public:
    using Exception::Exception;
};

class EZeroDivide : public EMathError {
public:
    EZeroDivide() : EMathError("Floating point division by zero") {}
};

class EInvalidOp : public EMathError {
public:
    EInvalidOp() : EMathError("Invalid floating point operation") {}
};

class EOverflow : public EMathError {
public:
    EOverflow() : EMathError("Floating point overflow") {}
};

// A settings write that did not reach the file.
class EIniFileException : public Exception {
public:
    using Exception::Exception;
};
