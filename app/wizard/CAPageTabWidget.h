#pragma once

// A tab widget whose page change can be refused: before another tab is
// shown the page being left is asked, and a page that refuses stays in
// front (its own message shown and the focus on the refused control). The
// tabbed property sheets (Event Properties, File New) are built on it.

#include <QTabWidget>

#include <functional>

class CAPageTabWidget : public QTabWidget {
    Q_OBJECT

public:
    explicit CAPageTabWidget(QWidget* parent = nullptr);

    // Asked with the index of the page being left; false keeps it current.
    void SetLeaveCheck(std::function<bool(int index)> check) { m_canLeave = std::move(check); }

signals:
    // A page became current (after its predecessor let it).
    void PageEntered(int index);

private:
    void OnCurrentChanged(int index);

    std::function<bool(int)> m_canLeave;
    int m_current = -1;
    bool m_switching = false;
};
