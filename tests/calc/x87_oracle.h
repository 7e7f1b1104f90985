// The x87 unit as the reference for the software extended type (x86-64 only): each operation
// run from clear flags, its result and the five exception flags read back from the unit.
#pragma once

#include <cstdint>

#include "calc/extended.h"

template <typename T>
struct X87Answer {
    T value;
    unsigned flags;
};

X87Answer<Extended> X87Add(Extended a, Extended b);
X87Answer<Extended> X87Subtract(Extended a, Extended b);
X87Answer<Extended> X87Multiply(Extended a, Extended b);
X87Answer<Extended> X87Divide(Extended a, Extended b);
X87Answer<Extended> X87FromDouble(double value);
X87Answer<Extended> X87FromFloat(float value);
X87Answer<double> X87ToDouble(Extended value);
X87Answer<float> X87ToFloat(Extended value);
X87Answer<std::int64_t> X87ToInt64(Extended value);
