/*
 * Lists the event's meals and edits one at a time through the model's buffer. A picked row goes to
 * the model, and Exchange then shows the buffer in the fields. Insert, Update, Up and Down take
 * the opposite way: the fields are read into the buffer before the model edits its list. A
 * successful Exchange ends in UpdateButtons, which asks the model what is possible now.
 */
#include "app/wizard/CAFileEventMealsPage.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/wizard/CAWizardWidgets.h"
#include "platform/ui/DialogExchange.h"
#include "platform/ui/QtText.h"

using namespace CAWizardWidgets;

namespace {

// Names stand in preset order, since the page uses the combo's item index as the preset number.
std::vector<std::string> PresetNames() {
    std::vector<std::string> names;
    for (int i = 0; i < CAMeal::kPresetCount; ++i) names.push_back(CAMealsPageModel::PresetName(i));
    return names;
}

}  // namespace

CAFileEventMealsPage::CAFileEventMealsPage(CAEventSheet& sheet, QWidget* parent)
    : CAFileEventListPage(sheet, CAEventSheet::kMealsPage, 130, parent),
      m_model(sheet.m_meals),
      m_id(Edit(this, 1011)),
      m_name(DropDownCombo(this, 1009, PresetNames())),
      m_menu(MultiLineEdit(this, 1034, 3)),
      m_insert(Button(this, 1063, "&Insert")),
      m_update(Button(this, 1022, "&Update")),
      m_delete(Button(this, 1020, "&Delete")),
      m_up(Button(this, 1007, "&Up")),
      m_down(Button(this, 1008, "D&n")) {
    m_id->setMaximumWidth(80);
    QHBoxLayout* top = AttachList(ReportList(this, 1056, {ResText(669), ResText(670)}, {2, 3}),
                                  {m_insert, m_update, m_delete, m_up, m_down});

    auto* grid = new QGridLayout;
    grid->addWidget(Label(this, "Meal ID", m_id), 0, 0);
    grid->addWidget(m_id, 0, 1, Qt::AlignLeft);
    grid->addWidget(Label(this, "Name", m_name), 1, 0);
    grid->addWidget(m_name, 1, 1);
    grid->addWidget(Label(this, "Menu", m_menu), 2, 0, Qt::AlignTop);
    grid->addWidget(m_menu, 2, 1);
    grid->setColumnStretch(1, 1);

    auto* page = new QVBoxLayout(this);
    page->addLayout(top, 1);
    page->addLayout(grid);
    ChainTabOrder({m_list, m_id, m_name, m_menu, m_insert, m_update, m_delete, m_up, m_down});

    // A preset fills in its menu.
    connect(m_name, &QComboBox::activated, this, [this](int preset) {
        // Qt sends activated only for a pick by the user, so loading a meal into the combo does
        // not replace its menu. Picking item 0 puts in the menu of preset 0; an index outside the
        // presets leaves the text alone.
        if (preset < 0 || preset >= CAMeal::kPresetCount) return;
        m_menu->setPlainText(bq::ToQStringMultiline(CAMealsPageModel::PresetMenu(preset)));
    });
    // Runs for each typed character and also when Load sets the text. Keeping the buffer's name
    // current lets the model judge the buttons by what the combo shows, not by the last Save.
    connect(m_name, &QComboBox::editTextChanged, this, [this](const QString& text) {
        m_model.m_buffer.m_name = bq::FromQStringLossy(text);
        UpdateButtons();
    });
    ConnectEditButtons(m_model, m_insert, m_update, m_delete, m_up, m_down, true);
    FillList();
}

QString CAFileEventMealsPage::GetTabCaption() const { return Text("Meals"); }

// With nothing selected after the pick, as on the empty row, the fields keep their text and only
// the buttons are refreshed.
void CAFileEventMealsPage::OnRowPicked(int row) {
    m_model.SelectRow(row);
    if (m_model.GetSelected() >= 0)
        Exchange(DDXDirection::Load);
    else
        UpdateButtons();
}

void CAFileEventMealsPage::FillList() {
    std::vector<QStringList> rows;
    for (int i = 0; i < m_model.GetMealCount(); ++i)
        rows.push_back({Text(m_model.GetMeal(i).m_name), Text(CAMealsPageModel::MenuForRow(m_model.GetMeal(i).m_menu))});
    FillRows(rows, true, m_model.GetSelected());
}

void CAFileEventMealsPage::UpdateButtons() {
    m_insert->setEnabled(m_model.CanInsert());
    m_update->setEnabled(m_model.CanUpdate());
    m_delete->setEnabled(m_model.CanDelete());
    m_up->setEnabled(m_model.CanMoveUp());
    m_down->setEnabled(m_model.CanMoveDown());
}

bool CAFileEventMealsPage::Exchange(DDXDirection d) {
    CAMeal& meal = m_model.m_buffer;
    // The id passes through a local, so when the id, name or menu is refused the meal keeps its
    // former id.
    std::int32_t id = meal.GetId();
    if (!bq::DDX_TextInt(d, m_id, id, INT32_MIN, INT32_MAX) || !DDX_ComboText(d, m_name, meal.m_name) ||
        !bq::DDX_Text(d, m_menu, meal.m_menu))
        return false;
    meal.SetId(id);
    UpdateButtons();
    return true;
}
