// Narrowing an extended value to a single or a double, as the calculation's entries and the
// stored settings are kept.
#pragma once

// The nearest value, ties to even. One too small becomes a denormal or zero without error; one
// that rounds to infinity (for a single, a magnitude of 2^128 - 2^103 or more) throws EOverflow.
//   NearestSingle(12.5L) -> 12.5f    NearestSingle(0.3L) -> 0.300000011920928955078125f
//   NearestSingle(1e39L) -> EOverflow    NearestDouble(1e-400L) -> 0    NearestDouble(1e400L) ->
//   EOverflow
float NearestSingle(long double value);
double NearestDouble(long double value);
