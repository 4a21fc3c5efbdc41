#pragma once

// The Reports dialog: the event's report definitions, kept, edited, checked
// and generated beside the event's windows. There is never more than one;
// Show makes it or brings the open one forward.

#include <QColor>
#include <QDialog>
#include <QPointer>

#include <functional>
#include <string>

#include "model/CAAccessors.h"
#include "tools/CAReportsPage.h"

class CAReportDocTemplate;
class QCheckBox;
class QComboBox;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

// What the dialog takes from the application.
struct CAReportsDlgContext {
    QWidget* parent = nullptr;
    // Makes the window of a generated report (the workbook's child).
    CAReportDocTemplate* reportTemplate = nullptr;
    // Writes a pane of the status bar at once; invalid colours are the
    // defaults. Empty: no status bar.
    std::function<void(int pane, const QString& text, const QColor& textColour, const QColor& background)>
        setStatusText;
    // The Columns dialog for a view kind. Empty: Columns... stays disabled.
    std::function<void(int viewKind)> showColumnsDialog;
    // The dialog's help topic. Empty: Help stays disabled.
    std::function<void()> showHelp;
};

class CAReportsDlg : public QDialog, private CAModelChangeListener {
    Q_OBJECT
public:
    // Makes the dialog when there is none, else raises the open one.
    static CAReportsDlg* Show(const CAReportsDlgContext& context);
    // The open dialog; null when none is.
    static CAReportsDlg* Instance();
    // Closes the open dialog as its Close button does (offering to save the
    // edited report); for the closing of the event.
    static void CloseInstance();

    ~CAReportsDlg() override;

    CAReportsPage& GetPage() { return m_page; }

    // Close, the Escape key and the window's close button.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    explicit CAReportsDlg(const CAReportsDlgContext& context);

    void BuildControls();
    void FillLists();
    // The controls into the working report and the edited condition; false
    // (after the message) when one holds a text the event cannot store.
    bool ReadControls();
    void LoadControls();
    void FillReportNames();
    void FillConditionList();
    void ShowFilterText();
    void FillValueChoices();
    void UpdateControlStates();
    void SelectReport(int index);
    void ShowCondition();

    void OnNameSelected(int index);
    void OnNameEdited(const QString& text);
    void OnViewSelected();
    void OnOperatorSelected(int index);
    void OnConditionSelected();
    void OnSort(bool guestLevel);
    void OnGenerate();
    void OnCheck();
    void OnColumns();
    void OnConditionButton(bool (CAReportsPage::*action)());
    void Close();
    // Runs a handler, reporting what it throws.
    void Guarded(const std::function<void()>& handler);
    void SetStatus(const QString& text, const QColor& textColour = QColor(), const QColor& background = QColor());

    void OnModelChange(int code, const CAModelChange& args) override;

    static QPointer<CAReportsDlg>& TheInstance();
    static QPoint& LastPosition();

    CAReportsDlgContext m_context;
    CAReportsPage m_page;
    bool m_closing = false;

    QComboBox* m_name;
    QPushButton *m_new, *m_delete, *m_up, *m_down;
    QPushButton *m_close, *m_generate, *m_save, *m_check, *m_help;
    QComboBox *m_sheets, *m_view, *m_font;
    QPushButton* m_columns;
    QCheckBox *m_sortPrimary, *m_sortSecondary, *m_addTotals;
    QPlainTextEdit* m_filterText;
    QListWidget* m_conditions;
    QComboBox *m_operator, *m_field, *m_value;
    QPushButton *m_insert, *m_update, *m_conditionUp, *m_conditionDown, *m_conditionDelete;
};
