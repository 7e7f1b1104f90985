/*
 * Load and save walk one table of entry fields and keys in the same order, and then handle the
 * position. Load sets each field from its stored real and the position from stored integers. Save
 * reads each field, writes it on its own, and writes the position only when the window knows it.
 */
#include "settings/load_and_save.h"

#include "calc/entry_text.h"
#include "calc/narrowing.h"
#include "calc/number_text.h"
#include "platform/exceptions.h"

namespace {

// Ties a window field to its key in section Param.
struct StoredEntry {
    EntryField field;
    const char* key;
};

constexpr const char* kEntrySection = "Param";
// The order of this table is the order of loading, so an overflow at Dmin leaves Edit1 set and
// Edit2 and Edit3 untouched.
constexpr StoredEntry kStoredEntries[] = {
    {EntryField::Edit1, "Dmax"},
    {EntryField::Edit2, "Dmin"},
    {EntryField::Edit3, "Dmat"},
};
constexpr double kEntryDefault = 0;

constexpr const char* kWindowSection = "win";
constexpr const char* kLeftKey = "win_left";
constexpr const char* kTopKey = "win_top";
constexpr std::int32_t kLeftDefault = 175;
constexpr std::int32_t kTopDefault = 100;

}  // namespace

void LoadEntriesAndPosition(const TCustomIniFile& ini, EntriesAndPosition& window) {
    // The stored double is formatted again before it reaches the field, so the field shows the
    // number conventions' form rather than the raw text stored in the file.
    for (const StoredEntry& entry : kStoredEntries) {
        window.SetEntryText(entry.field,
                            FormatDecimal(ini.ReadFloat(kEntrySection, entry.key, kEntryDefault)));
    }
    // The position is loaded only after every entry has loaded without an overflow.
    window.SetLeft(ini.ReadInteger(kWindowSection, kLeftKey, kLeftDefault));
    window.SetTop(ini.ReadInteger(kWindowSection, kTopKey, kTopDefault));
}

void SaveEntriesAndPosition(TCustomIniFile& ini, const EntriesAndPosition& window) {
    for (const StoredEntry& entry : kStoredEntries) {
        try {
            // The conversion works on a copy of the field's text. The field itself is not
            // rewritten, so its change handler does not run while the window closes.
            const std::string text = FirstFullStopAsDecimalMark(window.EntryText(entry.field));
            // Parsing, narrowing and writing all sit inside the try, so a failure at any of the
            // three stops this key alone.
            ini.WriteFloat(kEntrySection, entry.key, NearestDouble(ParseDecimal(text)));
        } catch (const Exception&) {
            // An entry that is no number, too large for a double or not stored keeps its old value.
        }
    }
    // This return keeps the position stored earlier in the file, instead of overwriting it with
    // whatever was last set.
    if (!window.PositionKnown()) return;
    ini.WriteInteger(kWindowSection, kLeftKey, window.Left());
    ini.WriteInteger(kWindowSection, kTopKey, window.Top());
}
