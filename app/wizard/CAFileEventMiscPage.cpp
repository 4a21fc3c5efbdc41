/*
 * Builds the check boxes of the page and ties each to a flag of the model by its Box value, which
 * is both the control id and the key in m_boxes. Exchange walks the model's list of boxes and
 * copies flags one way or the other. The single sheet box also writes its flag at once when
 * toggled, because the model decides from it whether the sheet choices below are enabled.
 */
#include "app/wizard/CAFileEventMiscPage.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/wizard/CAWizardWidgets.h"

using namespace CAWizardWidgets;
using M = CAMiscPageModel;

CAFileEventMiscPage::CAFileEventMiscPage(CAEventSheet& sheet, QWidget* parent)
    : CAFileEventPage(sheet, CAEventSheet::kMiscPage, 135, parent), m_model(*sheet.m_misc) {
    struct Group {
        const char* title;
        std::vector<std::pair<M::Box, const char*>> boxes;
    };
    const Group groups[] = {
        {"Guest Information Includes : ", {{M::kTitle, "&Title"}, {M::kMiddleInitial, "&MI"}, {M::kMealSelection, "Meal &Selection"}}},
        {"Contact Information Includes : ",
         {{M::kAddress, "&Address"}, {M::kPhone, "&Phone"}, {M::kEmail, "&E-Mail"}, {M::kFax, "&Fax"}}},
        {"Include Contact Information With : ", {{M::kWithGroup, "&Group"}, {M::kWithGuest, "Gue&st"}}},
        {"Add To Guests List : ", {{M::kAddHonoured, "GOH(s)"}, {M::kAddRsvp, "RSVP"}, {M::kAddHost, "HOST"}}},
    };
    auto* grid = new QGridLayout;
    std::vector<QWidget*> order;
    int at = 0;
    for (const Group& g : groups) {
        auto* box = new QGroupBox(Text(g.title), this);
        auto* column = new QVBoxLayout(box);
        for (const auto& [id, text] : g.boxes) {
            QCheckBox* check = CheckBox(box, id, text);
            column->addWidget(check);
            m_boxes[id] = check;
            order.push_back(check);
        }
        column->addStretch(1);
        // Two groups to a row: the four groups land in cells (0,0), (0,1), (1,0) and (1,1).
        grid->addWidget(box, at / 2, at % 2);
        ++at;
    }

    QCheckBox* single = CheckBox(this, M::kSingleSheet, "&Create Single Sheet, Or Create Sheets For : ");
    m_boxes[M::kSingleSheet] = single;
    auto* line = new QFrame(this);
    SetId(line, 1091);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    auto* singleRow = new QHBoxLayout;
    singleRow->addWidget(single);
    singleRow->addWidget(line, 1);
    auto* sheetRow = new QHBoxLayout;
    sheetRow->addSpacing(24);
    order.push_back(single);
    // The pair box starts without a caption, as its text depends on the event and comes from the
    // model below.
    for (const auto& [id, text] : std::vector<std::pair<M::Box, const char*>>{
             {M::kFamily, "Family"}, {M::kFriends, "Friends"}, {M::kAssociates, "Associates"}, {M::kPair, ""}}) {
        QCheckBox* check = CheckBox(this, id, text);
        sheetRow->addWidget(check);
        m_boxes[id] = check;
        order.push_back(check);
    }
    sheetRow->addStretch(1);
    QCheckBox* pair = m_boxes[M::kPair];
    pair->setText(Text(m_model.GetPairLabel()));
    // An event without a pair label has no use for this box, but it stays in m_boxes because the
    // loops look it up.
    pair->setVisible(!m_model.GetPairLabel().empty());
    // Must follow the setVisible call above, which would otherwise bring the pair box back.
    if (!m_model.AreSheetBoxesShown()) {
        for (int id : {M::kSingleSheet, M::kFamily, M::kFriends, M::kAssociates, M::kPair}) m_boxes[id]->hide();
        line->hide();
    }

    auto* page = new QVBoxLayout(this);
    page->addLayout(grid);
    page->addLayout(singleRow);
    page->addLayout(sheetRow);
    page->addStretch(1);
    for (std::size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);

    // The signal also comes when Load changes the box; the flag then gets the value it already
    // had.
    connect(single, &QCheckBox::toggled, this, [this] {
        m_model.SetFlag(M::kSingleSheet, m_boxes[M::kSingleSheet]->isChecked());
        UpdateSheetChoices();
    });
}

QString CAFileEventMiscPage::GetTabCaption() const { return Text("Misc"); }

void CAFileEventMiscPage::UpdateSheetChoices() {
    for (int id : {M::kFamily, M::kFriends, M::kAssociates, M::kPair})
        m_boxes[id]->setEnabled(m_model.AreSheetChoicesEnabled());
}

// Hidden and disabled boxes take part too, so a Load must come before the first Save or their
// flags would be overwritten with the unchecked state. Any non-zero flag shows as checked. Nothing
// can be refused here, so the result is true in both directions.
bool CAFileEventMiscPage::Exchange(DDXDirection d) {
    for (M::Box box : M::kBoxes) {
        // Each value in kBoxes needs a check box made in the constructor; for a missing key the
        // map would add a null pointer, used on the next line.
        QCheckBox* check = m_boxes[box];
        if (d == DDXDirection::Load)
            check->setChecked(m_model.GetFlag(box) != 0);
        else
            m_model.SetFlag(box, check->isChecked());
    }
    UpdateSheetChoices();
    return true;
}
