/*
 * Builds the tab strip and puts each view into it, at a place chosen beforehand or at the end. The
 * strip's insertion index serves a single tab: InsertViewTab takes it and so resets it, and a
 * caller sets it anew before each such tab.
 */
#include "grids/ui/CAGuestsTabWnd.h"

#include "platform/ui/QtText.h"

CAGuestsTabBeam::CAGuestsTabBeam(QWidget* parent) : QTabBar(parent) {
    setObjectName(QStringLiteral("sheetTabs"));
    // Long sheet names stay readable; many sheets scroll.
    setElideMode(Qt::ElideNone);
    setUsesScrollButtons(true);
    setExpanding(false);
    setDocumentMode(true);
    setDrawBase(false);
}

int CAGuestsTabBeam::TakeInsertIndex() {
    const int index = m_insertIndex;
    m_insertIndex = -1;
    return index;
}

CAGuestsTabWnd::CAGuestsTabWnd(QWidget* parent) : QTabWidget(parent), m_beam(new CAGuestsTabBeam(this)) {
    setTabBar(m_beam);
    setTabPosition(QTabWidget::South);
    setDocumentMode(true);
}

int CAGuestsTabWnd::InsertViewTab(QWidget* view, const std::string& sheetName) {
    int index = m_beam->TakeInsertIndex();
    // With 3 tabs an index of 3 is kept and 4 becomes 3, the end.
    if (index < 0 || index > count()) index = count();
    return insertTab(index, view, TabLabel(sheetName));
}

void CAGuestsTabWnd::RenameTab(int index, const std::string& sheetName) {
    if (index >= 0 && index < count()) setTabText(index, TabLabel(sheetName));
}

void CAGuestsTabWnd::RemoveViewTab(int index) {
    if (index >= 0 && index < count()) removeTab(index);
}

QString CAGuestsTabWnd::TabLabel(const std::string& sheetName) {
    // Qt draws "A && B" as "A & B".
    return bq::ToQString(sheetName).replace(QLatin1Char('&'), QStringLiteral("&&"));
}
