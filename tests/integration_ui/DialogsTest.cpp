// The event's dialogs as the user reaches them: from the menus, the
// toolbars and the Tasks bar of the main window, over the window they
// belong to; the Columns and Sheets dialogs for the kind of the active view;
// and a report window that is saved, previewed and opened again.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPrintPreviewDialog>
#include <QPushButton>

#include <filesystem>

#include "IntegrationFixture.h"
#include "app/CAHelpWindow.h"
#include "app/CARecentFileList.h"
#include "app/CAStatusBar.h"
#include "tools/CAReportDoc.h"
#include "tools/ui/CAReportFrame.h"
#include "tools/ui/CAReportsDlg.h"

using namespace apptest;
using namespace integrationtest;

namespace {

enum class Way { Menu, Toolbar, Task };

class EventDialogsTest : public IntegrationTest {
protected:
    void StartWithParty() {
        ASSERT_EQ(Start({QString::fromStdString(DataFile("reports/party.event"))}), CAApp::StartResult::Run);
        ASSERT_NE(GetCurrentDoc(), nullptr);
    }
    bool Reach(int command, Way way, int task = -1) {
        switch (way) {
            case Way::Menu: return ChooseMenuItem(command);
            case Way::Toolbar: return ClickToolbarButton(59392, command);
            case Way::Task: ClickTask(task); return true;
        }
        return false;
    }
    // What the first modal window shows: its class, and whether it sits
    // over `owner`. The window is closed.
    struct Shown {
        std::string className;
        bool overOwner = false;
    };
    Shown Open(int command, Way way, int task = -1, QWidget* owner = nullptr) {
        Shown shown;
        ModalWatcher watcher([&](QWidget* modal) {
            shown.className = modal->metaObject()->className();
            shown.overOwner = modal->parentWidget() == (owner ? owner : Frame());
            qobject_cast<QDialog*>(modal)->reject();
        });
        EXPECT_TRUE(Reach(command, way, task)) << command;
        return shown;
    }
};

TEST_F(EventDialogsTest, EachOpensFromItsMenuToolbarAndTaskOverTheMainWindow) {
    StartWithParty();
    struct Case {
        int command;
        Way way;
        int task;
        const char* dialog;
    };
    const Case cases[] = {
        {2053, Way::Menu, -1, "CAOptionsDlg"},
        {2050, Way::Menu, -1, "CAAutoSeatersDlg"},
        {2050, Way::Toolbar, -1, "CAAutoSeatersDlg"},
        {2050, Way::Task, 4, "CAAutoSeatersDlg"},
        {2043, Way::Menu, -1, "CAInsertSeatersDlg"},
        {2054, Way::Menu, -1, "CACardPrintDlg"},
        {2054, Way::Toolbar, -1, "CACardPrintDlg"},
        {2028, Way::Menu, -1, "CAColumnsDlg"},
        {2028, Way::Toolbar, -1, "CAColumnsDlg"},
        {2029, Way::Menu, -1, "CASheetsDlg"},
    };
    for (const Case& c : cases) {
        const Shown shown = Open(c.command, c.way, c.task);
        EXPECT_EQ(shown.className, c.dialog) << c.command << " way " << static_cast<int>(c.way);
        EXPECT_TRUE(shown.overOwner) << c.command;
    }
    EXPECT_FALSE(GetCurrentDoc()->IsModified()) << "opening and closing changes nothing";
    // The file opened in its groups window: Columns opens on the groups'.
    int kind = 0;
    {
        ModalWatcher watcher([&](QWidget* modal) {
            kind = Control<QComboBox>(modal, 1000)->currentIndex() + 1;
            qobject_cast<QDialog*>(modal)->reject();
        });
        ASSERT_TRUE(ClickToolbarButton(59392, 2028));
    }
    EXPECT_EQ(kind, 2);

    // Reports is modeless: the toolbar shows it, the menu brings it forward,
    // and its Columns button opens the Columns dialog over it.
    ASSERT_TRUE(ClickToolbarButton(59392, 2051));
    QWidget* reports = app->GetReportsDialog();
    ASSERT_TRUE(reports && reports->isVisible());
    ASSERT_TRUE(ChooseMenuItem(2051));
    EXPECT_EQ(app->GetReportsDialog(), reports);
    Shown columns;
    {
        ModalWatcher watcher([&](QWidget* modal) {
            columns.className = modal->metaObject()->className();
            columns.overOwner = modal->parentWidget() == reports;
            qobject_cast<QDialog*>(modal)->reject();
        });
        Control<QPushButton>(reports, 1181)->click();
    }
    EXPECT_EQ(columns.className, "CAColumnsDlg");
    EXPECT_TRUE(columns.overOwner);
}

TEST_F(EventDialogsTest, ColumnsAndSheetsOpenOnTheKindOfTheActiveView) {
    PlugInRecordingFrames();
    StartWithParty();
    struct Case {
        int view;  // 0: none open
        bool nestedRow;
        int columnsKind;
        int sheetsKind;
    };
    const Case cases[] = {
        {0, false, 1, 1},    {2021, false, 1, 1}, {2022, false, 2, 2},
        {2022, true, 4, 2},  {2023, true, 5, 3},  {2030, false, 3, 3},
    };
    for (const Case& c : cases) {
        for (bq::ChildFrame* frame : Frame()->GetChildFrames()) frame->GetSubWindow()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (c.view) {
            ASSERT_TRUE(ChooseMenuItem(c.view));
            if (auto* list = dynamic_cast<RecordingListFrame*>(Frame()->GetActiveChildFrame()))
                list->Grid(0)->nestedRow = c.nestedRow;
        }
        for (int command : {2028, 2029}) {
            int kind = 0;
            ModalWatcher watcher([&](QWidget* modal) {
                kind = Control<QComboBox>(modal, 1000)->currentIndex() + 1;
                qobject_cast<QDialog*>(modal)->reject();
            });
            ASSERT_TRUE(ChooseMenuItem(command));
            EXPECT_EQ(kind, command == 2028 ? c.columnsKind : c.sheetsKind) << command << " over " << c.view;
        }
    }
    // Their Help shows the help window over the dialog, where it can be
    // used while the dialog waits; closed, it gives the dialog back.
    QWidget* over = nullptr;
    QWidget* back = nullptr;
    ModalWatcher watcher([&](QWidget* modal) {
        Control<QPushButton>(modal, 9)->click();
        over = QApplication::activeModalWidget();
        if (app->GetHelpWindow()) app->GetHelpWindow()->close();
        back = QApplication::activeModalWidget() == modal ? modal : nullptr;
        qobject_cast<QDialog*>(modal)->reject();
    });
    ASSERT_TRUE(ChooseMenuItem(2029));
    ASSERT_NE(app->GetHelpWindow(), nullptr);
    EXPECT_EQ(over, app->GetHelpWindow());
    EXPECT_NE(back, nullptr);
    // Asked from the main window it stays beside it.
    ASSERT_TRUE(ChooseMenuItem(2060));
    EXPECT_TRUE(app->GetHelpWindow()->isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

using ReportWindowTest = EventDialogsTest;

// Answers a file dialog with `path`.
void ChooseFile(QWidget* modal, const std::string& path, QString* filters = nullptr) {
    auto* files = qobject_cast<QFileDialog*>(modal);
    ASSERT_NE(files, nullptr) << modal->metaObject()->className();
    if (filters) *filters = files->nameFilters().join(QStringLiteral(";;"));
    // Typed, as the folder's list may not be read yet.
    auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(name, nullptr);
    name->setText(QString::fromStdString(path));
    static_cast<QDialog*>(files)->accept();
}

TEST_F(ReportWindowTest, AGeneratedReportIsSavedPreviewedAndOpenedAgainFromFileOpen) {
    StartWithParty();
    ASSERT_TRUE(ClickToolbarButton(59392, 2051));
    QWidget* reports = app->GetReportsDialog();
    ASSERT_NE(reports, nullptr);
    Control<QPushButton>(reports, 1132)->click();  // Generate
    QCoreApplication::processEvents();
    auto* report = qobject_cast<CAReportFrame*>(Frame()->GetActiveWorkbookWindow());
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(Frame()->GetStatusBar()->GetPaneText(0), QStringLiteral("Ready"));
    SaveScreenshot(Frame(), "main-window-report");

    // Save from the toolbar writes the page; the event is left alone.
    const std::string saved = Path("guests.htm");
    {
        ModalWatcher watcher([&](QWidget* modal) { ChooseFile(modal, saved); });
        ASSERT_TRUE(ClickToolbarButton(59392, 57603));
    }
    ASSERT_TRUE(std::filesystem::exists(saved));
    EXPECT_FALSE(GetCurrentDoc()->IsModified());
    // Print Preview from the File menu shows the page; Print asks for the
    // printer.
    EXPECT_EQ(Open(57609, Way::Menu).className, "QPrintPreviewDialog");
    EXPECT_EQ(Open(57607, Way::Menu).className, "QPrintDialog");
    Frame()->GetMdiArea()->activeSubWindow()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(qobject_cast<CAReportFrame*>(Frame()->GetActiveWorkbookWindow()), nullptr);

    // File Open offers reports beside events and opens the page in a
    // report window, leaving the event open.
    CAEventDoc* event = GetCurrentDoc();
    QString filters;
    {
        ModalWatcher watcher([&](QWidget* modal) { ChooseFile(modal, saved, &filters); });
        ASSERT_TRUE(ChooseMenuItem(57601));
    }
    EXPECT_EQ(filters, QStringLiteral("Event Files (*.event);;Event Report Files (*.htm);;All Files (*)"));
    auto* reopened = qobject_cast<CAReportFrame*>(Frame()->GetActiveWorkbookWindow());
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(GetCurrentDoc(), event);
    auto* page = dynamic_cast<CAReportDoc*>(reopened->GetActiveView()->GetDocument());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetPathName(), saved);
    EXPECT_FALSE(page->IsModified());
    EXPECT_EQ(CARecentFileList::Read().front(), saved);
}

}  // namespace
