#pragma once
#include <QByteArray>
#include <QObject>

class CAFloorplanWindow;

// The Edit and File commands the floor-plan window answers beside the
// canvas's own: Cut, Copy and Paste of components through the system
// clipboard, and Page Setup of the plan's paper and margins. Each change is
// one step of the document's history.
class CAFloorplanEditCommands : public QObject {
    Q_OBJECT
public:
    // Distance, in logical units, between a copy and what it was copied
    // from (and between the copies of repeated pastes).
    static constexpr double kPasteStep = 12;

    // Registers the commands on the window; they live as long as it does.
    static CAFloorplanEditCommands* Attach(CAFloorplanWindow& window);

    bool CanCopy() const;
    bool CanCut() const;
    // The clipboard holds floor-plan components.
    static bool CanPaste();

    // Copy: the selected components on the clipboard. Cut: those that may
    // be deleted, then taken off the plan (one step). Paste: the clipboard's
    // components put on top, offset a little, and selected (one step); a
    // block that cannot be read is refused with a message.
    bool Copy();
    bool Cut();
    bool Paste();
    // The paper, orientation and margins of the plan; OK with a change is
    // one step.
    void PageSetup();

private:
    explicit CAFloorplanEditCommands(CAFloorplanWindow& window);
    bool Offer(bool deletableOnly);

    CAFloorplanWindow& m_window;
    // What this window last put on the clipboard or pasted, and how many
    // steps away the next paste of it lands.
    QByteArray m_lastBlock;
    int m_nextStep = 1;
};
