/*
 * Shows a component's position, edit rights and label text as form pages, and reads the edits
 * back. Each constructor fills its fields and disables those that may not change. Store or Get
 * later turns the fields into values, starting from the values shown or passed in, so what was not
 * edited keeps its exact value. A Store that returns false leaves its target unchanged.
 */
#include "floorplan/ui/CAComponentPageWidgets.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "common/TextUtil.h"
#include "floorplan/CAFloorplanEditStrings.h"
#include "platform/ui/DialogExchange.h"
#include "platform/ui/QtText.h"

namespace {

QString Text(int id) { return bq::ToQString(LoadResString(id)); }
// Lengths and angles show this many significant digits.
constexpr int kDigits = 6;

}  // namespace

// --- Position and Size ---

CAPositionPageWidget::CAPositionPageWidget(const CAPositionPage& page, const QString& unitName, QWidget* parent)
    : QWidget(parent), m_shown(page) {
    auto* form = new QFormLayout(this);
    const char* names[] = {"positionX", "positionY", "width", "height", "angle"};
    const int labels[] = {kStrPosX, kStrPosY, kStrPosWidth, kStrPosHeight, kStrPosAngle};
    const double values[] = {page.x, page.y, page.width, page.height, page.angle};
    const bool editable[] = {page.canMove, page.canMove, page.CanSize(), page.CanSize(), page.canRotate};
    for (int i = 0; i < 5; ++i) {
        m_fields[i] = new QLineEdit(this);
        m_fields[i]->setObjectName(QLatin1String(names[i]));
        // A local copy is handed over, as the exchange takes its value by reference in both
        // directions.
        double v = values[i];
        bq::DDX_TextDouble(DDXDirection::Load, m_fields[i], v, -CAPositionPage::kMaxCoordinate,
                           CAPositionPage::kMaxCoordinate, kBlankDouble, kDigits);
        // The text as displayed is kept for Store to compare with. With six digits 123.456789
        // shows as 123.457, and reading that back would lose the rest.
        m_texts[i] = m_fields[i]->text();
        m_fields[i]->setEnabled(editable[i]);
        auto* row = new QHBoxLayout;
        row->addWidget(m_fields[i]);
        // The angle, row 4, gets an empty label in place of the length unit.
        row->addWidget(new QLabel(i < 4 ? unitName : QString(), this));
        auto* label = new QLabel(Text(labels[i]), this);
        label->setBuddy(m_fields[i]);
        form->addRow(label, row);
    }
}

bool CAPositionPageWidget::Store(CAPositionPage& page) const {
    // Edits go into a copy of the shown page, so a field refused halfway leaves `page` as it was.
    CAPositionPage values = m_shown;
    // The targets and both limit arrays follow the order of m_fields: x, y, width, height, angle.
    // Reordering one alone would store a number in the wrong member or check it against the wrong
    // limits.
    double* targets[] = {&values.x, &values.y, &values.width, &values.height, &values.angle};
    const double mins[] = {-CAPositionPage::kMaxCoordinate, -CAPositionPage::kMaxCoordinate,
                           CAPositionPage::kMinLength, CAPositionPage::kMinLength, -CAPositionPage::kMaxAngle};
    const double maxs[] = {CAPositionPage::kMaxCoordinate, CAPositionPage::kMaxCoordinate,
                           CAPositionPage::kMaxLength, CAPositionPage::kMaxLength, CAPositionPage::kMaxAngle};
    for (int i = 0; i < 5; ++i) {
        // A field as it was shown stands for the exact value behind it.
        if (!m_fields[i]->isEnabled() || m_fields[i]->text() == m_texts[i]) continue;
        if (!bq::DDX_TextDouble(DDXDirection::Save, m_fields[i], *targets[i], mins[i], maxs[i])) return false;
    }
    page = values;
    return true;
}

// --- Edit ---

CAEditRightsPageWidget::CAEditRightsPageWidget(const CAEditRightsPage& page, bool editable, QWidget* parent)
    : QWidget(parent), m_shown(page) {
    auto* layout = new QVBoxLayout(this);
    const char* names[] = {"canSelect", "canMove", "canRotate", "canScale", "canStretch", "canContain",
                           "canEditVertices"};
    for (int i = 0; i < CAEditRightsPage::kCount; ++i) {
        // The captions are consecutive strings in the order of the rights, so a new right needs
        // its string at the matching place.
        m_checks[i] = new QCheckBox(Text(kStrFirstEditRight + i), this);
        m_checks[i]->setObjectName(QLatin1String(names[i]));
        m_checks[i]->setChecked(page.rights[i]);
        // A fixed right stays greyed even on an editable page.
        m_checks[i]->setEnabled(editable && !page.fixed[i]);
        layout->addWidget(m_checks[i]);
    }
    layout->addStretch(1);
}

// Fixed rights are taken from the page as it was shown; the others are read from their boxes.
CAEditRightsPage CAEditRightsPageWidget::Get() const {
    CAEditRightsPage page = m_shown;
    for (int i = 0; i < CAEditRightsPage::kCount; ++i)
        if (!page.fixed[i]) page.rights[i] = m_checks[i]->isChecked();
    return page;
}

// --- Labels ---

CALabelPageWidget::CALabelPageWidget(const std::string& text, bool editable, QWidget* parent) : QWidget(parent) {
    auto* form = new QFormLayout(this);
    m_text = new QLineEdit(bq::ToQString(text), this);
    m_text->setObjectName(QStringLiteral("labelText"));
    m_text->setEnabled(editable);
    auto* label = new QLabel(Text(kStrLabelText), this);
    label->setBuddy(m_text);
    form->addRow(label, m_text);
}

bool CALabelPageWidget::Store(std::string& text) const {
    // A disabled field counts as success and leaves `text` alone.
    if (!m_text->isEnabled()) return true;
    // The exchange writes to a copy, so a refused text does not reach the caller.
    std::string value = text;
    if (!bq::DDX_Text(DDXDirection::Save, m_text, value)) return false;
    text = value;
    return true;
}
