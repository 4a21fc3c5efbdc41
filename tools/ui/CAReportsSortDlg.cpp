/*
 * Lets the user edit the sort keys of one report level on a page object, m_page, which holds the
 * working values between the controls and the report. The constructor builds one row per key and
 * fills it from the page. LoadControls copies page to controls and ReadControls copies controls to
 * page. OK reads the controls a last time and applies the page, while Cancel closes without
 * applying.
 */
#include "tools/ui/CAReportsSortDlg.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/ui/DialogExchange.h"
#include "platform/ui/QtText.h"

CAReportsSortDlg::CAReportsSortDlg(CAReport& report, int slot, QWidget* parent)
    : QDialog(parent), m_page(report, slot) {
    setObjectName("113");
    setWindowTitle("Sort Report ");
    auto* grid = new QGridLayout;
    auto* what = new QLineEdit(bq::ToQString(m_page.GetWhatText()));
    what->setObjectName("1000");
    what->setEnabled(false);
    grid->addWidget(new QLabel("What : "), 0, 0);
    grid->addWidget(what, 0, 1, 1, 3);
    const char* labels[] = {"By ", "Then By ", "Then By "};
    const auto choices = m_page.GetKeyChoices();
    for (int i = 0; i < CAReport::kSortKeysPerSlot; ++i) {
        m_keys[i] = new QComboBox;
        // Ids run in blocks of three: the second row (i = 1) gets 1146, 1149 and 1152. A fourth
        // row would give its list 1148, already the first Ascending button's id, and would read
        // past the end of labels.
        m_keys[i]->setObjectName(QString::number(1145 + i));
        for (const auto& choice : choices) m_keys[i]->addItem(bq::ToQString(choice.name), choice.id);
        m_ascending[i] = new QRadioButton("Ascending");
        m_ascending[i]->setObjectName(QString::number(1148 + i));
        m_descending[i] = new QRadioButton("Descending");
        m_descending[i]->setObjectName(QString::number(1151 + i));
        // All the radio buttons end up with the dialog as parent, so without a group per row,
        // checking one would uncheck those of the other rows.
        auto* direction = new QButtonGroup(this);
        direction->addButton(m_ascending[i]);
        direction->addButton(m_descending[i]);
        m_ascending[i]->setChecked(true);
        auto* label = new QLabel(labels[i]);
        label->setBuddy(m_keys[i]);
        grid->addWidget(label, i + 1, 0);
        grid->addWidget(m_keys[i], i + 1, 1);
        grid->addWidget(m_ascending[i], i + 1, 2);
        grid->addWidget(m_descending[i], i + 1, 3);
        // Choosing a key decides whether the next one can be chosen.
        connect(m_keys[i], qOverload<int>(&QComboBox::activated), this, [this] {
            // Read first: LoadControls overwrites every control from the page, so the choice just
            // made would be lost. The activated signal comes only from the user, so reloading the
            // lists does not run this again.
            ReadControls();
            LoadControls();
        });
    }
    grid->setColumnStretch(1, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help);
    buttons->button(QDialogButtonBox::Ok)->setObjectName("1");
    buttons->button(QDialogButtonBox::Cancel)->setObjectName("2");
    QPushButton* help = buttons->button(QDialogButtonBox::Help);
    help->setObjectName("9");
    help->setText("&Help");
    help->setEnabled(false);  // the help pages come with the application's help
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons);
    LoadControls();
}

void CAReportsSortDlg::LoadControls() {
    for (int i = 0; i < CAReport::kSortKeysPerSlot; ++i) {
        std::int32_t key = m_page.GetKey(i);
        // Checking one button is enough, since the row's group unchecks the other.
        bq::DDX_CBItemData(DDXDirection::Load, m_keys[i], key);
        (m_page.IsDescending(i) ? m_descending[i] : m_ascending[i])->setChecked(true);
        const bool enabled = m_page.IsKeyEnabled(i);
        m_keys[i]->setEnabled(enabled);
        m_ascending[i]->setEnabled(enabled);
        m_descending[i]->setEnabled(enabled);
    }
}

void CAReportsSortDlg::ReadControls() {
    for (int i = 0; i < CAReport::kSortKeysPerSlot; ++i) {
        std::int32_t key = m_page.GetKey(i);
        bq::DDX_CBItemData(DDXDirection::Save, m_keys[i], key);
        m_page.SetKey(i, key);
        m_page.SetDescending(i, m_descending[i]->isChecked());
    }
}

void CAReportsSortDlg::accept() {
    // Clicking a direction has no handler of its own, so a last change of direction reaches the
    // page only here, before Apply.
    ReadControls();
    m_page.Apply();
    QDialog::accept();
}
