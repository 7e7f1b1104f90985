// Narrowing of an extended value to the double that a stored setting holds.
#pragma once

// The nearest double, ties to even. A value too small becomes a denormal or zero without error;
// one beyond the largest finite double raises EOverflow.
double NearestDouble(long double value);
