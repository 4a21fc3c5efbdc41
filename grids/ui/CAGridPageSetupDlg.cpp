/*
 * Builds the form over the caller's CAGridPrintProperties and moves values both ways through one
 * routine, Exchange. The constructor makes the widgets and loads them as its last step; accept
 * runs the same routine the other way. The properties are held by reference, so they must outlive
 * the dialog.
 */
#include "grids/ui/CAGridPageSetupDlg.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/DataExchange.h"
#include "platform/ui/DialogExchange.h"
#include "platform/ui/MarginFields.h"

CAGridPageSetupDlg::CAGridPageSetupDlg(CAGridPrintProperties& properties, QWidget* parent)
    : QDialog(parent), m_properties(properties) {
    setObjectName(QStringLiteral("pageSetupDialog"));
    setWindowTitle(QStringLiteral("Page Setup"));

    auto* texts = new QGroupBox(QStringLiteral("Header and Footer"), this);
    m_header = new QLineEdit(texts);
    m_header->setObjectName(QStringLiteral("header"));
    // The layout fixes the dialog at its preferred size, so this minimum of 40 average characters
    // keeps the header readable.
    m_header->setMinimumWidth(m_header->fontMetrics().averageCharWidth() * 40);
    m_footer = new QLineEdit(texts);
    m_footer->setObjectName(QStringLiteral("footer"));
    auto* textForm = new QFormLayout(texts);
    textForm->addRow(QStringLiteral("&Header:"), m_header);
    textForm->addRow(QStringLiteral("&Footer:"), m_footer);
    auto* fields = new QLabel(
        QStringLiteral("&[Page] and &[Pages] stand for the page number and the number of pages, &[Date] for "
                       "today, &[File] for the event, &[List] and &[Sheet] for the list and its sheet."),
        texts);
    fields->setTextFormat(Qt::PlainText);
    fields->setWordWrap(true);
    fields->setForegroundRole(QPalette::PlaceholderText);
    textForm->addRow(fields);

    const QString marginLabels[4] = {QStringLiteral("&Left:"), QStringLiteral("&Top:"), QStringLiteral("&Right:"), QStringLiteral("&Bottom:")};
    auto* margins = bq::MakeMarginFields(this, QStringLiteral("Margins (millimetres)"), marginLabels, m_margins);
    auto* buttons = bq::MakeOkCancelButtons(*this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(texts);
    layout->addWidget(margins);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Loading comes last because Exchange uses m_header, m_footer and all four m_margins.
    Exchange(false);
}

// Works on a copy and stops at the first field that fails, returning false.
bool CAGridPageSetupDlg::Exchange(bool save) {
    const DDXDirection direction = save ? DDXDirection::Save : DDXDirection::Load;
    CAGridPrintProperties values = m_properties;
    // Same order as marginLabels in the constructor: left, top, right, bottom.
    double* margins[] = {&values.marginLeft, &values.marginTop, &values.marginRight, &values.marginBottom};
    if (!bq::DDX_Text(direction, m_header, values.header) || !bq::DDX_Text(direction, m_footer, values.footer))
        return false;
    for (int i = 0; i < 4; ++i)
        if (!bq::DDX_TextDouble(direction, m_margins[i], *margins[i], 0.0, CAGridPrintProperties::kMaxMargin))
            return false;
    // Reached only when all six fields passed, so a bad bottom margin also leaves the old header
    // in place.
    if (save) m_properties = values;
    return true;
}

// The base accept closes the dialog, so it runs only after a successful save.
void CAGridPageSetupDlg::accept() {
    if (Exchange(true)) QDialog::accept();
}
