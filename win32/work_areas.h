// The screens a window may be placed on, for components/reachable_position.h.
#pragma once

#include <vector>

#include "components/reachable_position.h"

// The work area of every monitor, in screen pixels.
std::vector<ScreenRect> WorkAreas();
