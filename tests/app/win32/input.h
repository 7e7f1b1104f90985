// Input as the Win32 suites give it: into the thread's own message queue, handled by the
// application's own dispatch, so every step is over once the call returns.
#pragma once

#include <windows.h>

#include <functional>
#include <initializer_list>
#include <string_view>

#include "win32/control.h"

// Handles every message waiting.
void Pump();
// Handles messages until `done` holds; false when a deadline that no real run comes near passed
// first.
bool PumpUntil(const std::function<bool()>& done);

// Keys pressed on the focused window, with the modifiers held meanwhile (VK_SHIFT, VK_CONTROL,
// VK_MENU).
void PressKey(unsigned key, std::initializer_list<unsigned> held = {});
// Characters typed into the focused window.
void Type(std::wstring_view text, std::initializer_list<unsigned> held = {});
// A left click at the middle of a control.
void Click(const TControl& control);
