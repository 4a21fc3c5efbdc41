/*
 * The constructor reads the whole tip file once and turns the wanted index into m_current; ShowTip
 * and OnNext then work on that list and index alone. ShowStartupTipOfDay ties the dialog to the
 * stored options: it reads the index shown last, opens the dialog one further on, and writes back
 * the box and the index after exec returns.
 */
#include "app/splash/CATipOfDay.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "app/options/CAOptionValues.h"
#include "app/splash/CATipFile.h"

CATipOfDay::CATipOfDay(const QString& tipFile, long long firstTip, bool showAtStartup, QWidget* parent,
                       std::function<void()> help)
    : QDialog(parent), m_tips(ReadTipFile(tipFile)), m_help(std::move(help)) {
    setWindowTitle("Tip of the Day");
    // An index one past the end starts over: with 10 tips, 10 becomes 0. An empty list also gives
    // 0, which is then no valid index.
    m_current = WrapTipIndex(firstTip, static_cast<int>(m_tips.size()));

    // The tip on a sheet of its own, beside a light bulb.
    auto* sheet = new QFrame(this);
    sheet->setFrameShape(QFrame::StyledPanel);
    sheet->setBackgroundRole(QPalette::Base);
    sheet->setAutoFillBackground(true);
    auto* bulb = new QLabel(sheet);
    // Not every platform has an icon theme, so the style's own icon is the last resort.
    QIcon icon = QIcon::fromTheme("help-hint", QIcon::fromTheme("dialog-information"));
    if (icon.isNull()) icon = style()->standardIcon(QStyle::SP_MessageBoxInformation);
    const int iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    bulb->setPixmap(icon.pixmap(iconSize, iconSize));
    bulb->setAlignment(Qt::AlignTop);
    auto* heading = new QLabel("Did you know...", sheet);
    QFont bold = heading->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.25);
    heading->setFont(bold);
    m_text = new QLabel(sheet);
    m_text->setObjectName("tipText");
    m_text->setTextFormat(Qt::PlainText);  // a tip file cannot bring rich text or links in
    m_text->setWordWrap(true);
    m_text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_text->setMinimumHeight(m_text->fontMetrics().lineSpacing() * 5);
    auto* words = new QVBoxLayout;
    words->addWidget(heading);
    words->addWidget(m_text, 1);
    auto* sheetLayout = new QHBoxLayout(sheet);
    sheetLayout->setContentsMargins(16, 16, 16, 16);
    sheetLayout->setSpacing(16);
    sheetLayout->addWidget(bulb);
    sheetLayout->addLayout(words, 1);

    m_showAtStartup = new QCheckBox("&Show tips at startup", this);
    m_showAtStartup->setObjectName("showAtStartup");
    m_showAtStartup->setChecked(showAtStartup);
    auto* next = new QPushButton("&Next Tip", this);
    next->setObjectName("nextTip");
    // Next Tip and Help give up auto-default, so that the dialog's default stays with Close when
    // one of them takes the focus.
    next->setAutoDefault(false);
    // With a single tip the next index would wrap back to the same one.
    next->setEnabled(m_tips.size() > 1);
    auto* close = new QPushButton("&Close", this);
    close->setObjectName("close");
    close->setDefault(true);
    auto* helpButton = new QPushButton("&Help", this);
    helpButton->setObjectName("help");
    helpButton->setAutoDefault(false);
    connect(next, &QPushButton::clicked, this, &CATipOfDay::OnNext);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    connect(helpButton, &QPushButton::clicked, this, [this] {
        if (m_help) m_help();
    });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_showAtStartup);
    buttons->addStretch();
    buttons->addWidget(next);
    buttons->addWidget(close);
    buttons->addWidget(helpButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(sheet, 1);
    layout->addLayout(buttons);
    resize(520, sizeHint().height());
    ShowTip();
}

bool CATipOfDay::GetShowAtStartup() const { return m_showAtStartup->isChecked(); }

QString CATipOfDay::GetTipText() const { return m_text->text(); }

// m_current is 0 even when there are no tips, so the empty list must be caught before it is
// indexed.
void CATipOfDay::ShowTip() { m_text->setText(m_tips.isEmpty() ? QString() : m_tips[m_current]); }

void CATipOfDay::OnNext() {
    m_current = WrapTipIndex(static_cast<long long>(m_current) + 1, static_cast<int>(m_tips.size()));
    ShowTip();
}

bool ShowStartupTipOfDay(const QString& tipFile, QWidget* parent, const std::function<void(bool)>& tipShowing,
                         std::function<void()> help) {
    int current = -1;
    if (!CAOptions::GetShowTipOfDay(&current)) return false;
    // A stored 4 asks for index 5. The sum is made in long long, so even the largest int can be
    // stepped past before the constructor wraps it.
    CATipOfDay dlg(tipFile, static_cast<long long>(current) + 1, true, parent, std::move(help));
    if (!dlg.HasTips()) return false;
    if (tipShowing) tipShowing(true);
    dlg.exec();
    if (tipShowing) tipShowing(false);
    // The dialog has closed but the object is still alive, so its box can be read. The result of
    // exec is not looked at: leaving by Escape stores the same as Close.
    CAOptions::SetTipOfDay(dlg.GetShowAtStartup() ? 1 : 0, dlg.GetCurrentTip());
    return true;
}
