// Built only into the end-to-end copy of the program: its settings file lies in the test build's
// own directory, so the tests never read or replace the machine-wide one.
#include "platform/private_profile.h"

namespace {

// Runs before main; nothing reads the directory until the window is first shown.
[[maybe_unused]] const bool kTestProfileDirectory =
    (SetProfileDirectory(MOTVELA_E2E_SETTINGS_DIR), true);

}  // namespace
