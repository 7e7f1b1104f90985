// What app/ sees of the component layer, under the same names in every backend; this one is
// Qt's.
#pragma once

#include "components/events.h"
#include "widgets/application.h"
#include "widgets/button.h"
#include "widgets/edit.h"
#include "widgets/form.h"
#include "widgets/label.h"
#include "widgets/message_box.h"
