#pragma once
#include <cstdint>
#include <string>

#include "platform/core/MessageBox.h"

// Root keys of the old registry profile. The settings file is a single
// profile, so the root is accepted and ignored.
enum CARegRoot : int {
    kRegCurrentUser = 0,
    kRegLocalMachine = 1,
};

// The program-wide error state. Lower layers that cannot do what they were
// asked return false and record a pending error (a string-table id and an
// optional text); the user interface decides whether to show it, through
// ReportError. It lives here, below common/ (whose CAUIState.h gives it to
// the rest of the program), because every layer records errors in it.
class CAUIState {
public:
    CAUIState();

    // Id passed to ReportError to show the pending error.
    static constexpr int kShowPending = 1;
    // String shown for an id the string table does not have.
    static constexpr int kUnknownErrorId = 20;

    // Records a pending error; a previous one is lost. A null text means the
    // string of the id is shown.
    void SetError(int id, const char* text = nullptr);

    // Shows an error or a message and returns the button pressed, 0 when
    // nothing was shown. `id` 1 shows the pending error; any other id replaces
    // it first (id 0 discards it and shows nothing). Always leaves no error
    // pending.
    int ReportError(int id, const char* text = nullptr, unsigned type = bq::MB_OK);

    int GetErrorId() const { return m_errorId; }
    const std::string& GetErrorText() const { return m_errorText; }

    // Writes a text value into the settings file, in the section named by
    // `subkey` (null or empty: outside any section). A null `name` deletes the
    // section with its values and subsections; a null text writes an empty
    // value. Returns true when the file was written.
    bool SetRegValue(CARegRoot root, const char* subkey, const char* name, const char* text);
    bool SetRegValue(const char* subkey, const char* name, const char* text) {
        return SetRegValue(kRegCurrentUser, subkey, name, text);
    }

    // System colours as 0x00BBGGRR, used for drawing disabled and highlighted
    // text. The core starts with the classic defaults; the user interface sets
    // the desktop's colours once at start-up.
    std::uint32_t GetButtonHighlightColour() const { return m_buttonHighlight; }
    std::uint32_t GetGrayTextColour() const { return m_grayText; }
    void SetSystemColours(std::uint32_t buttonHighlight, std::uint32_t grayText) {
        m_buttonHighlight = buttonHighlight;
        m_grayText = grayText;
    }

private:
    std::int32_t m_errorId = 0;
    std::string m_errorText;
    std::uint32_t m_buttonHighlight = 0x00FFFFFF;
    std::uint32_t m_grayText = 0x00808080;
};

// The one error state of the program. Never null.
CAUIState& GetUIState();
