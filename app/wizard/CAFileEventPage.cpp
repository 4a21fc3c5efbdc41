/*
 * Keeps the sheet by reference and names the page object after its dialog id.
 */
#include "app/wizard/CAFileEventPage.h"

#include <QString>

CAFileEventPage::CAFileEventPage(CAEventSheet& sheet, int page, int dialogId, QWidget* parent)
    : QWizardPage(parent), m_sheet(sheet), m_page(page), m_dialogId(dialogId) {
    setObjectName(QString::number(dialogId));
}
