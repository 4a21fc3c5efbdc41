#include "platform/core/UIState.h"

#include "platform/core/Settings.h"
#include "resources/StringTable.h"

CAUIState::CAUIState() = default;

void CAUIState::SetError(int id, const char* text) {
    m_errorId = id;
    m_errorText = text ? text : "";
}

int CAUIState::ReportError(int id, const char* text, unsigned type) {
    if (id != kShowPending) SetError(id, text);
    if (m_errorId == 0) return 0;
    if (m_errorText.empty()) {
        const char* found = FindResString(m_errorId);
        if (!found) found = FindResString(kUnknownErrorId);
        m_errorText = found ? found : "Unknown error ";
    }
    // Show a copy: a handler running inside the modal box may record anew.
    const std::string shown = m_errorText;
    const int button = bq::ShowMessageBox(shown, type);
    m_errorId = 0;
    return button;
}

bool CAUIState::SetRegValue(CARegRoot /*root*/, const char* subkey, const char* name, const char* text) {
    std::string section = subkey ? subkey : "";
    if (!name) {
        // Deleting with no subkey would take the whole profile; refuse it.
        if (section.empty()) return false;
        return bq::Settings::DeleteSection(section);
    }
    return bq::Settings::WriteString(section, name, text ? text : "");
}

CAUIState& GetUIState() {
    static CAUIState state;
    return state;
}
