/*
 * Lists the event's seater types and edits one at a time through the model's buffer. Exchange
 * moves values between the fields and the buffer, lets the model apply the rules of the shape
 * after a Save, and ends in UpdateControls, which enables fields and buttons as the model says.
 * Picking a shape runs a Save, the model's ChangeShape and a Load, in that order. Typing a name
 * updates the buffer at once, without waiting for an Exchange.
 */
#include "app/wizard/CAFileEventSeatersPage.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/wizard/CAWizardWidgets.h"
#include "platform/ui/DialogExchange.h"
#include "platform/ui/QtText.h"

using namespace CAWizardWidgets;

CAFileEventSeatersPage::CAFileEventSeatersPage(CAEventSheet& sheet, QWidget* parent)
    : CAFileEventListPage(sheet, CAEventSheet::kSeatersPage, 134, parent),
      m_model(sheet.m_seaters),
      m_id(Edit(this, 1011)),
      m_name(Edit(this, 1009)),
      m_shape(DropList(this, 1010, CASeatersPageModel::ShapeItems())),
      m_seats(SpinBox(this, 1012, CASeatersPageModel::kMinSeats, CASeatersPageModel::kMaxSeats)),
      m_sizeX(Edit(this, 1106)),
      m_sizeY(Edit(this, 1107)),
      m_front(Edit(this, 1108)),
      m_left(Edit(this, 1109)),
      m_back(Edit(this, 1110)),
      m_right(Edit(this, 1111)),
      m_unit(Label(this, "unit")),
      m_notes(Edit(this, 1033)),
      m_insert(Button(this, 1063, "&Insert")),
      m_update(Button(this, 1022, "&Update")),
      m_delete(Button(this, 1020, "&Delete")),
      m_up(Button(this, 1007, "&Up")),
      m_down(Button(this, 1008, "D&n")) {
    SetId(m_unit, 1069);
    m_unit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Exchange reads the shape from the item data while OnShapeChanged gets the item index. Making
    // the two equal, so that the third item carries 2, lets both mean the same shape.
    for (int i = 0; i < m_shape->count(); ++i) m_shape->setItemData(i, i);
    m_id->setMaximumWidth(80);
    for (QLineEdit* e : {m_sizeX, m_sizeY, m_front, m_left, m_back, m_right}) e->setMaximumWidth(90);

    QHBoxLayout* top = AttachList(ReportList(this, 1056, {ResText(666), ResText(667), ResText(668)}, {2, 2, 1}),
                                  {m_insert, m_update, m_delete, m_up, m_down});

    auto* grid = new QGridLayout;
    grid->addWidget(Label(this, "Seater ID", m_id), 0, 0);
    grid->addWidget(m_id, 0, 1);
    grid->addWidget(Label(this, "Name", m_name), 0, 2);
    grid->addWidget(m_name, 0, 3, 1, 3);
    grid->addWidget(Label(this, "Type", m_shape), 1, 0);
    grid->addWidget(m_shape, 1, 1, 1, 2);
    grid->addWidget(Label(this, "Seats : ", m_seats), 1, 3, Qt::AlignRight);
    grid->addWidget(m_seats, 1, 4, 1, 2);
    grid->addWidget(Label(this, "Size :"), 2, 0);
    grid->addWidget(Label(this, "X", m_sizeX), 2, 1, Qt::AlignRight);
    grid->addWidget(m_sizeX, 2, 2);
    grid->addWidget(Label(this, "Y", m_sizeY), 2, 3, Qt::AlignRight);
    grid->addWidget(m_sizeY, 2, 4);
    grid->addWidget(m_unit, 2, 5);
    grid->addWidget(Label(this, "Space :"), 3, 0);
    grid->addWidget(Label(this, "Front", m_front), 3, 1, Qt::AlignRight);
    grid->addWidget(m_front, 3, 2);
    grid->addWidget(Label(this, "Left", m_left), 3, 3, Qt::AlignRight);
    grid->addWidget(m_left, 3, 4);
    grid->addWidget(Label(this, "Back", m_back), 4, 1, Qt::AlignRight);
    grid->addWidget(m_back, 4, 2);
    grid->addWidget(Label(this, "Right", m_right), 4, 3, Qt::AlignRight);
    grid->addWidget(m_right, 4, 4);
    grid->addWidget(Label(this, "Notes : ", m_notes), 5, 0);
    grid->addWidget(m_notes, 5, 1, 1, 5);
    grid->setColumnStretch(5, 1);

    auto* page = new QVBoxLayout(this);
    page->addLayout(top, 1);
    page->addLayout(grid);
    ChainTabOrder({m_list, m_id, m_name, m_shape, m_seats, m_sizeX, m_sizeY, m_front, m_left, m_back, m_right, m_notes,
                   m_insert, m_update, m_delete, m_up, m_down});

    // Qt sends activated only for a pick by the user. A Load that sets the combo therefore does
    // not start OnShapeChanged again.
    connect(m_shape, &QComboBox::activated, this, &CAFileEventSeatersPage::OnShapeChanged);
    // Runs for typed text and when Load fills the field. The buffer's name is kept current so that
    // the buttons follow the text as it stands.
    connect(m_name, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_model.m_buffer.m_name = bq::FromQStringLossy(text);
        UpdateControls();
    });
    // The last argument makes Up and Down read the fields first, as Insert and Update do; Delete
    // does not read them.
    ConnectEditButtons(m_model, m_insert, m_update, m_delete, m_up, m_down, true);
    // Comes last because it needs the list that AttachList took over.
    FillList();
}

QString CAFileEventSeatersPage::GetTabCaption() const { return Text("Seaters"); }

// A pick that selects nothing, such as the empty row, leaves the fields as they are, so their
// values can serve for a new type.
void CAFileEventSeatersPage::OnRowPicked(int row) {
    m_model.SelectRow(row);
    if (m_model.GetSelected() >= 0)
        Exchange(DDXDirection::Load);
    else
        UpdateControls();
}

void CAFileEventSeatersPage::FillList() {
    std::vector<QStringList> rows;
    // Rows keep the model's order, since OnRowPicked hands the list index straight to SelectRow.
    for (int i = 0; i < m_model.GetRowCount(); ++i) {
        const CASeaterType& type = m_model.GetRowType(i);
        rows.push_back({Text(type.m_name), Text(type.GetShapeName()), QString::number(type.m_seats)});
    }
    // The empty row follows the types: with three types it has index 3.
    FillRows(rows, true, m_model.GetSelected());
}

// Works from the buffer, not from the fields, so the buffer must be up to date before the call.
void CAFileEventSeatersPage::UpdateControls() {
    m_seats->setEnabled(m_model.IsSeatsEnabled());
    m_sizeY->setEnabled(m_model.IsSizeYEnabled());
    for (QLineEdit* e : {m_left, m_back, m_right}) e->setEnabled(m_model.AreSideSpacesEnabled());
    // Lengths that follow another show it.
    if (!m_model.IsSizeYEnabled()) DDX_TextFloat(DDXDirection::Load, m_sizeY, m_model.m_buffer.m_sizeY, 0, 0);
    // These fields are disabled now, so the user cannot correct them; they are refreshed from the
    // buffer to show what the model holds. Load is given whatever direction Exchange is running
    // in.
    if (!m_model.AreSideSpacesEnabled()) {
        DDX_TextFloat(DDXDirection::Load, m_left, m_model.m_buffer.m_spaceLeft, 0, 0);
        DDX_TextFloat(DDXDirection::Load, m_back, m_model.m_buffer.m_spaceBack, 0, 0);
        DDX_TextFloat(DDXDirection::Load, m_right, m_model.m_buffer.m_spaceRight, 0, 0);
    }
    m_unit->setText(Text(m_model.GetUnitName()));
    m_insert->setEnabled(m_model.CanInsert());
    m_update->setEnabled(m_model.CanUpdate());
    m_delete->setEnabled(m_model.CanDelete());
    m_up->setEnabled(m_model.CanMoveUp());
    m_down->setEnabled(m_model.CanMoveDown());
}

void CAFileEventSeatersPage::OnShapeChanged(int shape) {
    // Saves the other fields first, or the Load below would replace what was typed with older
    // values. The combo already shows the new shape, so this Save puts it in the buffer before
    // ChangeShape runs. If a value is refused, ChangeShape is not called.
    if (!Exchange(DDXDirection::Save)) return;
    m_model.ChangeShape(shape);
    Exchange(DDXDirection::Load);
}

// Returns false at the first refused value. On Save the fields read before it are then already in
// the buffer, but the shape rules and the control update are skipped.
bool CAFileEventSeatersPage::Exchange(DDXDirection d) {
    using M = CASeatersPageModel;
    CASeaterType& t = m_model.m_buffer;
    // A local carries the id, so a refused id or name leaves the type's own id unchanged.
    std::int32_t id = t.GetId();
    if (!bq::DDX_TextInt(d, m_id, id, INT32_MIN, INT32_MAX) || !bq::DDX_Text(d, m_name, t.m_name)) return false;
    t.SetId(id);
    bq::DDX_CBItemData(d, m_shape, t.m_shape);
    // Sizes and spaces share the upper limit kMaxLength but have separate lower limits. Disabled
    // fields are read and checked as well.
    if (!DDX_SpinInt(d, m_seats, t.m_seats, M::kMinSeats, M::kMaxSeats) ||
        !DDX_TextFloat(d, m_sizeX, t.m_sizeX, M::kMinSize, M::kMaxLength) ||
        !DDX_TextFloat(d, m_sizeY, t.m_sizeY, M::kMinSize, M::kMaxLength) ||
        !DDX_TextFloat(d, m_front, t.m_spaceFront, M::kMinSpace, M::kMaxLength) ||
        !DDX_TextFloat(d, m_left, t.m_spaceLeft, M::kMinSpace, M::kMaxLength) ||
        !DDX_TextFloat(d, m_back, t.m_spaceBack, M::kMinSpace, M::kMaxLength) ||
        !DDX_TextFloat(d, m_right, t.m_spaceRight, M::kMinSpace, M::kMaxLength) ||
        !bq::DDX_Text(d, m_notes, t.m_notes))
        return false;
    // Has to come after all the fields are read, as they would overwrite its results, and before
    // UpdateControls, which shows the lengths that follow others.
    if (d == DDXDirection::Save) m_model.ApplyShapeRules();
    UpdateControls();
    return true;
}
