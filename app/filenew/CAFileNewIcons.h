#pragma once

// The two pictures of the File New lists, made on first use and kept for the
// rest of the run: 0 an event file, 1 a new event.

#include <QIcon>

namespace CAFileNewIcons {

enum : int { kEventFile = 0, kNewEvent = 1 };

const QIcon& Get(int image);

}  // namespace CAFileNewIcons
