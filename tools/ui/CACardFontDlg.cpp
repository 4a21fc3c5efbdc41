/*
 * Builds the font dialog for a card line and keeps its sample in step with the controls. The
 * controls hold the choice while the dialog is open; m_format changes only in Keep, once size and
 * face have both been accepted. The colour is the exception, held in m_colour from the moment it
 * is picked. Handlers that may fail run inside CardDialogGuard, and the dialog closes as accepted
 * only at the end of Keep.
 */
#include "tools/ui/CACardFontDlg.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "common/CAUIState.h"
#include "common/TextUtil.h"
#include "platform/ui/DialogExchange.h"
#include "platform/ui/QtText.h"
#include "tools/ui/CACardDialogGuard.h"

namespace {

// The largest size the format's height in twips can take in a 16-bit
// font height, as the rich-edit controls allow.
constexpr double kMaxPoints = 1638.0;

QString Str(int id) { return bq::ToQString(LoadResString(id)); }

// Red is in the lowest byte: 0x00FF8000 gives red 0, green 128, blue 255.
QColor FromColourRef(std::uint32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// The inverse of FromColourRef; the alpha of the colour is dropped, so the top byte is 0.
std::uint32_t ToColourRef(const QColor& c) {
    return static_cast<std::uint32_t>(c.red()) | static_cast<std::uint32_t>(c.green()) << 8 |
           static_cast<std::uint32_t>(c.blue()) << 16;
}

}  // namespace

CACardFontDlg::CACardFontDlg(const CACardCharFormat& format, QWidget* parent)
    : QDialog(parent), m_format(format), m_colour(format.GetColour() & 0x00FFFFFF) {
    setWindowTitle(Str(9506));

    m_face = new QFontComboBox(this);
    m_face->setObjectName("face");
    m_face->setEditable(true);
    const QString face = bq::ToQString(format.GetFaceName());
    m_face->setCurrentFont(QFont(face));
    // Keep the stored face even when this machine lacks it and the list
    // shows the nearest one: only the user's choice changes it.
    m_face->setEditText(face);

    m_size = new QComboBox(this);
    m_size->setObjectName("size");
    m_size->setEditable(true);
    // A typed size is taken as text and does not become a new entry in the list.
    m_size->setInsertPolicy(QComboBox::NoInsert);
    for (int pt : {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 32, 36, 40, 48, 60, 72, 96})
        m_size->addItem(QString::number(pt));
    std::string size;
    // The height is in twips, 20 to a point: 210 shows as 10.5. It is set as edit text because it
    // need not be one of the listed sizes.
    FormatDouble(size, format.GetHeight() / 20.0, kBlankDouble, false, 6);
    m_size->setEditText(bq::ToQString(size));

    const std::uint32_t effects = format.GetEffects();
    // The box is checked before toggled is connected, because UpdateSample uses m_sample, which
    // does not exist yet at this point.
    auto check = [this](int textId, const char* name, bool on) {
        auto* box = new QCheckBox(Str(textId), this);
        box->setObjectName(name);
        box->setChecked(on);
        connect(box, &QCheckBox::toggled, this, &CACardFontDlg::UpdateSample);
        return box;
    };
    m_bold = check(9509, "bold", effects & CACardCharFormat::kBold);
    m_italic = check(9510, "italic", effects & CACardCharFormat::kItalic);
    m_underline = check(9511, "underline", effects & CACardCharFormat::kUnderline);
    m_strikeOut = check(9512, "strikeout", effects & CACardCharFormat::kStrikeOut);

    m_colourButton = new QPushButton(Str(9513), this);
    m_colourButton->setObjectName("colour");
    // Keeps Enter from opening the colour dialog when this button has the focus.
    m_colourButton->setAutoDefault(false);
    connect(m_colourButton, &QPushButton::clicked, this, [this] { CardDialogGuard([this] { ChooseColour(); }); });

    m_sample = new QLabel(Str(9515), this);
    m_sample->setObjectName("sample");
    m_sample->setAlignment(Qt::AlignCenter);
    m_sample->setMinimumSize(320, 90);
    m_sample->setAutoFillBackground(true);
    m_sample->setFrameShape(QFrame::StyledPanel);

    auto* form = new QFormLayout;
    auto* faceLabel = new QLabel(Str(9507), this);
    faceLabel->setBuddy(m_face);
    auto* sizeLabel = new QLabel(Str(9508), this);
    sizeLabel->setBuddy(m_size);
    form->addRow(faceLabel, m_face);
    form->addRow(sizeLabel, m_size);

    auto* styles = new QHBoxLayout;
    for (QCheckBox* box : {m_bold, m_italic, m_underline, m_strikeOut}) styles->addWidget(box);
    styles->addStretch();
    form->addRow(QString(), styles);
    auto* colourRow = new QHBoxLayout;
    colourRow->addWidget(m_colourButton);
    colourRow->addStretch();
    form->addRow(QString(), colourRow);

    auto* sampleBox = new QGroupBox(Str(9514), this);
    auto* sampleLayout = new QVBoxLayout(sampleBox);
    sampleLayout->addWidget(m_sample);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CACardFontDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CACardFontDlg::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(sampleBox);
    layout->addWidget(buttons);

    // Connected only now that all the controls exist. The text signal covers both typing and
    // picking from the list.
    connect(m_face, &QComboBox::currentTextChanged, this, &CACardFontDlg::UpdateSample);
    connect(m_size, &QComboBox::currentTextChanged, this, &CACardFontDlg::UpdateSample);
    // Sets the button's swatch and, through UpdateSample, draws the first sample.
    SetColour(m_colour);
}

// Also the entry point for callers outside the dialog, so the top byte is masked off here again.
// Needs m_colourButton and the sample's controls to exist.
void CACardFontDlg::SetColour(std::uint32_t colour) {
    m_colour = colour & 0x00FFFFFF;
    QPixmap swatch(16, 16);
    swatch.fill(FromColourRef(m_colour));
    m_colourButton->setIcon(QIcon(swatch));
    UpdateSample();
}

void CACardFontDlg::ChooseColour() {
    const QColor chosen = QColorDialog::getColor(FromColourRef(m_colour), this, Str(9517));
    // An invalid colour means the user cancelled; the current one then stays.
    if (chosen.isValid()) SetColour(ToColourRef(chosen));
}

// Reads the controls and m_colour, not m_format, so the sample shows choices that have not been
// accepted yet.
void CACardFontDlg::UpdateSample() {
    QFont font(m_face->currentText());
    bool ok = false;
    const double points = m_size->currentText().trimmed().toDouble(&ok);
    // Large sizes are shown smaller: the sample is a glance, not a proof.
    font.setPointSizeF(ok && points >= 1.0 ? std::min(points, 40.0) : 12.0);
    font.setBold(m_bold->isChecked());
    font.setItalic(m_italic->isChecked());
    font.setUnderline(m_underline->isChecked());
    font.setStrikeOut(m_strikeOut->isChecked());
    m_sample->setFont(font);
    QPalette palette = m_sample->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, FromColourRef(m_colour));
    m_sample->setPalette(palette);
}

// Overrides the dialog's accept so that OK passes through the checks. If Keep throws or returns
// early, QDialog::accept is not reached and the dialog stays open.
void CACardFontDlg::accept() {
    CardDialogGuard([this] { Keep(); });
}

void CACardFontDlg::Keep() {
    double points = 0.0;
    // The upper limit keeps the height within 16 bits: 1638 * 20 = 32760, while 1639 * 20 = 32780
    // would pass 32767. Size and face are both checked before the first write, so a refusal leaves
    // m_format as it was.
    if (!ParseDouble(bq::FromQStringLossy(m_size->currentText()), points, 1.0, kMaxPoints)) {
        GetUIState().ReportError(CAUIState::kShowPending, nullptr, MB_OK);
        bq::FocusRefusedControl(m_size);
        return;
    }
    std::string face;
    if (!bq::FromQStringOrReport(m_face->currentText().trimmed(), face)) {
        bq::FocusRefusedControl(m_face);
        return;
    }
    // An emptied face box keeps the stored face name.
    if (!face.empty()) m_format.SetFaceName(face);
    // Rounds to whole twips: 10.33 points is 206.6, kept as 207.
    m_format.SetHeight(static_cast<std::int32_t>(std::lround(points * 20.0)));
    // Clears just the four styles offered here, so that an unchecked box removes its style while
    // other effect bits survive.
    std::uint32_t effects = m_format.GetEffects() &
                            ~(CACardCharFormat::kBold | CACardCharFormat::kItalic |
                              CACardCharFormat::kUnderline | CACardCharFormat::kStrikeOut);
    if (m_bold->isChecked()) effects |= CACardCharFormat::kBold;
    if (m_italic->isChecked()) effects |= CACardCharFormat::kItalic;
    if (m_underline->isChecked()) effects |= CACardCharFormat::kUnderline;
    if (m_strikeOut->isChecked()) effects |= CACardCharFormat::kStrikeOut;
    m_format.SetEffects(effects);
    m_format.SetColour(m_colour);
    // Bits are only added to the mask, so attributes already marked as set stay marked.
    m_format.SetMask(m_format.GetMask() | CACardCharFormat::kDefaultMask);
    QDialog::accept();
}
