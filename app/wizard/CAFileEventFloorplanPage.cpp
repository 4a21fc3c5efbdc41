/*
 * Shows the floor's size, its unit and the drawing scale, and moves them between the boxes and the
 * floor plan model. Exchange serves both directions, and a change of unit runs through it twice:
 * once to save what is shown, and once to load what the model made of it. The model's unit also
 * decides which unit labels are visible.
 */
#include "app/wizard/CAFileEventFloorplanPage.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "app/wizard/CAWizardWidgets.h"
#include "platform/ui/DialogExchange.h"

using namespace CAWizardWidgets;

CAFileEventFloorplanPage::CAFileEventFloorplanPage(CAEventSheet& sheet, QWidget* parent)
    : CAFileEventPage(sheet, CAEventSheet::kFloorplanPage, 127, parent),
      m_model(sheet.m_floorplan),
      m_width(Edit(this, 1070)),
      m_length(Edit(this, 1011)),
      m_unit(DropList(this, 1069, {"Feet", "Meter"})),
      m_drawingUnit(Edit(this, 1154)),
      m_represents(Edit(this, 1155)),
      m_inches(Label(this, "Inches")),
      m_centimetres(Label(this, "Centimeters")),
      m_feet(Label(this, "Feet")),
      m_metres(Label(this, "Meters")) {
    SetId(m_inches, 1156);
    SetId(m_centimetres, 1157);
    SetId(m_feet, 1158);
    SetId(m_metres, 1159);
    for (QLineEdit* edit : {m_width, m_length, m_drawingUnit, m_represents}) edit->setMaximumWidth(120);

    auto* size = new QGroupBox(Text("Size : "), this);
    auto* sizeGrid = new QGridLayout(size);
    sizeGrid->addWidget(Label(size, "Wide : ", m_width), 0, 0);
    sizeGrid->addWidget(m_width, 0, 1);
    sizeGrid->addWidget(Label(size, "Long : ", m_length), 1, 0);
    sizeGrid->addWidget(m_length, 1, 1);
    sizeGrid->addWidget(Label(size, "Unit : ", m_unit), 2, 0);
    sizeGrid->addWidget(m_unit, 2, 1);
    sizeGrid->setColumnStretch(2, 1);

    auto* scale = new QGroupBox(Text("Scale : "), this);
    auto* scaleGrid = new QGridLayout(scale);
    scaleGrid->addWidget(Label(scale, "Drawing Unit : ", m_drawingUnit), 0, 0);
    scaleGrid->addWidget(m_drawingUnit, 0, 1);
    scaleGrid->addWidget(m_inches, 0, 2);
    // Shares its cell with the inches label, as metres does with feet below. ShowUnitLabels shows
    // one of each pair, so they do not overlap.
    scaleGrid->addWidget(m_centimetres, 0, 2);
    scaleGrid->addWidget(Label(scale, "Represents : ", m_represents), 1, 0);
    scaleGrid->addWidget(m_represents, 1, 1);
    scaleGrid->addWidget(m_feet, 1, 2);
    scaleGrid->addWidget(m_metres, 1, 2);
    scaleGrid->setColumnStretch(3, 1);
    // The unit labels are children of the page, shown inside the box.
    for (QLabel* l : {m_inches, m_centimetres, m_feet, m_metres}) l->setParent(scale);

    auto* page = new QVBoxLayout(this);
    page->addWidget(size);
    page->addWidget(scale);
    page->addStretch(1);
    ChainTabOrder({m_width, m_length, m_unit, m_drawingUnit, m_represents});

    connect(m_unit, &QComboBox::currentIndexChanged, this, &CAFileEventFloorplanPage::OnUnitChanged);
}

QString CAFileEventFloorplanPage::GetTabCaption() const { return Text("Floor Plan"); }

void CAFileEventFloorplanPage::ShowUnitLabels() {
    // Unit 1 is the second entry of the drop list, Meter. Any other value shows inches and feet.
    const bool metres = m_model.m_unit == 1;
    m_inches->setVisible(!metres);
    m_feet->setVisible(!metres);
    m_centimetres->setVisible(metres);
    m_metres->setVisible(metres);
}

bool CAFileEventFloorplanPage::Exchange(DDXDirection d) {
    using M = CAFloorplanPageModel;
    // The unit is only loaded here. On Save it is left alone, because OnUnitChanged passes a new
    // choice to the model as soon as it is made.
    if (d == DDXDirection::Load) {
        m_loading = true;
        m_unit->setCurrentIndex(m_model.m_unit);
        m_loading = false;
    }
    // Stops at the first refused box. Boxes before it have already been exchanged, and those after
    // it are not looked at.
    if (!DDX_TextDouble6(d, m_width, m_model.m_width, M::kMinSize, M::kMaxSize) ||
        !DDX_TextDouble6(d, m_length, m_model.m_length, M::kMinSize, M::kMaxSize) ||
        !DDX_TextFloat(d, m_drawingUnit, m_model.m_drawingUnit, M::kMinScale, M::kMaxScale) ||
        !DDX_TextFloat(d, m_represents, m_model.m_represents, M::kMinScale, M::kMaxScale))
        return false;
    ShowUnitLabels();
    return true;
}

// Ignores changes made by the code, an empty selection (-1) and a unit the model already has, so a
// size is not converted twice.
void CAFileEventFloorplanPage::OnUnitChanged(int unit) {
    if (m_loading || unit < 0 || unit == m_model.m_unit) return;
    // The size is converted from what the page shows; a value it refuses
    // keeps the old unit.
    if (!Exchange(DDXDirection::Save)) {
        // Setting the index back fires currentIndexChanged again, and the flag keeps that from
        // starting another save.
        m_loading = true;
        m_unit->setCurrentIndex(m_model.m_unit);
        m_loading = false;
        return;
    }
    m_model.ChangeUnit(unit);
    // Replaces the old numbers in the boxes with the converted ones and brings the labels into
    // line.
    Exchange(DDXDirection::Load);
}
