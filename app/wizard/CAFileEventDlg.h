#pragma once

// The Event Wizard and the Event Properties sheet: one sheet over the same
// pages, as a wizard on a new event (Back, Next, Finish; the Misc page
// builds the event's sheets and columns at the end) or as a tabbed dialog
// on the open event (OK, Cancel, Help).
//
// Nothing reaches the event before Finish or OK: then the active page is
// checked and every page applied in page order. No exception leaves the
// sheet: a failure is reported and the sheet closes as cancelled.

#include <QDialog>

#include <functional>
#include <memory>
#include <vector>

#include "app/wizard/CAEventSheet.h"

class CAFileEventPage;

class CAFileEventDlg {
public:
    // Messages.
    static constexpr int kCloseWizardQuestion = 905;
    static constexpr int kCancelChangesQuestion = 904;
    // "The event could not be made or changed: %s".
    static constexpr int kFailedMessage = 9250;

    struct Options {
        CAEventSheetContext context;
        QWidget* parent = nullptr;
        // The Help button shows the sheet's help; without it there is no
        // Help button.
        std::function<void()> help;
        // Event Properties: marks the document modified when a page
        // changed the event. Without it, the current document's flag is
        // set.
        std::function<void()> markModified;
    };

    explicit CAFileEventDlg(const Options& options);
    ~CAFileEventDlg();
    CAFileEventDlg(const CAFileEventDlg&) = delete;
    CAFileEventDlg& operator=(const CAFileEventDlg&) = delete;

    // Runs the sheet modally: QDialog::Accepted when it was finished or
    // confirmed, QDialog::Rejected when it was cancelled.
    int DoModal();

    QDialog* GetDialog() const { return m_dialog; }
    CAEventSheet& GetSheet() { return *m_sheet; }
    const std::vector<CAFileEventPage*>& GetPages() const { return m_pages; }
    // The Misc page's "Gue&st" box: the guests view opens first.
    bool IsGuestChosen() const;

private:
    std::unique_ptr<CAEventSheet> m_sheet;
    std::vector<CAFileEventPage*> m_pages;
    QDialog* m_dialog = nullptr;
};
