#pragma once
#include <exception>
#include <string>
#include <utility>

#include "common/CAUIState.h"
#include "common/TextUtil.h"

// Runs one step of a card dialog's handler. Nothing may escape into Qt's
// event loop: a failure is shown (message 9516 with its reason) and the
// dialog carries on as it was before the step.
template <typename Step>
void CardDialogGuard(Step&& step) {
    std::string reason;
    try {
        std::forward<Step>(step)();
        return;
    } catch (const std::exception& e) {
        reason = e.what();
    } catch (...) {
        reason = LoadResString(CAUIState::kUnknownErrorId);
    }
    std::string text;
    FormatResString(text, 9516, reason.c_str());
    GetUIState().ReportError(9516, text.c_str(), MB_OK | MB_ICONERROR);
}
