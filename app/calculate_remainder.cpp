#include "app/calculate_remainder.h"

#include <string>

#include "app/Unit1.h"
#include "calc/entry_text.h"
#include "calc/narrowing.h"
#include "calc/number_text.h"
#include "calc/remaining_length.h"
#include "component_library.h"

float OuterDiameter = 0;
float InnerDiameter = 0;
float MaterialThickness = 0;
float RemainingLengthMm = 0;

namespace {

// A full stop typed for the decimal separator becomes the user's mark, through the two edits a
// user would make, each a change of the field: the stop deleted, then the mark inserted.
// Where the mark is the full stop itself, the field is left alone.
void MendDecimalMark(TEdit& field) {
    std::string text = field.Text();
    const auto stop = FullStopToMend(text);
    if (!stop) return;
    text.erase(*stop, 1);
    field.SetText(text);
    text = field.Text();
    text.insert(*stop, 1, DecimalMark);
    field.SetText(text);
}

float ReadEntry(TEdit& field) {
    MendDecimalMark(field);
    return NearestSingle(ParseDecimal(field.Text()));
}

// Any failure ends the reading at the field it happened in.
bool ReadEntries() {
    try {
        OuterDiameter = ReadEntry(*Form1->Edit1);
        InnerDiameter = ReadEntry(*Form1->Edit2);
        MaterialThickness = ReadEntry(*Form1->Edit3);
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace

void CalculateRemainder() {
    if (!ReadEntries()) {
        Application->MessageBox("Не корректный ввод", "ОШИБКА", MB_OK);
        return;
    }
    RemainingLengthMm = ComputeRemainingLengthMm(OuterDiameter, InnerDiameter, MaterialThickness);
    // The text comes first, so a length that cannot be shown leaves no stale result line on view.
    const std::string metres = FormatRemainingMetres(RemainingLengthMm);
    Form1->Label4->SetVisible(true);
    Form1->Label4->SetCaption("Остаток материала " + metres + " метр");
}
