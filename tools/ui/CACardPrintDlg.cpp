/*
 * Builds the placement card dialog and moves values between its controls and a working print held
 * by m_page. Most handlers follow one cycle: DoDataExchange(true) reads the controls, a
 * CACardPrintPage method acts on the values, DoDataExchange(false) shows the result, and
 * ShowPreview repaints the sample card. While the program fills controls, m_filling is set so that
 * the signals this raises do not start another cycle. The page's Apply is called when the dialog
 * is accepted, after a last successful read. Printing uses the host's printer when it supplies one
 * and the program's own otherwise.
 */
#include "tools/ui/CACardPrintDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <limits>

#include "common/TextUtil.h"
#include "model/CAEvent.h"
#include "platform/ui/DialogExchange.h"
#include "platform/ui/QtText.h"
#include "tools/ui/CACardDialogGuard.h"
#include "tools/ui/CACardFontDlg.h"
#include "tools/ui/CACardPainterSurface.h"
#include "tools/ui/CACardPreview.h"
#include "tools/ui/CACardTypeDlg.h"

namespace {

// The numeric id becomes the Qt object name, by which a control can be looked up. The same pointer
// comes back, so creating and naming fit in one expression.
template <typename Widget>
Widget* Named(Widget* widget, int id) {
    widget->setObjectName(QString::number(id));
    return widget;
}

// Auto-default is off because a focused auto-default button would take over the Enter key from
// Close.
QPushButton* Button(QWidget* parent, int id, const char* text) {
    auto* button = Named(new QPushButton(QString::fromLatin1(text), parent), id);
    button->setAutoDefault(false);
    return button;
}

QLabel* Label(QWidget* parent, const char* text, QWidget* buddy) {
    auto* label = new QLabel(QString::fromLatin1(text), parent);
    label->setBuddy(buddy);
    return label;
}

// Marks the controls as being filled by the program while it lives.
class Filling {
public:
    // The old value is restored rather than cleared, so these may nest: when FillItemList returns
    // inside DoDataExchange, the flag stays set until the outer one ends. Being a destructor, it
    // also works on early returns and exceptions.
    explicit Filling(bool& flag) : m_flag(flag), m_was(flag) { m_flag = true; }
    ~Filling() { m_flag = m_was; }
    Filling(const Filling&) = delete;
    Filling& operator=(const Filling&) = delete;

private:
    bool& m_flag;
    bool m_was;
};

// Selects `index` in a combo box, or nothing when the list has no such
// entry.
void SelectIndex(QComboBox* combo, int index) {
    // An index of -1 clears the choice, so a stored value outside the list shows as empty instead
    // of as a wrong entry.
    combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
}

}  // namespace

// The controls are created and laid out first, then connected, and loaded last, since loading
// touches nearly all of them. Parents own the widgets, so nothing is deleted here.
CACardPrintDlg::CACardPrintDlg(CAEvent& event, CACardDialogHost host, QWidget* parent)
    : QDialog(parent), m_page(event), m_host(std::move(host)) {
    setWindowTitle(QStringLiteral("Placement Cards"));
    setObjectName(QStringLiteral("114"));

    // What is printed.
    m_printKind = Named(new QComboBox(this), 1000);
    // The order of the names matters: the entry at index 0 is print kind 1, as DoDataExchange
    // converts it.
    for (const char* name : CACardPrintPage::kPrintKindNames) m_printKind->addItem(bq::ToQString(name));
    m_sheet = Named(new QComboBox(this), 1122);
    m_sheet->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_sheet->setMinimumContentsLength(12);
    m_first = Named(new QLineEdit(this), 1064);
    m_last = Named(new QLineEdit(this), 1067);
    for (QLineEdit* edit : {m_first, m_last}) {
        edit->setAlignment(Qt::AlignRight);
        // Room for six digits plus 16 pixels for the frame; longer numbers can still be typed.
        edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 16);
    }
    auto* what = new QHBoxLayout;
    what->addWidget(Label(this, "Print : ", m_printKind));
    what->addWidget(m_printKind);
    what->addSpacing(12);
    what->addWidget(Label(this, "Sheet : ", m_sheet));
    what->addWidget(m_sheet);
    what->addSpacing(12);
    what->addWidget(Label(this, "Cards : ", m_first));
    what->addWidget(m_first);
    what->addWidget(Label(this, "To : ", m_last));
    what->addWidget(m_last);
    what->addStretch();

    // The stock.
    auto* media = new QGroupBox(QStringLiteral("Media "), this);
    m_stock = Named(new QComboBox(media), 1165);
    // Here the position is the value itself: it is stored as m_cardType and OnDetails uses it as
    // an index into the event's card types.
    for (const char* name : CACardPrintPage::kStockNames) m_stock->addItem(bq::ToQString(name));
    m_border = Named(new QCheckBox(QStringLiteral("Print Border Around Labels"), media), 1179);
    m_details = Button(media, 1163, "De&tails...");
    auto* mediaLayout = new QGridLayout(media);
    mediaLayout->addWidget(m_stock, 0, 0);
    mediaLayout->addWidget(m_details, 0, 1);
    mediaLayout->addWidget(m_border, 1, 0, 1, 2);
    mediaLayout->setColumnStretch(0, 1);

    // The lines and their items.
    auto* lines = new QGroupBox(this);
    m_location = Named(new QComboBox(lines), 1177);
    for (const char* name : CACardPrintPage::kLocationNames) m_location->addItem(bq::ToQString(name));
    m_font = Button(lines, 1164, "&Font...");
    m_items = Named(new QListWidget(lines), 1003);
    m_items->setSelectionMode(QAbstractItemView::SingleSelection);
    m_items->setMinimumHeight(m_items->fontMetrics().height() * 6);
    m_field = Named(new QComboBox(lines), 1178);
    // The width follows the 18 characters set below, so a long field name does not widen the
    // dialog.
    m_field->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_field->setMinimumContentsLength(18);
    m_text = Named(new QLineEdit(lines), 1162);
    m_alignment = Named(new QComboBox(lines), 1166);
    for (const char* name : CACardPrintPage::kAlignmentNames) m_alignment->addItem(bq::ToQString(name));
    m_insert = Button(lines, 1063, "&Insert");
    m_update = Button(lines, 1022, "&Update");
    m_delete = Button(lines, 1020, "&Delete");

    auto* locationRow = new QHBoxLayout;
    locationRow->addWidget(Label(lines, "Location ", m_location));
    locationRow->addWidget(m_location, 1);
    locationRow->addWidget(m_font);
    auto* editor = new QFormLayout;
    editor->addRow(Label(lines, "Field ", m_field), m_field);
    editor->addRow(Label(lines, "Text ", m_text), m_text);
    editor->addRow(Label(lines, "Alignment ", m_alignment), m_alignment);
    auto* itemButtons = new QHBoxLayout;
    itemButtons->addStretch();
    itemButtons->addWidget(m_insert);
    itemButtons->addWidget(m_update);
    itemButtons->addWidget(m_delete);
    auto* linesLayout = new QVBoxLayout(lines);
    linesLayout->addLayout(locationRow);
    linesLayout->addWidget(Label(lines, "Items", m_items));
    linesLayout->addWidget(m_items, 1);
    linesLayout->addLayout(editor);
    linesLayout->addLayout(itemButtons);

    // What the first card will look like.
    auto* previewBox = new QGroupBox(QStringLiteral("Preview "), this);
    m_preview = new CACardPreview(previewBox);
    m_preview->setObjectName("preview");
    auto* previewLayout = new QVBoxLayout(previewBox);
    previewLayout->addWidget(m_preview);

    auto* buttons = new QDialogButtonBox(this);
    // As an action button it leaves the dialog open when clicked.
    m_print = Button(this, 1160, "&Print...");
    buttons->addButton(m_print, QDialogButtonBox::ActionRole);
    // The accept role makes Close emit accepted, which leads to accept() and so to applying the
    // changes.
    QPushButton* close = Named(buttons->addButton(QStringLiteral("Close"), QDialogButtonBox::AcceptRole), 1);
    close->setDefault(true);
    QPushButton* help = Named(buttons->addButton(QStringLiteral("Help"), QDialogButtonBox::HelpRole), 9);
    // Disabled without a help function, since the click handler calls it unchecked.
    help->setEnabled(static_cast<bool>(m_host.showHelp));

    auto* left = new QVBoxLayout;
    left->addWidget(media);
    left->addWidget(lines, 1);
    auto* body = new QHBoxLayout;
    body->addLayout(left);
    body->addWidget(previewBox, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(what);
    layout->addLayout(body, 1);
    layout->addWidget(buttons);

    QWidget* order[] = {m_printKind, m_sheet,    m_first, m_last,  m_print,     close,     help,
                        m_stock,     m_border,   m_details, m_location, m_font,  m_items,
                        m_field,     m_text,     m_alignment, m_insert, m_update, m_delete};
    for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

    // Each handler runs guarded: no failure may reach Qt's event loop.
    auto on = [this](void (CACardPrintDlg::*handler)()) {
        // Captures by value, because the returned function is called long after the constructor
        // and its locals are gone. m_filling is tested at the time of the signal, not when
        // connecting.
        return [this, handler] {
            if (!m_filling) CardDialogGuard([this, handler] { (this->*handler)(); });
        };
    };
    // activated is emitted for the user's choices alone, not when the program sets the index.
    connect(m_printKind, &QComboBox::activated, this, on(&CACardPrintDlg::OnPrintKindChange));
    connect(m_sheet, &QComboBox::activated, this, on(&CACardPrintDlg::OnSheetChange));
    connect(m_field, &QComboBox::activated, this, on(&CACardPrintDlg::OnFieldChange));
    connect(m_location, &QComboBox::activated, this, on(&CACardPrintDlg::OnLocationChange));
    // The selection, not the current row: a click makes the row current
    // before it selects it.
    connect(m_items, &QListWidget::itemSelectionChanged, this, on(&CACardPrintDlg::OnItemSelection));
    connect(m_insert, &QPushButton::clicked, this, on(&CACardPrintDlg::OnInsert));
    connect(m_update, &QPushButton::clicked, this, on(&CACardPrintDlg::OnUpdate));
    connect(m_delete, &QPushButton::clicked, this, on(&CACardPrintDlg::OnDelete));
    connect(m_font, &QPushButton::clicked, this, on(&CACardPrintDlg::OnFont));
    connect(m_details, &QPushButton::clicked, this, on(&CACardPrintDlg::OnDetails));
    connect(m_print, &QPushButton::clicked, this, on(&CACardPrintDlg::OnPrint));
    connect(buttons, &QDialogButtonBox::accepted, this, &CACardPrintDlg::accept);
    connect(help, &QPushButton::clicked, this, [this] {
        CardDialogGuard([this] { m_host.showHelp(kHelpContext); });
    });
    // The stock, the border and the range only change what the preview
    // shows until the controls are read.
    connect(m_stock, &QComboBox::activated, this, [this](int index) {
        if (m_filling || index < 0) return;
        // Stored directly, without a full exchange, so a half-typed number elsewhere does not get
        // in the way of trying out a stock.
        m_page.m_print.m_cardType = index;
        ShowPreview();
    });
    connect(m_border, &QCheckBox::toggled, this, [this](bool on) {
        // toggled also fires when the program sets the box, so the flag is what keeps a load from
        // writing back.
        if (m_filling) return;
        m_page.m_print.m_border = on ? 1 : 0;
        ShowPreview();
    });
    for (QLineEdit* edit : {m_first, m_last})
        connect(edit, &QLineEdit::textEdited, this, [this] { ShowPreview(); });

    // The controls as the working print has them, then the lists that
    // depend on the print kind.
    DoDataExchange(false);
    // The sheet list is still empty, so the load above stopped after the print kind, and the save
    // that starts this call stops there too. Nothing blank is read into the print before the lists
    // are filled and loaded.
    OnPrintKindChange();
}

// With save the controls are read into m_page, otherwise they are set from it. False means a value
// was refused; the exchange stops there, and values before it have already been stored. The
// callers therefore return or restore the display instead of going on. withRange false leaves the
// two card numbers out.
bool CACardPrintDlg::DoDataExchange(bool save, bool withRange) {
    const DDXDirection dir = save ? DDXDirection::Save : DDXDirection::Load;
    CACardPrint& print = m_page.m_print;
    const Filling filling(m_filling);
    // Runs EnableControls on every way out, including the early returns. It is declared after the
    // Filling object and so is destroyed first, while m_filling is still set.
    struct Enables {
        CACardPrintDlg* dlg;
        ~Enables() { dlg->EnableControls(); }
    } enables{this};

    if (save) {
        // An empty choice has index -1 and keeps the stored kind.
        if (m_printKind->currentIndex() >= 0) print.m_printKind = m_printKind->currentIndex() + 1;
    } else {
        SelectIndex(m_printKind, print.m_printKind - 1);
    }
    // Without a sheet chosen (before the list is filled) nothing further is
    // exchanged.
    if (save) {
        if (m_sheet->currentIndex() < 0) return true;
        // The first entry stands for sheet -1, so list positions are one ahead of sheet numbers:
        // entry 3 is sheet 2.
        print.m_sheet = m_sheet->currentIndex() - 1;
    } else {
        SelectIndex(m_sheet, print.m_sheet + 1);
        if (m_sheet->currentIndex() < 0) return true;
    }
    if (withRange) {
        // The full 32-bit range is allowed, so no limit on card numbers is set at this point.
        constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
        constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
        if (!bq::DDX_TextInt(dir, m_first, m_page.m_firstCard, kMin, kMax)) return false;
        if (!bq::DDX_TextInt(dir, m_last, m_page.m_lastCard, kMin, kMax)) return false;
    }
    if (save) {
        if (m_stock->currentIndex() >= 0) print.m_cardType = m_stock->currentIndex();
    } else {
        SelectIndex(m_stock, print.m_cardType);
    }
    bq::DDX_Check(dir, m_border, print.m_border);
    if (save) {
        if (m_location->currentIndex() >= 0) m_page.m_currentLine = m_location->currentIndex();
    } else {
        SelectIndex(m_location, m_page.m_currentLine);
    }
    if (save) {
        const QList<QListWidgetItem*> selected = m_items->selectedItems();
        // Takes the selected row, not the current one, which may differ during a click.
        m_page.m_currentItem = selected.isEmpty() ? -1 : m_items->row(selected.front());
    } else {
        FillItemList();
    }
    // Exchanged by the id attached to the entry, not by its position, since the field list is
    // rebuilt when the print kind changes.
    bq::DDX_CBItemData(dir, m_field, m_page.m_edited.m_fieldId);
    if (!bq::DDX_Text(dir, m_text, m_page.m_edited.m_text)) return false;
    if (save) {
        if (m_alignment->currentIndex() >= 0) m_page.m_edited.m_alignment = m_alignment->currentIndex();
    } else {
        SelectIndex(m_alignment, m_page.m_edited.m_alignment);
    }
    return true;
}

// Works from m_page and not from the controls, so the values must be exchanged before this gives
// the right answer.
void CACardPrintDlg::EnableControls() {
    m_first->setEnabled(m_page.IsRangeEnabled());
    m_last->setEnabled(m_page.IsRangeEnabled());
    m_font->setEnabled(m_page.IsFontEnabled());
    m_update->setEnabled(m_page.IsItemSelected());
    m_delete->setEnabled(m_page.IsItemSelected());
    m_text->setEnabled(m_page.IsTextEnabled());
}

// Filling an empty combo box selects its first entry, so a load has to follow to show the print's
// own sheet.
void CACardPrintDlg::FillSheetList() {
    const Filling filling(m_filling);
    m_sheet->clear();
    for (const std::string& name : m_page.GetSheetEntries()) m_sheet->addItem(bq::ToQString(name));
}

void CACardPrintDlg::FillFieldList() {
    const Filling filling(m_filling);
    m_field->clear();
    for (const auto& [name, id] : m_page.GetFieldEntries()) m_field->addItem(bq::ToQString(name), id);
    // Undoes the automatic choice of the first entry, so that no field appears chosen until a load
    // selects one.
    m_field->setCurrentIndex(-1);
}

void CACardPrintDlg::FillItemList() {
    const Filling filling(m_filling);
    // Rebuilt only when the entries changed, so that a click on an entry is
    // never answered by replacing the entry under the mouse.
    QStringList entries;
    for (const std::string& text : m_page.GetItemEntries()) entries << bq::ToQString(text);
    // The counts are compared first, so item(i) below is not asked for a row that does not exist.
    bool same = entries.size() == m_items->count();
    for (int i = 0; same && i < entries.size(); ++i) same = m_items->item(i)->text() == entries[i];
    if (!same) {
        m_items->clear();
        m_items->addItems(entries);
    }
    const int row = m_page.m_currentItem;
    if (row >= 0 && row < m_items->count()) {
        // In single selection mode this selects the row as well. The resulting signal is ignored
        // because m_filling is set.
        m_items->setCurrentRow(row);
    } else {
        // Clears the current row and the selection separately, as Qt keeps them apart.
        m_items->setCurrentRow(-1);
        m_items->clearSelection();
    }
}

void CACardPrintDlg::ShowPreview() {
    // The range as typed, when it reads as numbers: the preview follows the
    // edits before they are read.
    std::int32_t first = m_page.m_firstCard;
    std::int32_t last = m_page.m_lastCard;
    if (m_page.IsRangeEnabled()) {
        bool ok = false;
        // Base 0 follows the C prefixes: 12 is twelve, 0x10 is sixteen and 010 is eight. Text that
        // is no number keeps the stored value for that end of the range.
        const int typedFirst = m_first->text().trimmed().toInt(&ok, 0);
        if (ok) first = typedFirst;
        const int typedLast = m_last->text().trimmed().toInt(&ok, 0);
        if (ok) last = typedLast;
    }
    m_preview->SetCard(&m_page.GetEvent(), &m_page.m_print, first, last);
}

// The kind is read first, then the page changes over, and the sheets and fields are listed anew
// before the load selects among them. The range is not read, so an unfinished number cannot hold
// up the change. The result is ignored, and OnLocationChange finishes with the line and the
// preview.
void CACardPrintDlg::OnPrintKindChange() {
    DoDataExchange(true, false);
    m_page.ChangePrintKind();
    FillSheetList();
    FillFieldList();
    DoDataExchange(false);
    OnLocationChange();
}

// Leaves the range unread as well; the load then shows the page's numbers in place of what was
// typed.
void CACardPrintDlg::OnSheetChange() {
    DoDataExchange(true, false);
    m_page.ChangeSheet();
    DoDataExchange(false);
    ShowPreview();
}

void CACardPrintDlg::OnFieldChange() {
    // Reading the list decides whether Text is enabled.
    DoDataExchange(true);
}

// Used after a refused read. It sets just Location and Items from the page, because a full load
// would overwrite the text the user still has to correct.
void CACardPrintDlg::ShowLineAndItem() {
    const Filling filling(m_filling);
    SelectIndex(m_location, m_page.m_currentLine);
    FillItemList();
}

void CACardPrintDlg::OnLocationChange() {
    // A refused value elsewhere keeps the line that was shown, so that the
    // Items list never belongs to another line than Location names.
    if (!DoDataExchange(true)) return ShowLineAndItem();
    // The exchange has already put the new line into m_currentLine; the load afterwards shows its
    // items.
    m_page.ChangeLocation();
    DoDataExchange(false);
    ShowPreview();
}

// The read stores the clicked row in m_currentItem before SelectItem runs. The load then fills the
// editor from m_edited, and its own selection changes do not come back here.
void CACardPrintDlg::OnItemSelection() {
    if (!DoDataExchange(true)) return ShowLineAndItem();
    m_page.SelectItem();
    DoDataExchange(false);
}

// Shared by Insert, Update and Delete; step is the page method to run. It acts on the values just
// read, and when one is refused the line is left unedited.
void CACardPrintDlg::EditLine(void (CACardPrintPage::*step)()) {
    if (!DoDataExchange(true)) return;
    (m_page.*step)();
    DoDataExchange(false);
    ShowPreview();
}

void CACardPrintDlg::OnInsert() { EditLine(&CACardPrintPage::Insert); }
void CACardPrintDlg::OnUpdate() { EditLine(&CACardPrintPage::Update); }
void CACardPrintDlg::OnDelete() { EditLine(&CACardPrintPage::Delete); }

void CACardPrintDlg::OnFont() {
    if (!DoDataExchange(true)) return;
    CACardLine* line = m_page.GetCurrentLine();
    if (!line) return;
    CACardFontDlg dialog(line->m_charFormat, this);
    // The line is fetched again because the dialog runs its own event loop, and a pointer taken
    // before it need not still hold. The format is taken over on acceptance alone.
    if (dialog.exec() == QDialog::Accepted) m_page.GetCurrentLine()->m_charFormat = dialog.GetFormat();
    ShowPreview();
}

void CACardPrintDlg::OnDetails() {
    if (!DoDataExchange(true)) return;
    const int index = m_page.m_print.m_cardType;
    // An empty stock choice or one past the event's list opens nothing.
    if (index < 0 || index >= static_cast<int>(m_page.GetEvent().m_cardTypes.size())) return;
    CACardTypeDlg dialog(m_page.GetEvent(), index, this, m_host.showHelp);
    dialog.exec();
    // Refreshed whatever the dialog returned, as it was given the event itself to work on.
    ShowPreview();
}

// The card printer lives for this call, while the QPrinter behind it belongs to the host or the
// program, so its settings last until the next print.
void CACardPrintDlg::OnPrint() {
    if (!DoDataExchange(true)) return;
    QPrinter& printer = m_host.printer ? *m_host.printer : GetProgramCardPrinter();
    CAQtCardPrinter cards(printer);
    cards.parent = this;
    // Without a host function, confirm stays empty and the print dialog is shown with this window
    // as its parent.
    if (m_host.confirmPrint) cards.confirm = m_host.confirmPrint;
    if (m_host.setStatusText)
        cards.status = [this](const std::string& text) { m_host.setStatusText(0, bq::ToQString(text)); };
    // Print receives a callback that reloads the controls and the preview, so that changes it
    // makes to the page can be shown.
    m_page.Print(cards, [this] {
        DoDataExchange(false);
        ShowPreview();
    });
}

// A refused value keeps the dialog open and applies nothing. Otherwise the dialog is closed first
// and the page is applied after it.
void CACardPrintDlg::accept() {
    CardDialogGuard([this] {
        if (!DoDataExchange(true)) return;
        QDialog::accept();
        m_page.Apply();
    });
}
