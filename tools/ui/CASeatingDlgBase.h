#pragma once

// What the Auto Seater and Insert Seaters dialogs share: the block of
// seating figures, the status line and progress bar that a run reports to,
// the run's Yes/No questions, and the Help button's topic.
//
// A run calls back while it works, without going back to the event loop
// (the user cannot change the event halfway): each progress notice writes
// the status line and moves the bar, and they are painted at once, as often
// as a screen can show it: a run of 10,000 guests sends its notices far
// faster than that, and painting each would cost more than the run itself.

#include <QDialog>
#include <QElapsedTimer>

#include <functional>

#include "model/CAEvent.h"
#include "tools/CAAutoSeaterRun.h"

class QGridLayout;
class QLabel;
class QLineEdit;
class QProgressBar;

class CASeatingDlgBase : public QDialog, public CASeatingRunHost {
    Q_OBJECT
public:
    // `help` opens the help topic of a context id (the dialog's resource
    // id); without it the Help button does nothing.
    CASeatingDlgBase(CAEvent& event, int resourceId, std::function<void(int)> help, QWidget* parent);

    // CASeatingRunHost
    int OnProgress(int stringId, int value) override;
    bool Confirm(int messageId) override;
    void BeginProgress(int range) override;

    QLabel* StatusLine() const { return m_status; }
    QProgressBar* ProgressBar() const { return m_progress; }

protected:
    // Below the lists, from `row` on across the whole grid: an etched line,
    // the six figures in two columns, another line, "Status : " with the
    // status line, and the progress bar.
    void AddFiguresAndStatus(QGridLayout* grid, int row);
    void ShowFigures(const CAEvent::SeatingStats& stats);

    // What a run changes in the progress display, to put back when the
    // user says No.
    struct ProgressState {
        QString status;
        int maximum;
        int value;
    };
    ProgressState SaveProgress() const;
    void RestoreProgress(const ProgressState& state);
    // The end of a run: the bar full, the status line the string `textId`.
    void FinishProgress(int textId);

    void OnHelp();

    CAEvent& m_event;
    int m_resourceId;
    std::function<void(int)> m_help;

private:
    QLineEdit* m_guests = nullptr;
    QLineEdit* m_unassigned = nullptr;
    QLineEdit* m_seats = nullptr;
    QLineEdit* m_available = nullptr;
    QLineEdit* m_seaters = nullptr;
    QLineEdit* m_occupancy = nullptr;
    QLabel* m_status = nullptr;
    QProgressBar* m_progress = nullptr;
    // Since the status line was last painted during a run; invalid before
    // the first step of a run, which is painted at once.
    QElapsedTimer m_sincePaint;
};

// String ids of the seating dialogs' own texts.
constexpr int kSeatingRunFailed = 9550;     // the run stopped with an error
constexpr int kSeatingDoneNoNewSeaters = 9551;
