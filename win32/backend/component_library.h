// What app/ sees of the component layer, under the same names in every backend; this one is the
// Win32 API's.
#pragma once

#include "win32/application.h"
#include "win32/button.h"
#include "win32/edit.h"
#include "win32/form.h"
#include "win32/label.h"
#include "win32/message_box.h"
