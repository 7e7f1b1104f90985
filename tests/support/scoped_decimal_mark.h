// Sets DecimalMark for the life of a test object and puts the previous mark back afterwards.
#pragma once

#include "calc/number_text.h"

class ScopedDecimalMark {
public:
    explicit ScopedDecimalMark(char mark) : previous_(DecimalMark) { DecimalMark = mark; }
    ~ScopedDecimalMark() { DecimalMark = previous_; }
    ScopedDecimalMark(const ScopedDecimalMark&) = delete;
    ScopedDecimalMark& operator=(const ScopedDecimalMark&) = delete;

private:
    const char previous_;
};
