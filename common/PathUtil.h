#pragma once

// Path helpers over stored paths; they live in platform/core/Path.h, where
// the document uses them too.

#include "platform/core/Path.h"

using bq::AddBackslash;
using bq::PathDirectory;
using bq::PathExtension;
using bq::PathFileName;
using bq::PathTitle;
