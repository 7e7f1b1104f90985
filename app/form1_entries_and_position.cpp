/*
 * Presents the main window to the settings load and save as an EntriesAndPosition. Each entry
 * field maps to its edit control, and each position call passes straight to Form1, which must
 * already exist.
 */
#include "app/form1_entries_and_position.h"

#include "app/Unit1.h"

namespace {
TEdit* EntryEdit(EntryField field) {
    switch (field) {
        case EntryField::Edit1:
            return Form1->Edit1;
        case EntryField::Edit2:
            return Form1->Edit2;
        case EntryField::Edit3:
            return Form1->Edit3;
    }
    // Reached only for a value outside the three enumerators.
    return nullptr;
}
}  // namespace

std::string Form1EntriesAndPosition::EntryText(EntryField field) const {
    return EntryEdit(field)->Text();
}

void Form1EntriesAndPosition::SetEntryText(EntryField field, const std::string& text) {
    EntryEdit(field)->SetText(text);
}

std::int32_t Form1EntriesAndPosition::Left() const { return Form1->Left(); }

std::int32_t Form1EntriesAndPosition::Top() const { return Form1->Top(); }

void Form1EntriesAndPosition::SetLeft(std::int32_t left) { Form1->SetLeft(left); }

void Form1EntriesAndPosition::SetTop(std::int32_t top) { Form1->SetTop(top); }

bool Form1EntriesAndPosition::PositionKnown() const { return Form1->PositionKnown(); }
