/*
 * Runs a handler's work and turns an exception into an error box and a false return; the reason is
 * copied out first, so the box opens after the exception is gone.
 */
#include "common/ui/CatchAndReport.h"

#include <exception>
#include <string>

#include "common/CAUIState.h"
#include "common/TextUtil.h"

namespace bq {

bool CatchAndReport(int messageId, const std::function<void()>& work) {
    std::string reason;
    try {
        work();
        return true;
    } catch (const std::exception& e) {
        reason = e.what();
    } catch (...) {
        reason = "unknown error";
    }
    std::string text;
    FormatResString(text, messageId, reason.c_str());
    GetUIState().ReportError(messageId, text.c_str(), MB_OK | MB_ICONERROR);
    return false;
}

}  // namespace bq
