// The Win32 side of the settings round trip: the frame as the system places it.
#include "tests/app/settings_round_trip_test.h"

Point SettingsRoundTripTest::FramePosition() {
    RECT frame{};
    GetWindowRect(Form1->Handle(), &frame);
    return {frame.left, frame.top};
}

// The Wine desktop's edges depend on the display it runs on; the shared rows take none.
std::vector<StoredFormCase> ToolkitStoredFormCases() { return {}; }
