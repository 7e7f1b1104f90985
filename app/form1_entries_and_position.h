// The main window as the settings load and save see it: its three entries and its position.
#pragma once

#include "settings/entries_and_position.h"

// Reaches the window through Form1, as every handler does.
class Form1EntriesAndPosition : public EntriesAndPosition {
public:
    std::string EntryText(EntryField field) const override;
    void SetEntryText(EntryField field, const std::string& text) override;
    std::int32_t Left() const override;
    std::int32_t Top() const override;
    void SetLeft(std::int32_t left) override;
    void SetTop(std::int32_t top) override;
    bool PositionKnown() const override;
};
