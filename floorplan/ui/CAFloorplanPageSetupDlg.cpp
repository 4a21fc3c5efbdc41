/*
 * Builds the Page Setup dialog and moves values between its controls and the caller's
 * CAFloorplanPageSetupModel. The constructor creates all the controls and then loads them through
 * Exchange(false); OK runs Exchange(true), which checks a working copy and writes it back only
 * when everything is accepted. Cancel therefore leaves the caller's model unchanged.
 */
#include "floorplan/ui/CAFloorplanPageSetupDlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/CAUIState.h"
#include "common/TextUtil.h"
#include "floorplan/CAFloorplanEditStrings.h"
#include "floorplan/CAFloorplanPageSetup.h"
#include "platform/ui/DialogExchange.h"
#include "platform/ui/QtText.h"

namespace {
QString Text(int id) { return bq::ToQString(LoadResString(id)); }
}  // namespace

CAFloorplanPageSetupDlg::CAFloorplanPageSetupDlg(CAFloorplanPageSetupModel& page, QWidget* parent)
    : QDialog(parent), m_page(page) {
    setObjectName(QStringLiteral("floorplanPageSetup"));
    setWindowTitle(Text(kStrPageSetupCaption));

    auto* paper = new QGroupBox(Text(kStrPaperGroup), this);
    m_paper = new QComboBox(paper);
    m_paper->setObjectName(QStringLiteral("paper"));
    const auto& papers = CAFloorplanPageSetupModel::Papers();
    // Each entry carries its index in Papers() as item data, the number that the model's paper
    // field holds and Exchange transfers.
    for (std::size_t i = 0; i < papers.size(); ++i)
        m_paper->addItem(Text(papers[i].nameId), static_cast<int>(i));
    if (page.paper < 0) {
        // The plan's own paper stays on offer as it is.
        std::string w, h, name;
        FormatDouble(w, page.customWidth, kBlankDouble, false, 4);
        FormatDouble(h, page.customHeight, kBlankDouble, false, 4);
        // A negative paper number means a size outside the list. Its entry carries -1, so it can
        // be matched and stored through item data like the others.
        m_paper->addItem(bq::ToQString(FormatResString(name, kStrPaperCustom, w.c_str(), h.c_str())), -1);
    }
    auto* sizeLabel = new QLabel(Text(kStrPaperSize), paper);
    sizeLabel->setBuddy(m_paper);
    auto* paperForm = new QFormLayout(paper);
    paperForm->addRow(sizeLabel, m_paper);

    auto* orientation = new QGroupBox(Text(kStrOrientationGroup), this);
    m_portrait = new QRadioButton(Text(kStrPortrait), orientation);
    m_portrait->setObjectName(QStringLiteral("portrait"));
    m_landscape = new QRadioButton(Text(kStrLandscape), orientation);
    m_landscape->setObjectName(QStringLiteral("landscape"));
    auto* orientationLayout = new QHBoxLayout(orientation);
    orientationLayout->addWidget(m_portrait);
    orientationLayout->addWidget(m_landscape);
    orientationLayout->addStretch(1);

    auto* margins = new QGroupBox(Text(page.metric ? kStrMarginsMillimetres : kStrMarginsInches), this);
    auto* marginGrid = new QGridLayout(margins);
    // Left and right, then top and bottom.
    const char* names[] = {"marginLeft", "marginTop", "marginRight", "marginBottom"};
    // Sides are numbered left, top, right, bottom in names, labels, m_margins and the model's
    // margins; these arrays must keep the same order.
    const int labels[] = {kStrMarginLeft, kStrMarginTop, kStrMarginRight, kStrMarginBottom};
    // The grid cell of each side, counted row by row. The right margin (side 2) has place 1, so
    // row 0, columns 2 and 3; the top margin (side 1) has place 2, so row 1, columns 0 and 1.
    const int places[] = {0, 2, 1, 3};
    // Created in reading order of the grid, not side order, because Qt's default tab order follows
    // creation.
    for (int i : {0, 2, 1, 3}) {
        m_margins[i] = new QLineEdit(margins);
        m_margins[i]->setObjectName(QLatin1String(names[i]));
        m_margins[i]->setMaximumWidth(m_margins[i]->fontMetrics().averageCharWidth() * 10);
        auto* label = new QLabel(Text(labels[i]), margins);
        label->setBuddy(m_margins[i]);
        marginGrid->addWidget(label, places[i] / 2, 2 * (places[i] % 2));
        marginGrid->addWidget(m_margins[i], places[i] / 2, 2 * (places[i] % 2) + 1);
    }
    // The empty fifth column takes the spare width, which keeps labels and fields together on the
    // left.
    marginGrid->setColumnStretch(4, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("1"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("2"));
    // QDialog::accept is virtual, so this reaches the override below and its checks.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(paper);
    layout->addWidget(orientation);
    layout->addWidget(margins);
    layout->addWidget(buttons);
    // The layout fixes the dialog at its preferred size, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Has to come last, as it writes to controls created above.
    Exchange(false);
}

// Loads the controls from the model or, with save set, stores them into it. Returns false as soon
// as a value is refused.
bool CAFloorplanPageSetupDlg::Exchange(bool save) {
    const DDXDirection direction = save ? DDXDirection::Save : DDXDirection::Load;
    // All work is done on a copy, so a refusal halfway through leaves m_page without half of the
    // new values.
    CAFloorplanPageSetupModel values = m_page;
    std::int32_t paper = values.paper;
    bq::DDX_CBItemData(direction, m_paper, paper);
    values.paper = paper;
    if (save) {
        // The two radio buttons share a parent and exclude each other, so reading one is enough.
        values.landscape = m_landscape->isChecked();
    } else {
        m_landscape->setChecked(values.landscape);
        m_portrait->setChecked(!values.landscape);
    }
    // Each side has its own lower limit and all share the upper one. The limits are asked of the
    // copy, which already has the newly chosen paper and orientation when saving.
    for (int i = 0; i < 4; ++i)
        if (!bq::DDX_TextDouble(direction, m_margins[i], values.margins[i], values.MinMargin(i), values.MaxMargin()))
            return false;
    if (!save) return true;
    int side = 0;
    // Margins that pass one by one are now checked by the model as a set; on refusal, side says
    // which field gets the focus.
    if (!values.CheckMargins(side)) {
        GetUIState().ReportError(CAUIState::kShowPending);
        bq::FocusRefusedControl(m_margins[side]);
        return false;
    }
    m_page = values;
    return true;
}

// The dialog closes only if everything was stored; otherwise it stays open with the entries as
// typed.
void CAFloorplanPageSetupDlg::accept() {
    if (Exchange(true)) QDialog::accept();
}
