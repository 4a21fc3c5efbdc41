#pragma once

// Qt event handlers must not let an exception through. A handler that
// calls into the model runs its work through this guard.

#include <functional>

namespace bq {

// Runs `work`. When it throws, shows message `messageId` (a text with one
// "%s", which receives what went wrong) and returns false; the handler then
// carries on.
bool CatchAndReport(int messageId, const std::function<void()>& work);

}  // namespace bq
