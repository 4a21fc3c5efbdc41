/*
 * Shows one card stock's name, page size, lengths and counts for editing, with a preview that
 * follows the typing. The constructor builds the controls and loads them from the working type in
 * m_page. From then on the edits are read in two ways: ShowLayout reads them leniently into a
 * throwaway copy of m_page for the preview and the warning, while DoDataExchange(true) reads them
 * strictly into m_page itself. OK goes through accept, which runs the strict read, then the
 * question about layout warnings, and Apply only when both let it through.
 */
#include "tools/ui/CACardTypeDlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "common/CAUIState.h"
#include "common/TextUtil.h"
#include "platform/ui/DialogExchange.h"
#include "platform/ui/QtText.h"
#include "tools/ui/CACardDialogGuard.h"
#include "tools/ui/CACardPreview.h"

namespace {

// Lengths are shown with the digits a float holds, so that 0.7 reads 0.7
// and not the double nearest to the stored float.
constexpr int kLengthDigits = 6;

// Makes a right-aligned edit whose object name is the control id in decimal. The width is capped
// at the sample text's width in the edit's own font plus 16 pixels, so it scales with the font.
QLineEdit* NumberEdit(QWidget* parent, int id) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::number(id));
    edit->setAlignment(Qt::AlignRight);
    edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("0000.0000")) + 16);
    return edit;
}

}  // namespace

// Builds the controls, loads them, locks them for a read-only stock and draws the first preview,
// in that order. The change signals are connected last, when every control that ShowLayout reads
// exists.
CACardTypeDlg::CACardTypeDlg(CAEvent& event, int index, QWidget* parent,
                             std::function<void(unsigned)> showHelp)
    : QDialog(parent), m_page(event, index), m_showHelp(std::move(showHelp)) {
    setWindowTitle(QStringLiteral("Card Details"));
    setObjectName(QStringLiteral("115"));

    m_name = new QLineEdit(this);
    m_name->setObjectName("1009");
    m_description = new QLineEdit(this);
    m_description->setObjectName("1012");
    m_description->setMinimumWidth(m_description->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 48);
    m_pageSize = new QComboBox(this);
    m_pageSize->setObjectName("1175");
    // The position in the list is the page size number itself: SetPageSize and GetPageSize
    // exchange it with currentIndex, so the names must stay in the order of kPageSizeNames.
    for (const char* name : CACardTypePage::kPageSizeNames) m_pageSize->addItem(bq::ToQString(name));

    auto* top = new QFormLayout;
    top->addRow(QStringLiteral("Name : "), m_name);
    top->addRow(QStringLiteral("Description : "), m_description);
    top->addRow(QStringLiteral("Page Size : "), m_pageSize);

    // Labels are paired with kLengths and kCounts by index alone, so a change of order there must
    // be repeated here.
    static const char* const lengthLabels[] = {"Top Margin : ",   "Side Margin : ",  "Vertical Pitch : ",
                                               "Horiz. Pitch : ", "Label Height : ", "Label Width : "};
    static const char* const countLabels[] = {"# Across : ", "# Down : "};
    auto* dimension = new QGroupBox(QStringLiteral("Dimension (inches) "), this);
    auto* grid = new QGridLayout(dimension);
    grid->setColumnStretch(2, 1);
    // Two label and edit pairs go in a row, with column 2 as the stretching gap between them.
    // Index 3, for example, gives row 1 and column 3, so its label is in column 3 and its edit in
    // column 4.
    for (std::size_t i = 0; i < m_lengths.size(); ++i) {
        m_lengths[i] = NumberEdit(dimension, CACardTypePage::kLengths[i].controlId);
        const int row = static_cast<int>(i / 2);
        const int col = static_cast<int>(i % 2) * 3;
        auto* label = new QLabel(QString::fromLatin1(lengthLabels[i]), dimension);
        label->setBuddy(m_lengths[i]);
        grid->addWidget(label, row, col);
        grid->addWidget(m_lengths[i], row, col + 1);
    }
    for (std::size_t i = 0; i < m_counts.size(); ++i) {
        m_counts[i] = NumberEdit(dimension, CACardTypePage::kCounts[i].controlId);
        auto* label = new QLabel(QString::fromLatin1(countLabels[i]), dimension);
        label->setBuddy(m_counts[i]);
        // The six lengths fill rows 0 to 2, so the counts share row 3, in the same columns.
        grid->addWidget(label, 3, static_cast<int>(i) * 3);
        grid->addWidget(m_counts[i], 3, static_cast<int>(i) * 3 + 1);
    }

    auto* previewBox = new QGroupBox(QStringLiteral("Preview "), this);
    m_preview = new CACardStockPreview(previewBox);
    m_preview->setObjectName("1176");
    m_warning = new QLabel(previewBox);
    m_warning->setObjectName("warning");
    m_warning->setWordWrap(true);
    // With word wrap on, the cap makes a long warning grow downwards instead of widening the
    // dialog.
    m_warning->setMaximumWidth(240);
    QPalette warnPalette = m_warning->palette();
    warnPalette.setColor(QPalette::WindowText, QColor(170, 20, 20));
    m_warning->setPalette(warnPalette);
    auto* previewLayout = new QVBoxLayout(previewBox);
    previewLayout->addWidget(m_preview, 1);
    previewLayout->addWidget(m_warning);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName("1");
    ok->setDefault(true);
    QPushButton* cancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    cancel->setObjectName("2");
    QPushButton* help = buttons->addButton(QStringLiteral("&Help"), QDialogButtonBox::HelpRole);
    help->setObjectName("9");
    // Calling an empty std::function throws, so the button can only be clicked when there is a
    // function to call.
    help->setEnabled(static_cast<bool>(m_showHelp));
    connect(buttons, &QDialogButtonBox::accepted, this, &CACardTypeDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CACardTypeDlg::reject);
    connect(help, &QPushButton::clicked, this, [this] {
        CardDialogGuard([this] { m_showHelp(kHelpContext); });
    });

    auto* left = new QVBoxLayout;
    left->addLayout(top);
    left->addWidget(dimension);
    left->addStretch();
    auto* body = new QHBoxLayout;
    body->addLayout(left, 1);
    body->addWidget(previewBox);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addWidget(buttons);

    setTabOrder(m_name, m_description);
    setTabOrder(m_description, m_pageSize);
    QWidget* previous = m_pageSize;
    // Each edit is chained to the one before it, and previous carries over from the lengths to the
    // counts, so Tab runs from the page size through both groups in index order.
    for (QLineEdit* edit : m_lengths) setTabOrder(previous, edit), previous = edit;
    for (QLineEdit* edit : m_counts) setTabOrder(previous, edit), previous = edit;

    DoDataExchange(false);
    // Only the value controls are disabled; OK still works for a read-only stock and passes
    // through the same exchange in accept.
    if (m_page.IsReadOnly()) {
        for (QWidget* w : std::initializer_list<QWidget*>{m_name, m_description, m_pageSize}) w->setEnabled(false);
        for (QLineEdit* edit : m_lengths) edit->setEnabled(false);
        for (QLineEdit* edit : m_counts) edit->setEnabled(false);
    }
    ShowLayout();

    // Both activated and textEdited are sent for the user's actions only, so filling the controls
    // from code does not come back here.
    auto follow = [this] { CardDialogGuard([this] { ShowLayout(); }); };
    connect(m_pageSize, &QComboBox::activated, this, follow);
    for (QLineEdit* edit : m_lengths) connect(edit, &QLineEdit::textEdited, this, follow);
    for (QLineEdit* edit : m_counts) connect(edit, &QLineEdit::textEdited, this, follow);
}

// Values are stored one by one as they are read. After a refusal m_page already holds the fields
// before the refused one, but accept returns before Apply.
bool CACardTypeDlg::DoDataExchange(bool save) {
    const DDXDirection dir = save ? DDXDirection::Save : DDXDirection::Load;
    CACardType& type = m_page.m_type;
    if (!bq::DDX_Text(dir, m_name, type.m_name)) return false;
    if (!bq::DDX_Text(dir, m_description, type.m_description)) return false;
    // The page size chosen here bounds the lengths read below.
    if (save) {
        // The index is -1 when nothing is selected; the working type then keeps its page size.
        if (m_pageSize->currentIndex() >= 0) m_page.SetPageSize(m_pageSize->currentIndex());
    } else {
        m_pageSize->setCurrentIndex(m_page.GetPageSize());
    }
    for (std::size_t i = 0; i < m_lengths.size(); ++i) {
        const CACardTypePage::Length& length = CACardTypePage::kLengths[i];
        // The exchange works on a double while the member is a float, hence the detour through a
        // local.
        double value = type.*length.member;
        if (!bq::DDX_TextDouble(dir, m_lengths[i], value, length.min, m_page.GetMax(length), kBlankDouble,
                                kLengthDigits))
            return false;
        // Written back on save only, so loading the controls leaves the stored float untouched.
        if (save) type.*length.member = static_cast<float>(value);
    }
    for (std::size_t i = 0; i < m_counts.size(); ++i) {
        if (!bq::DDX_TextInt(dir, m_counts[i], type.*CACardTypePage::kCounts[i].member, 1,
                             CACardTypePage::kMaxCount))
            return false;
    }
    return true;
}

// Rebuilds the preview and the warning from a copy of m_page, so half-typed values never reach the
// working type. An edit that does not parse leaves the copy with the value m_page has.
void CACardTypeDlg::ShowLayout() {
    // What the edits hold now, as far as it reads as numbers; nothing is
    // refused here, so any message waits for OK.
    CACardTypePage shown = m_page;
    if (m_pageSize->currentIndex() >= 0) shown.SetPageSize(m_pageSize->currentIndex());
    // The parse calls below can replace the pending error, so its id and text are copied first and
    // put back after the loops.
    const int pendingId = GetUIState().GetErrorId();
    const std::string pendingText = GetUIState().GetErrorText();
    for (std::size_t i = 0; i < m_lengths.size(); ++i) {
        double value = 0.0;
        // The range is deliberately wider than the page limits used on OK: a length too big for
        // the page still gets into the preview, where the layout warnings can tell of it.
        if (ParseDouble(bq::FromQStringLossy(m_lengths[i]->text()), value, 0.0, 1.0e5))
            shown.m_type.*CACardTypePage::kLengths[i].member = static_cast<float>(value);
    }
    for (std::size_t i = 0; i < m_counts.size(); ++i) {
        std::int32_t value = 0;
        if (ParseInt(bq::FromQStringLossy(m_counts[i]->text()), value, 1, CACardTypePage::kMaxCount))
            shown.m_type.*CACardTypePage::kCounts[i].member = value;
    }
    if (pendingId != 0) GetUIState().SetError(pendingId, pendingText.c_str());
    else GetUIState().ReportError(0);

    m_preview->SetCardType(shown.m_type);
    std::string text;
    // The break goes before every line but the first, so two warnings a and b become a, one line
    // break, b, with none at the end.
    for (const std::string& line : shown.GetLayoutWarnings()) {
        if (!text.empty()) text += "\r\n";
        text += line;
    }
    m_warning->setText(bq::ToQStringMultiline(text));
    m_warning->setVisible(!text.empty());
}

// Each early return leaves the dialog open with the user's entries in place.
void CACardTypeDlg::accept() {
    CardDialogGuard([this] {
        if (!DoDataExchange(true)) return;
        // Stock whose labels leave the page or overlap prints cards that
        // miss their labels; the user may still mean it.
        std::string warnings;
        for (const std::string& line : m_page.GetLayoutWarnings()) warnings += line + "\r\n";
        // A read-only stock is not asked about, since the user could not correct it here.
        if (!m_page.IsReadOnly() && !warnings.empty()) {
            // Cuts the two characters of the last line break; the test for an empty string above
            // keeps the subtraction from wrapping round.
            warnings.erase(warnings.size() - 2);
            std::string text;
            FormatResString(text, 9500, warnings.c_str());
            // No is the default button, so pressing Enter at the question goes back to the dialog;
            // any answer but Yes does the same.
            if (GetUIState().ReportError(9500, text.c_str(), MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES)
                return;
        }
        QDialog::accept();
        m_page.Apply();
    });
}
