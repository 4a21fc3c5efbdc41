#pragma once

// The base of every page of the Event Wizard and the Event Properties sheet.
// A page shows its model (CAEventSheet holds them all) and reads the user's
// values back into it; the model decides what differs and stores it. The
// same page serves as a wizard page and as a tab.

#include <QWizardPage>

#include "app/wizard/CAEventSheet.h"
#include "common/DataExchange.h"

class CAFileEventPage : public QWizardPage {
    Q_OBJECT

public:
    CAFileEventPage(CAEventSheet& sheet, int page, int dialogId, QWidget* parent = nullptr);

    int GetPageIndex() const { return m_page; }
    int GetDialogId() const { return m_dialogId; }
    // The tab's caption in Event Properties.
    virtual QString GetTabCaption() const = 0;

    // Load shows the model; Save reads the controls into it and is false
    // when a value was refused (its message shown, the focus on it).
    virtual bool Exchange(DDXDirection direction) = 0;
    // Run each time the page is shown, and once when the sheet opens.
    virtual void OnSetActive() {}

    // QWizardPage: leaving a page forward checks it; going back keeps what
    // was typed on it.
    void initializePage() override { OnSetActive(); }
    void cleanupPage() override {}
    bool validatePage() override { return Exchange(DDXDirection::Save); }

protected:
    CAEventSheet& m_sheet;

private:
    int m_page;
    int m_dialogId;
};
