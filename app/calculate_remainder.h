// The calculation behind the calculate button: reads the three entries of Form1, works out the
// length of material left on the roll and shows it in the result line.
#pragma once

// The values of the last calculation in single precision, millimetres; zero at start.
extern float OuterDiameter;
extern float InnerDiameter;
extern float MaterialThickness;
extern float RemainingLengthMm;

// An entry that does not read as a number, or lies beyond single range, is answered by the
// message box "Не корректный ввод" and ends the calculation, later entries untouched. An
// arithmetic error of the length leaves here as EZeroDivide, EInvalidOp or EOverflow.
void CalculateRemainder();
