/*
 * Runs the dialogs that edit floor-plan components: the properties sheet, the default line, fill
 * and font, and the list of components. The sheet builds a page for each part its data holds, and
 * Store gathers the widgets back into that data for both Apply and OK. The defaults dialog shares
 * the line, fill and font pages and writes only on OK. The component list works differently: its
 * buttons act at once through the controller, and Fill then reads the list again where rows may
 * have changed.
 */
#include "floorplan/ui/CAComponentPropertiesDlg.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "common/TextUtil.h"
#include "floorplan/CAFloorplanController.h"
#include "floorplan/CAFloorplanEditStrings.h"
#include "floorplan/CAFloorplanPages.h"
#include "floorplan/ui/CAComponentPageWidgets.h"
#include "floorplan/ui/CAFloorplanRenderer.h"
#include "platform/ui/QtText.h"

namespace {

QString Str(int id) { return bq::ToQString(LoadResString(id)); }

// String table ids. kStrFirstStyle starts a run of five line styles, 9390 to 9394, which ends
// right before kStrFontFace.
enum : int {
    kStrGeneral = 9373, kStrName = 9374, kStrType = 9375, kStrSeater = 9376, kStrSeaterName = 9377,
    kStrSeaterGuests = 9378, kStrShow = 9379, kStrSeatersSheet = 9380, kStrOnlyUnplaced = 9381, kStrLine = 9382,
    kStrFill = 9383, kStrFont = 9384, kStrColour = 9385, kStrWidth = 9386, kStrStyle = 9387, kStrNoLine = 9388,
    kStrNoFill = 9389, kStrFirstStyle = 9390, kStrFontFace = 9395, kStrFontSize = 9396, kStrBold = 9397,
    kStrItalic = 9398, kStrText = 9399, kStrDefaultProperties = 9400, kStrGoTo = 9401, kStrProperties = 9402,
    kStrDelete = 9403, kStrChooseColour = 9411, kStrComponentsList = 9412,
};

// The Apply button's id, as the property sheets name it.
constexpr int kApplyId = 12321;

// Builds the button row with its fixed object names. Apply is created here but left unconnected,
// so the dialog that asks for it must wire it up.
QDialogButtonBox* OkCancel(QDialog* dlg, bool apply) {
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel |
                                         (apply ? QDialogButtonBox::Apply : QDialogButtonBox::NoButton),
                                     dlg);
    box->button(QDialogButtonBox::Ok)->setObjectName("1");
    box->button(QDialogButtonBox::Cancel)->setObjectName("2");
    if (apply) box->button(QDialogButtonBox::Apply)->setObjectName(QString::number(kApplyId));
    // accept is virtual, so this connection reaches the dialog's own override, where the fields
    // are stored before closing.
    QObject::connect(box, &QDialogButtonBox::accepted, dlg, &QDialog::accept);
    QObject::connect(box, &QDialogButtonBox::rejected, dlg, &QDialog::reject);
    return box;
}

}  // namespace

// --- Colour button ---

CAColourButton::CAColourButton(QWidget* parent) : QPushButton(parent) {
    setMinimumWidth(64);
    connect(this, &QPushButton::clicked, this, [this] {
        const QColor c = QColorDialog::getColor(CAFloorplanRenderer::ToQColor(m_colour), this, Str(kStrChooseColour));
        // A cancelled colour dialog returns an invalid colour, and the old one then stays. Red
        // goes into the low byte: red 255, green 128, blue 0 give 255 + 128 * 256 = 33023, or
        // 0x0080FF.
        if (c.isValid())
            SetColour(std::uint32_t(c.red()) | std::uint32_t(c.green()) << 8 | std::uint32_t(c.blue()) << 16);
    });
    // Draws the first swatch, black, so the button has an icon before a page sets its colour.
    SetColour(0);
}

void CAColourButton::SetColour(std::uint32_t colour) {
    // Drops the top byte, so GetColour gives back just the three colour bytes.
    m_colour = colour & 0x00FFFFFF;
    QPixmap swatch(32, 14);
    swatch.fill(CAFloorplanRenderer::ToQColor(m_colour));
    QPainter p(&swatch);
    p.setPen(palette().color(QPalette::WindowText));
    // A one-pixel outline reaches one pixel past the rectangle's width and height, so the
    // rectangle is shrunk to 31 x 13 to keep its right and bottom edges inside the swatch.
    p.drawRect(swatch.rect().adjusted(0, 0, -1, -1));
    // The painter has to finish with the pixmap before it is used as an icon.
    p.end();
    setIcon(swatch);
    setIconSize(swatch.size());
}

// --- Line, fill and font pages ---

CALinePageWidget::CALinePageWidget(QWidget* parent) : QWidget(parent) {
    auto* form = new QFormLayout(this);
    m_colour = new CAColourButton(this);
    m_colour->setObjectName("lineColour");
    m_width = new QSpinBox(this);
    m_width->setObjectName("lineWidth");
    // The spin box clamps what Set gives it: a width of 25 is shown, and read back, as 20.
    m_width->setRange(0, 20);
    m_style = new QComboBox(this);
    m_style->setObjectName("lineStyle");
    // The index in the box is the style's value, so the strings must stay in the order of the
    // style codes.
    for (int i = 0; i < 5; ++i) m_style->addItem(Str(kStrFirstStyle + i));
    m_none = new QCheckBox(Str(kStrNoLine), this);
    m_none->setObjectName("lineNone");
    form->addRow(Str(kStrColour), m_colour);
    form->addRow(Str(kStrWidth), m_width);
    form->addRow(Str(kStrStyle), m_style);
    form->addRow(m_none);
    // Ticking "no line" greys the other fields but keeps their values, so unticking it brings the
    // former line back.
    connect(m_none, &QCheckBox::toggled, this, [this](bool none) {
        m_colour->setEnabled(!none);
        m_width->setEnabled(!none);
        m_style->setEnabled(!none);
    });
}

void CALinePageWidget::Set(const CALinePage& page) {
    m_colour->SetColour(page.colour);
    m_width->setValue(static_cast<int>(page.widthPoints));
    // Styles above 4 have no entry and are shown as the last one.
    m_style->setCurrentIndex(static_cast<int>(std::min<std::uint32_t>(page.style, 4)));
    // toggled fires only on a change. The fields start enabled and the box unticked, so the two
    // agree even when this call changes nothing.
    m_none->setChecked(page.transparent);
}

// The colour, width and style are returned even with "no line" ticked. A box with no selection has
// index -1, which becomes style 0.
CALinePage CALinePageWidget::Get() const {
    return {m_colour->GetColour(), m_none->isChecked(), static_cast<std::uint32_t>(m_width->value()),
            static_cast<std::uint32_t>(std::max(0, m_style->currentIndex()))};
}

CAFillPageWidget::CAFillPageWidget(QWidget* parent) : QWidget(parent) {
    auto* form = new QFormLayout(this);
    m_colour = new CAColourButton(this);
    m_colour->setObjectName("fillColour");
    m_none = new QCheckBox(Str(kStrNoFill), this);
    m_none->setObjectName("fillNone");
    form->addRow(Str(kStrColour), m_colour);
    form->addRow(m_none);
    connect(m_none, &QCheckBox::toggled, m_colour, [this](bool none) { m_colour->setEnabled(!none); });
}

void CAFillPageWidget::Set(const CAFillPage& page) {
    m_colour->SetColour(page.colour);
    m_none->setChecked(page.transparent);
}

// The colour is kept alongside the tick, so a fill that is switched off still remembers it.
CAFillPage CAFillPageWidget::Get() const { return {m_colour->GetColour(), m_none->isChecked()}; }

CAFontPageWidget::CAFontPageWidget(QWidget* parent) : QWidget(parent) {
    auto* form = new QFormLayout(this);
    m_face = new QFontComboBox(this);
    m_face->setObjectName("fontFace");
    m_size = new QSpinBox(this);
    m_size->setObjectName("fontSize");
    // Sizes outside 4 to 144 points are clamped when set: 200 comes back as 144.
    m_size->setRange(4, 144);
    m_colour = new CAColourButton(this);
    m_colour->setObjectName("fontColour");
    m_bold = new QCheckBox(Str(kStrBold), this);
    m_bold->setObjectName("fontBold");
    m_italic = new QCheckBox(Str(kStrItalic), this);
    m_italic->setObjectName("fontItalic");
    form->addRow(Str(kStrFontFace), m_face);
    form->addRow(Str(kStrFontSize), m_size);
    form->addRow(Str(kStrColour), m_colour);
    form->addRow(m_bold);
    form->addRow(m_italic);
}

void CAFontPageWidget::Set(const CAFontPage& page) {
    m_face->setCurrentFont(QFont(bq::ToQString(page.face)));
    m_size->setValue(static_cast<int>(page.pointSize));
    m_colour->SetColour(page.colour);
    m_bold->setChecked(page.bold);
    m_italic->setChecked(page.italic);
}

CAFontPage CAFontPageWidget::Get() const {
    // A face the code page cannot spell keeps the nearest spelling; it only
    // names a font.
    return {bq::FromQStringLossy(m_face->currentFont().family()), static_cast<std::uint32_t>(m_size->value()),
            m_colour->GetColour(), m_bold->isChecked(), m_italic->isChecked()};
}

// --- The properties sheet ---

CAComponentPropertiesDlg::CAComponentPropertiesDlg(CAComponentPropertiesSheet& sheet, std::function<void()> apply,
                                                   QWidget* parent)
    : QDialog(parent), m_sheet(sheet), m_apply(std::move(apply)) {
    setObjectName("componentProperties");
    setWindowTitle(Str(sheet.GetCaptionId()));
    auto* layout = new QVBoxLayout(this);
    m_pages = new QTabWidget(this);
    // Every page's tab in sight: the dialog grows to show them.
    m_pages->setUsesScrollButtons(false);
    layout->addWidget(m_pages);
    const bool editable = !sheet.IsReadOnly();

    // The Seater page stands where the General page would.
    auto* general = new QWidget;
    auto* form = new QFormLayout(general);
    m_name = new QLineEdit(bq::ToQString(sheet.name), general);
    m_name->setObjectName("1062");
    m_name->setEnabled(sheet.CanEditName());
    // Shown for information only; Store does not read it back.
    auto* type = new QLineEdit(bq::ToQString(sheet.type), general);
    type->setObjectName("1067");
    type->setReadOnly(true);
    form->addRow(Str(kStrName), m_name);
    form->addRow(Str(kStrType), type);
    // With a seater page the text field is not created, even if the sheet has a text, and Store
    // then leaves that text alone.
    if (CAFloorplanSeaterPage* page = sheet.GetSeaterPage()) {
        m_seaters = new QComboBox(general);
        m_seaters->setObjectName("1080");
        m_seaters->setMinimumContentsLength(24);
        m_guests = new QListWidget(general);
        m_guests->setObjectName("1081");
        m_guests->setMinimumHeight(120);
        m_sheets = new QComboBox(general);
        m_sheets->setObjectName("1083");
        m_onlyUnplaced = new QCheckBox(Str(kStrOnlyUnplaced), general);
        m_onlyUnplaced->setObjectName("1082");
        form->addRow(Str(kStrSeaterName), m_seaters);
        form->addRow(new QLabel(Str(kStrSeaterGuests), general));
        form->addRow(m_guests);
        auto* show = new QGroupBox(Str(kStrShow), general);
        auto* showForm = new QFormLayout(show);
        showForm->addRow(Str(kStrSeatersSheet), m_sheets);
        showForm->addRow(m_onlyUnplaced);
        form->addRow(show);
        const bool on = page->IsEnabled();
        // Replaces the setting made above: the name now needs both an enabled seater page and the
        // sheet's permission.
        m_name->setEnabled(on && sheet.CanEditName());
        for (QWidget* w : std::initializer_list<QWidget*>{m_seaters, m_guests, m_sheets, m_onlyUnplaced})
            w->setEnabled(on);
        // The first fill comes before the signals are connected, so it cannot be mistaken for a
        // user's choice.
        ShowSeaterPage();
        // The handlers below share one pattern: ignore changes made while filling, pass the user's
        // choice to the seater page, then show the page again, as one choice may alter the other
        // lists. Index -1 means that the box has no selection, and is ignored.
        connect(m_seaters, &QComboBox::currentIndexChanged, this, [this](int index) {
            if (m_filling || index < 0) return;
            m_sheet.GetSeaterPage()->OnSeaterChange(index);
            ShowSeaterPage();
        });
        connect(m_sheets, &QComboBox::currentIndexChanged, this, [this](int index) {
            if (m_filling || index < 0) return;
            m_sheet.GetSeaterPage()->OnSheetChange(index);
            ShowSeaterPage();
        });
        connect(m_onlyUnplaced, &QCheckBox::toggled, this, [this](bool only) {
            if (m_filling) return;
            m_sheet.GetSeaterPage()->OnOnlyUnplaced(only);
            ShowSeaterPage();
        });
        // addTab takes ownership of the page, which is why the pages can be created without a
        // parent.
        m_pages->addTab(general, Str(kStrSeater));
    } else {
        if (sheet.text) {
            m_text = new QPlainTextEdit(bq::ToQStringMultiline(*sheet.text), general);
            m_text->setObjectName("text");
            m_text->setEnabled(editable);
            form->addRow(Str(kStrText), m_text);
        }
        m_pages->addTab(general, Str(kStrGeneral));
    }
    // From here on a page exists only if the sheet holds that part. Store tests the same pointers,
    // so a part without a page is not written.
    if (sheet.line) {
        m_line = new CALinePageWidget;
        m_line->Set(*sheet.line);
        m_line->setEnabled(editable);
        m_pages->addTab(m_line, Str(kStrLine));
    }
    if (sheet.fill) {
        m_fill = new CAFillPageWidget;
        m_fill->Set(*sheet.fill);
        m_fill->setEnabled(editable);
        m_pages->addTab(m_fill, Str(kStrFill));
    }
    if (sheet.font) {
        m_font = new CAFontPageWidget;
        m_font->Set(*sheet.font);
        m_font->setEnabled(editable);
        m_pages->addTab(m_font, Str(kStrFont));
    }
    if (sheet.position) {
        // No `editable` flag is passed here: the fields are enabled from the rights held in the
        // position page itself.
        m_position = new CAPositionPageWidget(*sheet.position, Str(UnitNameId(sheet.position->unit)));
        m_pages->addTab(m_position, Str(kStrPositionPage));
    }
    if (sheet.rights) {
        m_rights = new CAEditRightsPageWidget(*sheet.rights, editable);
        m_pages->addTab(m_rights, Str(kStrEditPage));
    }
    if (sheet.label) {
        m_label = new CALabelPageWidget(*sheet.label, editable);
        m_pages->addTab(m_label, Str(kStrLabelsPage));
    }
    // Apply is off for a read-only sheet, while OK remains and still goes through Store.
    QDialogButtonBox* buttons = OkCancel(this, true);
    buttons->button(QDialogButtonBox::Apply)->setEnabled(editable);
    connect(buttons->button(QDialogButtonBox::Apply), &QPushButton::clicked, this, &CAComponentPropertiesDlg::OnApply);
    layout->addWidget(buttons);
}

// Rebuilds the seater widgets from the page's state, which is the one source of what they show. It
// runs after every choice, including from inside the signal of the very box it refills.
void CAComponentPropertiesDlg::ShowSeaterPage() {
    CAFloorplanSeaterPage* page = m_sheet.GetSeaterPage();
    if (!page) return;
    // Clearing, filling and selecting all emit change signals; the flag keeps the handlers from
    // passing these to the page and calling this method again.
    m_filling = true;
    // The sheet names are reloaded only when their number differs from the box, as on the first
    // call, when the box is empty.
    if (m_sheets->count() != static_cast<int>(page->GetSheetNames().size())) {
        m_sheets->clear();
        for (const std::string& n : page->GetSheetNames()) m_sheets->addItem(bq::ToQString(n));
    }
    m_sheets->setCurrentIndex(page->GetChosenSheet());
    m_seaters->clear();
    // The entries keep the order of GetSeaters, because the handler passes the chosen index, not
    // the id, to OnSeaterChange.
    for (const auto& e : page->GetSeaters()) m_seaters->addItem(bq::ToQString(e.text), e.seaterId);
    m_seaters->setCurrentIndex(page->GetChosenItem());
    m_guests->clear();
    for (const std::string& g : page->GetGuests()) m_guests->addItem(bq::ToQString(g));
    // The flag is a static member, so the choice is shared between seater pages and outlives this
    // dialog.
    m_onlyUnplaced->setChecked(CAFloorplanSeaterPage::s_onlyUnplaced);
    m_filling = false;
}

// Moves the widgets' values into m_sheet, page by page, and stops at the first one refused. Pages
// stored before that point keep their new values in m_sheet, so callers must act on the sheet only
// after true.
bool CAComponentPropertiesDlg::Store() {
    // A disabled name is skipped, which leaves the sheet's name as it is.
    if (m_name && m_name->isEnabled()) {
        std::string name;
        if (!bq::FromQStringOrReport(m_name->text(), name)) {
            // The focus goes back to the refused field so the user can correct it at once.
            m_name->setFocus();
            return false;
        }
        m_sheet.name = name;
    }
    if (m_text && m_text->isEnabled()) {
        std::string text;
        if (!bq::FromQStringOrReport(m_text->toPlainText(), text, true)) {
            m_text->setFocus();
            return false;
        }
        m_sheet.text = text;
    }
    if (m_line) m_sheet.line = m_line->Get();
    if (m_fill) m_sheet.fill = m_fill->Get();
    if (m_font) m_sheet.font = m_font->Get();
    if (m_position && !m_position->Store(*m_sheet.position)) {
        // The refused field may be on a hidden tab, so its page is brought to the front.
        m_pages->setCurrentWidget(m_position);
        return false;
    }
    if (m_rights) m_sheet.rights = m_rights->Get();
    if (m_label && !m_label->Store(*m_sheet.label)) {
        m_pages->setCurrentWidget(m_label);
        return false;
    }
    return true;
}

// Stores and applies while the dialog stays open; a refused field stops it before the callback.
void CAComponentPropertiesDlg::OnApply() {
    if (!Store()) return;
    // Calling an empty std::function would throw, so a dialog made without a callback only stores.
    if (m_apply) m_apply();
}

// OK stores and closes but does not call m_apply: the caller applies the sheet once the dialog
// reports that it was accepted. A refused field keeps the dialog open.
void CAComponentPropertiesDlg::accept() {
    if (!Store()) return;
    QDialog::accept();
}

// --- Default Properties ---

CADefaultPropertiesDlg::CADefaultPropertiesDlg(dg::DrawDefaults& defaults, QWidget* parent)
    : QDialog(parent), m_defaults(defaults) {
    setObjectName("defaultProperties");
    setWindowTitle(Str(kStrDefaultProperties));
    auto* layout = new QVBoxLayout(this);
    auto* pages = new QTabWidget(this);
    m_line = new CALinePageWidget;
    // The pages hold their own values, so m_defaults stays unchanged until OK, and Cancel has
    // nothing to undo.
    m_line->Set(LinePageOf(defaults.line));
    m_fill = new CAFillPageWidget;
    m_fill->Set(FillPageOf(defaults.fill));
    m_font = new CAFontPageWidget;
    m_font->Set(FontPageOf(defaults.font));
    pages->addTab(m_line, Str(kStrLine));
    pages->addTab(m_fill, Str(kStrFill));
    pages->addTab(m_font, Str(kStrFont));
    layout->addWidget(pages);
    layout->addWidget(OkCancel(this, false));
}

void CADefaultPropertiesDlg::accept() {
    // The current default goes in beside the page's values, so each conversion has both to work
    // from.
    m_defaults.line = LineOf(m_line->Get(), m_defaults.line);
    m_defaults.fill = FillOf(m_fill->Get(), m_defaults.fill);
    m_defaults.font = FontOf(m_font->Get(), m_defaults.font);
    QDialog::accept();
}

// --- Components dialog ---

CAComponentsDlg::CAComponentsDlg(CAComponentsList& list, CAFloorplanController& controller, QWidget* parent)
    : QDialog(parent), m_components(list), m_controller(controller) {
    setObjectName("22017");
    setWindowTitle(Str(kStrComponentsCaption));
    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(Str(kStrComponentsList), this));
    m_list = new QListWidget(this);
    m_list->setObjectName("components");
    // Several rows may be selected, and the buttons act on all of them together.
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setMinimumSize(260, 240);
    left->addWidget(m_list);
    layout->addLayout(left, 1);
    // The actions take effect at once, so the dialog has OK but no Cancel.
    auto* buttons = new QDialogButtonBox(Qt::Vertical, this);
    QPushButton* ok = buttons->addButton(QDialogButtonBox::Ok);
    ok->setObjectName("1");
    m_goTo = buttons->addButton(Str(kStrGoTo), QDialogButtonBox::ActionRole);
    m_goTo->setObjectName("1081");
    m_properties = buttons->addButton(Str(kStrProperties), QDialogButtonBox::ActionRole);
    m_properties->setObjectName("properties");
    m_delete = buttons->addButton(Str(kStrDelete), QDialogButtonBox::ActionRole);
    m_delete->setObjectName("delete");
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_goTo, &QPushButton::clicked, this, [this] {
        // Row numbers are positions in m_components and hold only until the next Refresh, so they
        // are turned into components before Fill runs.
        const std::vector<int> rows = SelectedRows();
        if (!rows.empty()) m_controller.SelectAndShow(m_components.ComponentsOf(rows));
    });
    connect(m_properties, &QPushButton::clicked, this, [this] {
        const std::vector<int> rows = SelectedRows();
        if (rows.empty()) return;
        // OnProperties takes no components and works from the controller's selection, so the rows
        // have to be selected in the plan first.
        m_controller.SelectAndShow(m_components.ComponentsOf(rows));
        m_controller.OnProperties();
        // The properties may have changed what the rows say, so the list is read again.
        Fill();
    });
    connect(m_delete, &QPushButton::clicked, this, [this] {
        const std::vector<int> rows = SelectedRows();
        if (rows.empty()) return;
        // The deletion too works on the controller's selection, which must be replaced first;
        // otherwise whatever was selected in the plan before would go.
        m_controller.Select(m_components.ComponentsOf(rows));
        m_controller.DeleteSelection();
        // The deleted rows must leave the list before its row numbers are used again.
        Fill();
    });
    connect(m_list, &QListWidget::itemSelectionChanged, this, &CAComponentsDlg::UpdateButtons);
    // A double click goes through the button, so it does the same as Go To and does nothing while
    // that button is disabled.
    connect(m_list, &QListWidget::itemDoubleClicked, m_goTo, &QPushButton::click);
    Fill();
}

// Walks the list from the top, so the rows come out in ascending order, whatever order they were
// selected in.
std::vector<int> CAComponentsDlg::SelectedRows() const {
    std::vector<int> rows;
    for (int i = 0; i < m_list->count(); ++i)
        if (m_list->item(i)->isSelected()) rows.push_back(i);
    return rows;
}

// Refresh comes before the texts are read, and the rows are added in the order of GetTexts, so
// that a row number means the same component in both. Clearing the list also drops the selection.
void CAComponentsDlg::Fill() {
    m_components.Refresh();
    m_list->clear();
    for (const std::string& t : m_components.GetTexts()) m_list->addItem(bq::ToQString(t));
    // Called directly, so that the buttons are right after a refill even if no selection signal
    // arrives.
    UpdateButtons();
}

// With no row selected all three actions are off; OK is not affected.
void CAComponentsDlg::UpdateButtons() {
    const bool any = !SelectedRows().empty();
    m_goTo->setEnabled(any);
    m_properties->setEnabled(any);
    m_delete->setEnabled(any);
}
