#include "app/wizard/CAPageTabWidget.h"

CAPageTabWidget::CAPageTabWidget(QWidget* parent) : QTabWidget(parent) {
    // Every tab stays in sight: the sheet is as wide as its tabs.
    setUsesScrollButtons(false);
    setElideMode(Qt::ElideNone);
    connect(this, &QTabWidget::currentChanged, this, &CAPageTabWidget::OnCurrentChanged);
}

// Whatever asked for the change (a click, a key, the program), the page
// being left is shown again while it is checked, so that its message and
// the focus land on it; only when it agrees does the new page come to the
// front.
void CAPageTabWidget::OnCurrentChanged(int index) {
    if (m_switching) return;
    const int previous = m_current;
    if (previous >= 0 && previous < count() && previous != index && m_canLeave) {
        m_switching = true;
        setCurrentIndex(previous);
        const bool leave = m_canLeave(previous);
        if (leave) setCurrentIndex(index);
        m_switching = false;
        if (!leave) return;
    }
    m_current = index;
    emit PageEntered(index);
}
