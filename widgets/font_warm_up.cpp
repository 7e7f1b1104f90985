/*
 * Runs FcInit on a jthread joined at destruction; a failed thread start is ignored.
 */
#include "widgets/font_warm_up.h"

#include <fontconfig/fontconfig.h>

#include <system_error>

FontConfigWarmUp::FontConfigWarmUp() {
    try {
        reader_ = std::jthread([] { FcInit(); });
    } catch (const std::system_error&) {
        // Start-up only takes longer.
    }
}
