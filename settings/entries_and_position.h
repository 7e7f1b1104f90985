// The three entries and the position: what the settings keep of the main window, seen through
// this interface so that loading and saving stay free of the window.
#pragma once

#include <cstdint>
#include <string>

// The three entry fields, in their order on the window.
enum class EntryField { Edit1, Edit2, Edit3 };

class EntriesAndPosition {
public:
    virtual ~EntriesAndPosition() = default;

    virtual std::string EntryText(EntryField field) const = 0;
    // Runs the field's change handler when the text differs from the current one.
    virtual void SetEntryText(EntryField field, const std::string& text) = 0;
    // The screen position of the window's outer frame, in pixels.
    virtual std::int32_t Left() const = 0;
    virtual std::int32_t Top() const = 0;
    virtual void SetLeft(std::int32_t left) = 0;
    virtual void SetTop(std::int32_t top) = 0;
    // False where the window cannot tell its position (a Wayland session): Left and Top then
    // give back what was set, not where the window is.
    virtual bool PositionKnown() const = 0;
};
