#pragma once

// A string-table text as a QString, for labels and titles of the windows.

#include <QString>

#include "common/TextUtil.h"
#include "platform/ui/QtText.h"

namespace bq {

inline QString LoadResQString(int id) { return ToQString(LoadResString(id)); }

}  // namespace bq
