/*
 * Runs the one Find and Replace dialog that the grid views share. Show creates or reuses it, sets
 * the mode and loads the options of the last search. Buttons and keys all end in Run, which saves
 * the controls into those shared options, picks the view to search and hands both to CAGridSearch.
 * The mode decides which controls are visible, which options Save overwrites and which actions Run
 * carries out.
 */
#include "grids/ui/CAFindDlg.h"

#include <QAction>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/ui/CatchAndReport.h"
#include "grids/CAGridFind.h"
#include "grids/ui/CAGridHost.h"
#include "grids/ui/CAGridSearch.h"
#include "grids/ui/CAGridView.h"
#include "platform/ui/DialogExchange.h"
#include "platform/ui/QtText.h"

namespace {

// "A list command could not be carried out: %s"
constexpr int kFailedId = 9150;

// The dialog's Find Next goes the way the dialog says; F3 and Shift+F3
// go down and up.
enum Action { kFindNext, kForward, kBackward, kReplace, kReplaceAll };

// A QPointer turns null when the dialog is destroyed, for example together with its parent window;
// Show then creates a new one. Get returns null before the first Show.
QPointer<CAFindDlg> g_dialog;

}  // namespace

CAFindDlg* CAFindDlg::Get() { return g_dialog.data(); }

CAFindDlg* CAFindDlg::Show(Mode mode, CAGridView& view) {
    if (!g_dialog) g_dialog = new CAFindDlg(view.window());
    CAFindDlg* dialog = g_dialog.data();
    // Remembered as the fallback for Target, used when the host's active view is not a grid.
    dialog->m_view = &view;
    dialog->SetMode(mode);
    dialog->Load();
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
    dialog->m_findWhat->setFocus(Qt::OtherFocusReason);
    // The old text is selected, so typing replaces it.
    dialog->m_findWhat->selectAll();
    return dialog;
}

CAFindDlg::CAFindDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("findDialog"));
    setModal(false);

    m_findWhat = new QLineEdit(this);
    m_findWhat->setObjectName(QStringLiteral("findWhat"));
    m_findWhat->setMinimumWidth(m_findWhat->fontMetrics().averageCharWidth() * 32);
    auto* findLabel = new QLabel(QStringLiteral("Fi&nd what:"), this);
    findLabel->setBuddy(m_findWhat);
    m_replaceWith = new QLineEdit(this);
    m_replaceWith->setObjectName(QStringLiteral("replaceWith"));
    m_replaceLabel = new QLabel(QStringLiteral("Re&place with:"), this);
    m_replaceLabel->setBuddy(m_replaceWith);

    m_wholeWord = new QCheckBox(QStringLiteral("Match &whole word only"), this);
    m_wholeWord->setObjectName(QStringLiteral("wholeWord"));
    m_matchCase = new QCheckBox(QStringLiteral("Match &case"), this);
    m_matchCase->setObjectName(QStringLiteral("matchCase"));
    m_direction = new QGroupBox(QStringLiteral("Direction"), this);
    m_up = new QRadioButton(QStringLiteral("&Up"), m_direction);
    m_up->setObjectName(QStringLiteral("up"));
    m_down = new QRadioButton(QStringLiteral("&Down"), m_direction);
    m_down->setObjectName(QStringLiteral("down"));
    auto* directionRow = new QHBoxLayout(m_direction);
    directionRow->addWidget(m_up);
    directionRow->addWidget(m_down);

    auto* buttons = new QDialogButtonBox(Qt::Vertical, this);
    auto button = [&](const QString& text, const char* name, QDialogButtonBox::ButtonRole role) {
        QPushButton* b = buttons->addButton(text, role);
        b->setObjectName(QLatin1String(name));
        // Without this, a focused button would become the default one and Enter would press it.
        // Enter is meant to stay with Find Next.
        b->setAutoDefault(false);
        return b;
    };
    m_findNext = button(QStringLiteral("&Find Next"), "findNext", QDialogButtonBox::ActionRole);
    m_findNext->setDefault(true);
    m_replace = button(QStringLiteral("&Replace"), "replace", QDialogButtonBox::ActionRole);
    m_replaceAll = button(QStringLiteral("Replace &All"), "replaceAll", QDialogButtonBox::ActionRole);
    m_close = button(QStringLiteral("Close"), "close", QDialogButtonBox::RejectRole);

    // The texts, then the options under them; the buttons beside.
    auto* layout = new QGridLayout(this);
    layout->addWidget(findLabel, 0, 0);
    layout->addWidget(m_findWhat, 0, 1);
    layout->addWidget(m_replaceLabel, 1, 0);
    layout->addWidget(m_replaceWith, 1, 1);
    auto* options = new QVBoxLayout;
    options->addWidget(m_wholeWord);
    options->addWidget(m_matchCase);
    options->addStretch();
    auto* optionRow = new QHBoxLayout;
    optionRow->addLayout(options);
    optionRow->addWidget(m_direction, 0, Qt::AlignTop);
    layout->addLayout(optionRow, 2, 0, 1, 2);
    layout->setRowStretch(3, 1);
    layout->setColumnStretch(1, 1);
    layout->addWidget(buttons, 0, 2, 4, 1);
    // Ties the dialog's size to its layout, so it shrinks or grows when SetMode hides or shows the
    // replace row and buttons.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    QWidget* order[] = {m_findWhat, m_replaceWith, m_wholeWord, m_matchCase, m_up,
                        m_down,     m_findNext,    m_replace,   m_replaceAll, m_close};
    for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

    connect(m_findWhat, &QLineEdit::textChanged, this, [this] { UpdateButtons(); });
    connect(m_findNext, &QPushButton::clicked, this, [this] { Run(kFindNext); });
    connect(m_replace, &QPushButton::clicked, this, [this] { Run(kReplace); });
    connect(m_replaceAll, &QPushButton::clicked, this, [this] { Run(kReplaceAll); });
    // Rejecting only hides the dialog, so the next Show finds the same object again.
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    // The keys of Find Next and Find Previous work here too.
    auto key = [this](const QKeySequence& keys, Action action) {
        auto* a = new QAction(this);
        a->setShortcut(keys);
        connect(a, &QAction::triggered, this, [this, action] { Run(action); });
        addAction(a);
    };
    key(QKeySequence(Qt::Key_F3), kForward);
    key(QKeySequence(Qt::SHIFT | Qt::Key_F3), kBackward);
}

// Affects more than looks: Save and Run read m_mode to decide about the replacement text and the
// direction.
void CAFindDlg::SetMode(Mode mode) {
    m_mode = mode;
    const bool replace = mode == Mode::Replace;
    setWindowTitle(replace ? QStringLiteral("Replace") : QStringLiteral("Find"));
    m_replaceLabel->setVisible(replace);
    m_replaceWith->setVisible(replace);
    m_replace->setVisible(replace);
    m_replaceAll->setVisible(replace);
    // Replacing goes down the list.
    m_direction->setVisible(!replace);
}

void CAFindDlg::Load() {
    const CAFindOptions& last = GetLastFind();
    m_findWhat->setText(bq::ToQString(last.text));
    m_replaceWith->setText(bq::ToQString(last.replaceWith));
    m_wholeWord->setChecked(last.wholeWord);
    m_matchCase->setChecked(last.matchCase);
    (last.forward ? m_down : m_up)->setChecked(true);
    // Needed besides the textChanged connection, because setText raises no signal when the text
    // stays the same. On a first opening with no earlier search, the buttons would otherwise stay
    // enabled over an empty box.
    UpdateButtons();
}

// Works on a copy and stores it at the end, so a refused text leaves the last search as it was.
// Options that the mode does not show keep their values: Find keeps the replacement text, and
// Replace keeps the direction.
bool CAFindDlg::Save() {
    CAFindOptions options = GetLastFind();
    if (!bq::FromQStringOrReport(m_findWhat->text(), options.text)) {
        bq::FocusRefusedControl(m_findWhat);
        return false;
    }
    if (m_mode == Mode::Replace && !bq::FromQStringOrReport(m_replaceWith->text(), options.replaceWith)) {
        bq::FocusRefusedControl(m_replaceWith);
        return false;
    }
    options.wholeWord = m_wholeWord->isChecked();
    options.matchCase = m_matchCase->isChecked();
    if (m_mode == Mode::Find) options.forward = m_down->isChecked();
    GetLastFind() = options;
    return true;
}

void CAFindDlg::UpdateButtons() {
    // The text is not trimmed, so a single space counts as something to find.
    const bool text = !m_findWhat->text().isEmpty();
    for (QPushButton* b : {m_findNext, m_replace, m_replaceAll}) b->setEnabled(text);
}

CAGridView* CAFindDlg::Target() const {
    // The cast gives null when there is no active view or it is of another type. The remembered
    // view is used then, and that may be null too.
    if (auto* active = dynamic_cast<CAGridView*>(GetGridHost().activeView())) return active;
    return m_view.data();
}

void CAFindDlg::Run(int action) {
    bq::CatchAndReport(kFailedId, [this, action] {
        // The empty test is repeated here because F3 and Shift+F3 reach Run without a button that
        // could be greyed. Save comes before the search, which reads the stored options.
        if (m_findWhat->text().isEmpty() || !Save()) return;
        CAGridView* view = Target();
        if (!view) {
            GetGridHost().beep();
            return;
        }
        // The view searched last becomes the fallback for the next run.
        m_view = view;
        const CAFindOptions& options = GetLastFind();
        switch (action) {
            case kFindNext:
                // Replace mode always searches down: with a stored direction of up, Find passes
                // false here and Replace passes true.
                CAGridSearch::FindNext(*view, options, m_mode == Mode::Replace || options.forward);
                break;
            case kForward:
            case kBackward:
                // The keys set the direction for this one search and leave the stored one
                // unchanged.
                CAGridSearch::FindNext(*view, options, action == kForward);
                break;
            case kReplace:
                if (m_mode == Mode::Replace) CAGridSearch::Replace(*view, options);
                break;
            default:
                // The mode is checked again, so in Find mode a replace action does nothing.
                if (m_mode == Mode::Replace) CAGridSearch::ReplaceAll(*view, options);
                break;
        }
    });
}
