#pragma once

// The File New dialog: a tabbed sheet with the New, Recent and Examples
// pages and a "Show At Startup" box beside its OK and Cancel buttons. It
// only chooses; CAFileNewCommand makes or opens the event.

#include <QDialog>

#include <string>

class QCheckBox;
class QDialogButtonBox;
class CAFileNewPage;
class CAPageTabWidget;

class CAFileNewDlg : public QDialog {
    Q_OBJECT

public:
    // String ids.
    static constexpr int kNewCaption = 620;
    static constexpr int kOpenCaption = 621;
    static constexpr int kShowAtStartup = 622;
    // "Unable to load the event file '%s':\r\nThe file cannot be read."
    static constexpr int kUnreadableMessage = 908;

    // The pages list what is there now; `programFolder` (ending with a
    // folder separator) is where the Examples and Templates folders are
    // looked for. At start-up the sheet is captioned "Open" and opens on the
    // Recent page when the recent-file list names an event file.
    CAFileNewDlg(const std::string& programFolder, bool startup, QWidget* parent = nullptr);

    // After OK.
    bool IsNewPageChosen() const { return m_chosenPage == 0; }
    // The chosen entry of the New page (a kind, or a template file after
    // them); -1 when another page was chosen.
    int GetChosenTemplateIndex() const;
    std::string GetChosenPath() const;

    CAFileNewPage* GetPage(int index) const;
    CAPageTabWidget* GetTabs() const { return m_tabs; }

    // OK remembers the page and the "Show At Startup" box, and refuses a
    // file on the Recent or Examples page that cannot be read.
    void accept() override;

private:
    void UpdateOk();

    CAPageTabWidget* m_tabs;
    CAFileNewPage* m_pages[3];
    QCheckBox* m_showAtStartup;
    QDialogButtonBox* m_buttons;
    int m_chosenPage = -1;
};
