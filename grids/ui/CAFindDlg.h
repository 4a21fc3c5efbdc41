#pragma once

// The Find and Replace dialog of the lists: one window for the program,
// shown beside the main window while the user works on, in either of its
// two forms. Find looks for a text up or down from the current cell;
// Replace also replaces it in the cell found, or in every cell of the list.
// Each search runs in the list view that is active when the button is
// pressed (or the one the dialog was opened from), and what was asked is
// kept as the program's last search for Find Next and Find Previous.

#include <QDialog>
#include <QPointer>

class CAGridView;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class CAFindDlg : public QDialog {
    Q_OBJECT
public:
    enum class Mode { Find, Replace };

    // Shows the dialog in the form asked for, for a search in `view`, with
    // the last search filled in; makes it first when there is none.
    static CAFindDlg* Show(Mode mode, CAGridView& view);
    // The dialog while it exists; null otherwise.
    static CAFindDlg* Get();

    Mode GetMode() const { return m_mode; }

private:
    explicit CAFindDlg(QWidget* parent);
    void SetMode(Mode mode);
    void Load();
    // The controls into the last search; false when the text cannot be
    // stored (the user was told).
    bool Save();
    void UpdateButtons();
    // The list view to search in; null when there is none.
    CAGridView* Target() const;
    void Run(int action);

    Mode m_mode = Mode::Find;
    QPointer<CAGridView> m_view;
    QLineEdit* m_findWhat;
    QLabel* m_replaceLabel;
    QLineEdit* m_replaceWith;
    QCheckBox* m_wholeWord;
    QCheckBox* m_matchCase;
    QGroupBox* m_direction;
    QRadioButton* m_up;
    QRadioButton* m_down;
    QPushButton* m_findNext;
    QPushButton* m_replace;
    QPushButton* m_replaceAll;
    QPushButton* m_close;
};
