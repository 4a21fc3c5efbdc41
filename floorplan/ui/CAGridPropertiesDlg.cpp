/*
 * Edits the grid's visibility, snapping, spacings and colour on a page model that the caller owns.
 * The constructor builds the controls and loads them from the page; the chosen colour then lives
 * in m_colour, as no control holds it. The page is written only in accept, after both spacings
 * have passed their checks, so Cancel or a refused entry leaves it unchanged.
 */
#include "floorplan/ui/CAGridPropertiesDlg.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/TextUtil.h"
#include "floorplan/CAFloorplanPages.h"
#include "floorplan/CAFloorplanStringIds.h"
#include "floorplan/ui/CAFloorplanRenderer.h"
#include "platform/ui/DialogExchange.h"
#include "platform/ui/QtText.h"

namespace {
QString Text(int id) { return bq::ToQString(LoadResString(id)); }
// Spacings show as many digits as the event's numbers hold.
constexpr int kDigits = 6;
}  // namespace

CAGridPropertiesDlg::CAGridPropertiesDlg(CAGridPropertiesModel& page, QWidget* parent)
    : QDialog(parent), m_page(page) {
    setWindowTitle(Text(kStrGridCaption));
    m_show = new QCheckBox(Text(kStrShowGrid), this);
    m_show->setObjectName("showGrid");
    m_snap = new QCheckBox(Text(kStrSnapToGrid), this);
    m_snap->setObjectName("snapToGrid");
    m_angleSnap = new QCheckBox(Text(kStrAngleSnap), this);
    m_angleSnap->setObjectName("angleSnap");
    m_horizontal = new QLineEdit(this);
    m_horizontal->setObjectName("horizontalSpacing");
    m_vertical = new QLineEdit(this);
    m_vertical->setObjectName("verticalSpacing");
    m_colourButton = new QPushButton(this);
    m_colourButton->setObjectName("gridColour");
    m_colourButton->setMinimumWidth(64);

    const QString unit = Text(UnitNameId(page.unit));
    auto* grid = new QGridLayout;
    auto* hLabel = new QLabel(Text(kStrHorizontalSpacing), this);
    // The buddy lets a mnemonic in the label move the focus to the field beside it.
    hLabel->setBuddy(m_horizontal);
    auto* vLabel = new QLabel(Text(kStrVerticalSpacing), this);
    vLabel->setBuddy(m_vertical);
    auto* cLabel = new QLabel(Text(kStrGridColour), this);
    cLabel->setBuddy(m_colourButton);
    grid->addWidget(hLabel, 0, 0);
    grid->addWidget(m_horizontal, 0, 1);
    grid->addWidget(new QLabel(unit, this), 0, 2);
    grid->addWidget(vLabel, 1, 0);
    grid->addWidget(m_vertical, 1, 1);
    grid->addWidget(new QLabel(unit, this), 1, 2);
    grid->addWidget(cLabel, 2, 0);
    grid->addWidget(m_colourButton, 2, 1, Qt::AlignLeft);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // QDialog::accept is virtual, so OK runs this class's accept and its checks.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_colourButton, &QPushButton::clicked, this, [this] {
        const QColor c = QColorDialog::getColor(m_colour, this, Text(kStrChooseGridColour));
        // A cancelled colour dialog returns an invalid colour, and the earlier choice is kept. A
        // valid one changes only m_colour and the swatch.
        if (c.isValid()) {
            m_colour = c;
            ShowColour();
        }
    });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_show);
    layout->addWidget(m_snap);
    layout->addWidget(m_angleSnap);
    layout->addSpacing(6);
    layout->addLayout(grid);
    layout->addStretch();
    layout->addWidget(buttons);

    // DDX_Check exchanges ints, so the page's flags pass through locals here and return through
    // "!= 0" in accept.
    int show = page.visible, snap = page.snap, angle = page.angleSnap;
    bq::DDX_Check(DDXDirection::Load, m_show, show);
    bq::DDX_Check(DDXDirection::Load, m_snap, snap);
    bq::DDX_Check(DDXDirection::Load, m_angleSnap, angle);
    // Loading and saving use the same limits, blank value and digits; change them in both places
    // together.
    bq::DDX_TextDouble(DDXDirection::Load, m_horizontal, page.spacingX, page.MinSpacing(), page.MaxSpacing(),
                       kBlankDouble, kDigits);
    bq::DDX_TextDouble(DDXDirection::Load, m_vertical, page.spacingY, page.MinSpacing(), page.MaxSpacing(),
                       kBlankDouble, kDigits);
    m_colour = CAFloorplanRenderer::ToQColor(page.colour);
    ShowColour();
}

void CAGridPropertiesDlg::ShowColour() {
    QPixmap swatch(40, 14);
    swatch.fill(m_colour);
    // A one-pixel outline extends one pixel past the given width and height, so 39 by 13 frames
    // the whole 40 by 14 swatch. The temporary painter ends with the statement, before the pixmap
    // is used.
    QPainter(&swatch).drawRect(0, 0, 39, 13);
    m_colourButton->setIcon(QIcon(swatch));
    // Without this the button would fit the swatch to its default icon size.
    m_colourButton->setIconSize(swatch.size());
}

// Each failed spacing returns before the base accept, which keeps the dialog open.
void CAGridPropertiesDlg::accept() {
    // The spacings are read into locals, so a valid horizontal value does not reach the page when
    // the vertical one fails.
    double x = m_page.spacingX, y = m_page.spacingY;
    if (!bq::DDX_TextDouble(DDXDirection::Save, m_horizontal, x, m_page.MinSpacing(), m_page.MaxSpacing(),
                            kBlankDouble, kDigits))
        return;
    if (!bq::DDX_TextDouble(DDXDirection::Save, m_vertical, y, m_page.MinSpacing(), m_page.MaxSpacing(),
                            kBlankDouble, kDigits))
        return;
    int show = 0, snap = 0, angle = 0;
    bq::DDX_Check(DDXDirection::Save, m_show, show);
    bq::DDX_Check(DDXDirection::Save, m_snap, snap);
    bq::DDX_Check(DDXDirection::Save, m_angleSnap, angle);
    m_page.visible = show != 0;
    m_page.snap = snap != 0;
    m_page.angleSnap = angle != 0;
    m_page.spacingX = x;
    m_page.spacingY = y;
    // Red takes the low byte, green the next and blue the third: red 0x80, green 0x58 and blue
    // 0x30 give 0x305880. Alpha is dropped. The order must agree with ToQColor, which reads this
    // field when the dialog loads.
    m_page.colour = std::uint32_t(m_colour.red()) | std::uint32_t(m_colour.green()) << 8 |
                    std::uint32_t(m_colour.blue()) << 16;
    QDialog::accept();
}
