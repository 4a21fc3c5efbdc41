/*
 * Moves the event's name, start, length, guest count, location and notes between the boxes and the
 * information model. Exchange checks the values in that order and stops at the first one refused.
 * OnSetActive keeps the name in step with the guests of honour, and it relies on the name box
 * having been loaded before.
 */
#include "app/wizard/CAFileEventInfoPage.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "common/CAUIState.h"
#include "platform/ui/DialogExchange.h"
#include "platform/ui/QtText.h"

using namespace CAWizardWidgets;

CAFileEventInfoPage::CAFileEventInfoPage(CAEventSheet& sheet, QWidget* parent)
    : CAFileEventPage(sheet, CAEventSheet::kInfoPage, 126, parent),
      m_model(sheet.m_info),
      m_name(Edit(this, 1009)),
      m_start(this, 1031, 1032),
      m_duration(DropDownCombo(this, 1068, CAInfoPageModel::DurationItems())),
      m_guests(DigitsEdit(this, 1010)),
      m_location(MultiLineEdit(this, 1030, 3)),
      m_notes(MultiLineEdit(this, 1033, 4)) {
    auto* grid = new QGridLayout(this);
    int row = 0;
    grid->addWidget(Label(this, "&Name : ", m_name), row, 0);
    // The row counter moves on with the last widget of each line, so the label and its box must
    // use it before that.
    grid->addWidget(m_name, row++, 1, 1, 2);
    grid->addWidget(Label(this, "&Date : ", m_start.date), row, 0);
    grid->addWidget(m_start.date, row++, 1, 1, 2);
    grid->addWidget(Label(this, "&Time : ", m_start.time), row, 0);
    grid->addWidget(m_start.time, row++, 1);
    grid->addWidget(Label(this, "D&uration : ", m_duration), row, 0);
    grid->addWidget(m_duration, row, 1);
    grid->addWidget(Label(this, "(hours)"), row++, 2);
    grid->addWidget(Label(this, "# &Guests : ", m_guests), row, 0);
    grid->addWidget(m_guests, row, 1);
    grid->addWidget(Label(this, "(estimated)"), row++, 2);
    grid->addWidget(Label(this, "&Location : ", m_location), row, 0, Qt::AlignTop);
    grid->addWidget(m_location, row++, 1, 1, 2);
    grid->addWidget(Label(this, "Notes : ", m_notes), row, 0, Qt::AlignTop);
    grid->addWidget(m_notes, row++, 1, 1, 2);
    grid->setColumnStretch(2, 1);
    // The counter is 7 by now, one below the notes in row 6, so the empty row takes the spare
    // height.
    grid->setRowStretch(row, 1);
    ChainTabOrder({m_name, m_start.date, m_start.time, m_duration, m_guests, m_location, m_notes});
}

QString CAFileEventInfoPage::GetTabCaption() const { return Text("Information"); }

bool CAFileEventInfoPage::Exchange(DDXDirection d) {
    if (!bq::DDX_Text(d, m_name, m_model.m_name)) return false;
    if (d == DDXDirection::Load) {
        m_start.Load(CAInfoPageModel::SplitDateTime(m_model.m_date));
        // Must come before the text is set: clearing the selection of an editable combo box also
        // empties its edit field.
        m_duration->setCurrentIndex(-1);
        m_duration->setEditText(Text(CAInfoPageModel::FormatDuration(m_model.m_duration)));
    } else {
        m_model.m_date = CAInfoPageModel::CombineDateTime(m_start.Save(), m_model.m_date);
        // A length that is not valid stays so while its box is left empty.
        const std::string text = bq::FromQStringLossy(m_duration->currentText());
        // With an invalid length and an empty box the parser is skipped and the length stays
        // invalid. If the length was valid and the box has been emptied, the empty text goes to
        // the parser.
        const bool keepInvalid = m_model.m_duration.status != bq::DateTime::Valid && text.empty();
        if (!keepInvalid && !CAInfoPageModel::ParseDuration(text, m_model.m_duration)) {
            GetUIState().ReportError(CAUIState::kShowPending, nullptr, MB_OK);
            bq::FocusRefusedControl(m_duration->lineEdit());
            // The name and start have already been stored by now and stay in the model, though the
            // page reports a refusal.
            return false;
        }
    }
    return bq::DDX_TextInt(d, m_guests, m_model.m_estimatedGuests, 0, INT32_MAX) &&
           bq::DDX_Text(d, m_location, m_model.m_location) && bq::DDX_Text(d, m_notes, m_model.m_notes);
}

void CAFileEventInfoPage::OnSetActive() {
    // A name typed here and left by going back is the page's name.
    std::string typed;
    // A text that cannot be converted is passed over, and the model keeps the name it had.
    if (bq::FromQString(m_name->text(), typed)) m_model.m_name = typed;
    // Comes after the typed name is stored, so the model decides with the current name. The box is
    // rewritten only when the model reports a change.
    if (m_model.UpdateDefaultName(m_sheet.m_goh)) m_name->setText(Text(m_model.m_name));
}
