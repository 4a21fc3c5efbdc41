/*
 * Shows a measurements page in four number fields and a unit list, and writes it back when OK
 * finds every field in range. Load copies the page to the widgets; UnitChosen takes what was typed
 * into the page, has the page change its unit and calls Load again. On OK the widgets are read
 * into a copy, which replaces the page only when all of it is good. The page is held by reference,
 * so it must outlive the dialog.
 */
#include "floorplan/ui/CAMeasurementsDlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>

#include "common/CAUIState.h"
#include "common/TextUtil.h"
#include "floorplan/CAFloorplanPages.h"
#include "floorplan/CAFloorplanStringIds.h"
#include "platform/ui/DialogExchange.h"
#include "platform/ui/QtText.h"

namespace {
QString Text(int id) { return bq::ToQString(LoadResString(id)); }
constexpr int kDigits = 6;

QLineEdit* NumberEdit(const char* name, QWidget* parent) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    return e;
}
}  // namespace

CAMeasurementsDlg::CAMeasurementsDlg(CAMeasurementsModel& page, QWidget* parent) : QDialog(parent), m_page(page) {
    setWindowTitle(Text(kStrMeasurementsCaption));
    m_unit = new QComboBox(this);
    m_unit->setObjectName("floorUnit");
    // The item data, 0 or 1, is the page's unit value; the code exchanges this data and not the
    // row.
    m_unit->addItem(Text(kStrUnitChoiceFeet), 0);
    m_unit->addItem(Text(kStrUnitChoiceMetres), 1);
    m_width = NumberEdit("floorWidth", this);
    m_length = NumberEdit("floorLength", this);
    m_drawing = NumberEdit("drawingLength", this);
    m_represents = NumberEdit("representsLength", this);
    m_widthUnit = new QLabel(this);
    m_lengthUnit = new QLabel(this);
    m_drawingUnit = new QLabel(this);
    m_representsUnit = new QLabel(this);

    auto labelFor = [this](int id, QWidget* buddy) {
        auto* l = new QLabel(Text(id), this);
        l->setBuddy(buddy);
        return l;
    };
    auto* floor = new QGroupBox(Text(kStrFloorGroup), this);
    auto* fg = new QGridLayout(floor);
    fg->addWidget(labelFor(kStrFloorUnit, m_unit), 0, 0);
    fg->addWidget(m_unit, 0, 1);
    fg->addWidget(labelFor(kStrFloorWidth, m_width), 1, 0);
    fg->addWidget(m_width, 1, 1);
    fg->addWidget(m_widthUnit, 1, 2);
    fg->addWidget(labelFor(kStrFloorLength, m_length), 2, 0);
    fg->addWidget(m_length, 2, 1);
    fg->addWidget(m_lengthUnit, 2, 2);
    fg->setColumnStretch(1, 1);

    auto* scale = new QGroupBox(Text(kStrScaleGroup), this);
    auto* sg = new QGridLayout(scale);
    sg->addWidget(labelFor(kStrScaleDrawing, m_drawing), 0, 0);
    sg->addWidget(m_drawing, 0, 1);
    sg->addWidget(m_drawingUnit, 0, 2);
    sg->addWidget(labelFor(kStrScaleRepresents, m_represents), 1, 0);
    sg->addWidget(m_represents, 1, 1);
    sg->addWidget(m_representsUnit, 1, 2);
    sg->setColumnStretch(1, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // QDialog::accept is virtual, so OK runs the override below, which can refuse to close.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(floor);
    layout->addWidget(scale);
    layout->addWidget(buttons);

    // The unit names change with the unit: room for the longest of them.
    int longest = 0;
    for (int id : {kStrUnitFeet, kStrUnitMetres, kStrUnitInches, kStrUnitCentimetres})
        longest = std::max(longest, m_widthUnit->fontMetrics().horizontalAdvance(Text(id)));
    // All four get the same minimum, so the fields beside them keep their width when the unit
    // changes. A longest name of 40 pixels gives 42.
    for (QLabel* l : {m_widthUnit, m_lengthUnit, m_drawingUnit, m_representsUnit}) l->setMinimumWidth(longest + 2);

    Load();
    // Connected after the first Load, since filling the list could otherwise run UnitChosen before
    // the user chose anything.
    connect(m_unit, &QComboBox::currentIndexChanged, this, &CAMeasurementsDlg::UnitChosen);
}

void CAMeasurementsDlg::Load() {
    std::int32_t unit = m_page.unit;
    bq::DDX_CBItemData(DDXDirection::Load, m_unit, unit);
    bq::DDX_TextDouble(DDXDirection::Load, m_width, m_page.width, m_page.kMinLength, m_page.kMaxLength,
                       kBlankDouble, kDigits);
    bq::DDX_TextDouble(DDXDirection::Load, m_length, m_page.length, m_page.kMinLength, m_page.kMaxLength,
                       kBlankDouble, kDigits);
    bq::DDX_TextDouble(DDXDirection::Load, m_drawing, m_page.drawing, m_page.kMinScale, m_page.kMaxScale,
                       kBlankDouble, kDigits);
    bq::DDX_TextDouble(DDXDirection::Load, m_represents, m_page.represents, m_page.kMinScale, m_page.kMaxScale,
                       kBlankDouble, kDigits);
    // The unit names come from the page, so its unit must be set before Load. Only the drawn
    // length has a unit of its own.
    const QString real = Text(UnitNameId(m_page.RealUnit()));
    m_widthUnit->setText(real);
    m_lengthUnit->setText(real);
    m_drawingUnit->setText(Text(UnitNameId(m_page.DrawingUnit())));
    m_representsUnit->setText(real);
}

void CAMeasurementsDlg::UnitChosen(int) {
    // What was typed so far is converted too; a field that does not read as
    // a number keeps the value it had, without a message.
    auto read = [](QLineEdit* e, double& v) {
        // Parsing into a local keeps a failed parse away from the stored value. One range serves
        // all four fields here; the separate limits for lengths and scale apply at OK.
        double typed = 0;
        if (ParseDouble(bq::FromQStringLossy(e->text()), typed, CAMeasurementsModel::kMinScale,
                        CAMeasurementsModel::kMaxLength))
            v = typed;
        GetUIState().SetError(0);
    };
    // The typed numbers are still in the old unit, so they must reach the page before SetUnit
    // converts it.
    read(m_width, m_page.width);
    read(m_length, m_page.length);
    read(m_drawing, m_page.drawing);
    read(m_represents, m_page.represents);
    m_page.SetUnit(m_unit->currentData().toInt());
    // Load selects the unit in the list again, and a change signalled there would re-enter this
    // method.
    const QSignalBlocker block(m_unit);
    Load();
}

void CAMeasurementsDlg::accept() {
    CAMeasurementsModel next = m_page;
    std::int32_t unit = next.unit;
    bq::DDX_CBItemData(DDXDirection::Save, m_unit, unit);
    // The first field that fails ends the chain: later ones are not read, and the page stays as it
    // was.
    if (!bq::DDX_TextDouble(DDXDirection::Save, m_width, next.width, next.kMinLength, next.kMaxLength, kBlankDouble,
                            kDigits) ||
        !bq::DDX_TextDouble(DDXDirection::Save, m_length, next.length, next.kMinLength, next.kMaxLength,
                            kBlankDouble, kDigits) ||
        !bq::DDX_TextDouble(DDXDirection::Save, m_drawing, next.drawing, next.kMinScale, next.kMaxScale,
                            kBlankDouble, kDigits) ||
        !bq::DDX_TextDouble(DDXDirection::Save, m_represents, next.represents, next.kMinScale, next.kMaxScale,
                            kBlankDouble, kDigits))
        return;
    // A value other than 1 is stored as 0. The unit is assigned directly because the fields
    // already hold numbers in it; SetUnit would convert them again.
    next.unit = unit == 1 ? 1 : 0;
    m_page = next;
    QDialog::accept();
}
