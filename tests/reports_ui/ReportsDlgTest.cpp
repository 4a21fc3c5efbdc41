// The Reports dialog and its sort dialog driven through their widgets, and
// the report window that Generate opens: shown, saved and printed.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "../cards_ui/PdfProbe.h"
#include "../reports/ReportsFixture.h"
#include "common/CAUIState.h"
#include "model/CAEventDoc.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tools/CAReportDoc.h"
#include "tools/CAReportGenerator.h"
#include "tools/ui/CAReportFrame.h"
#include "tools/ui/CAReportView.h"
#include "tools/ui/CAReportsDlg.h"
#include "tools/ui/CAReportsSortDlg.h"

namespace {

using namespace reports_fixture;

QString Artefacts() {
    const QString dir = QDir::currentPath() + "/test-artefacts";
    QDir().mkpath(dir);
    return dir;
}

// Binary mode keeps the line ends as they are on disk, so the result can be compared byte for byte
// with the page. A file that cannot be opened gives an empty string.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Connects the dialog to a document template and to callbacks that note down what the dialog asks
// of its surroundings. The context points into this object, so the dialog must be gone before the
// members are; TearDown sees to that.
class ReportsDlgTest : public ReportsFixture {
protected:
    void SetUp() override {
        ReportsFixture::SetUp();
        context.reportTemplate = &templ;
        context.setStatusText = [this](int pane, const QString& text, const QColor& fg, const QColor& bg) {
            // One string holds the whole call, such as 0:Ready, with the background colour added
            // if there is one. The check after it wants both colours given or neither.
            status.push_back(QString::number(pane) + ":" + text + (bg.isValid() ? " on " + bg.name() : ""));
            EXPECT_EQ(fg.isValid(), bg.isValid());
        };
        context.showColumnsDialog = [this](int kind) { columnsKinds.push_back(kind); };
    }
    void TearDown() override {
        // The dialog goes first, while the event it shows is still current. The recorder catches a
        // question about unsaved edits, which would otherwise wait for a user.
        if (CAReportsDlg::Instance()) {
            ScopedMessageBoxRecorder no;
            CAReportsDlg::CloseInstance();
            // Deferred deletion waits for an event loop, and none is running here, so it is
            // carried out by hand.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_EQ(CAReportsDlg::Instance(), nullptr);
        }
        // Reports still marked modified would ask to be saved on closing, so the mark is cleared
        // first.
        for (bq::Document* doc : std::vector<bq::Document*>(templ.GetDocuments())) doc->SetModifiedFlag(false);
        templ.CloseAllDocuments();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ReportsFixture::TearDown();
    }

    CAReportsDlg* Open() {
        CAReportsDlg* dlg = CAReportsDlg::Show(context);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dlg));
        return dlg;
    }
    // Controls carry their number as object name, so the id is looked up as decimal text. T must
    // fit the widget's class, or nothing is found.
    template <class T>
    static T* Control(QWidget* dlg, int id) {
        T* control = dlg->findChild<T*>(QString::number(id));
        EXPECT_NE(control, nullptr) << id;
        return control;
    }
    static void Click(QWidget* dlg, int id) { QTest::mouseClick(Control<QPushButton>(dlg, id), Qt::LeftButton); }
    // Chooses an entry the way the user does: the combo changes, then says so.
    static void Choose(QWidget* dlg, int id, int index) {
        auto* combo = Control<QComboBox>(dlg, id);
        combo->setCurrentIndex(index);
        // Qt does not send activated for setCurrentIndex, so it is emitted here. It goes out even
        // if the index was already the current one.
        emit combo->activated(index);
    }
    static void ChooseText(QWidget* dlg, int id, const QString& text) {
        auto* combo = Control<QComboBox>(dlg, id);
        Choose(dlg, id, combo->findText(text));
    }

    std::vector<std::unique_ptr<CAReportFrame>> frames;
    // Makes and shows the window of a new document. Tests reach it again through the document's
    // first view and that view's parent frame.
    CAReportDocTemplate templ{[this](bq::Document& doc, bq::Frame*) {
        auto* frame = new CAReportFrame(static_cast<CAReportDoc&>(doc));
        frame->resize(900, 640);
        frame->show();
        return frame;
    }};
    CAReportsDlgContext context;
    std::vector<QString> status;
    std::vector<int> columnsKinds;
};

TEST_F(ReportsDlgTest, WithNoReportOnlyCloseAndNewWorkAndNewNamesUntitled) {
    event.m_reports.RemoveAll();
    CAReportsDlg* dlg = Open();
    // Buttons that need a report. As the tests here use them, 1132 generates, 1133 stores the
    // working copy, 1134 checks the filter, 1181 asks for the columns, 1138 inserts a condition,
    // 1139 deletes it, 1140 moves it up and 1008 moves the report down.
    for (int id : {1020, 1007, 1008, 1132, 1133, 1134, 1181, 1138, 1137, 1140, 1141, 1139})
        EXPECT_FALSE(Control<QPushButton>(dlg, id)->isEnabled()) << id;
    // The lists are 1009 for the report name, 1122 for sheets, 1000 for the view, 1180 for the
    // font size, and 1005, 1003 and 1006 for the token, field and value of a condition.
    for (int id : {1009, 1122, 1000, 1180, 1005, 1003, 1006}) EXPECT_FALSE(Control<QComboBox>(dlg, id)->isEnabled()) << id;
    EXPECT_FALSE(Control<QListWidget>(dlg, 1136)->isEnabled());
    EXPECT_TRUE(Control<QPushButton>(dlg, 2)->isEnabled());
    EXPECT_TRUE(Control<QPushButton>(dlg, 1019)->isEnabled());

    Click(dlg, 1019);
    Click(dlg, 1019);
    auto* name = Control<QComboBox>(dlg, 1009);
    EXPECT_EQ(name->count(), 2);
    EXPECT_EQ(name->currentText(), "Untitled2");
    EXPECT_EQ(name->currentIndex(), 1);
    EXPECT_TRUE(Control<QPushButton>(dlg, 1132)->isEnabled());
    EXPECT_TRUE(Control<QPushButton>(dlg, 1007)->isEnabled());
    EXPECT_FALSE(Control<QPushButton>(dlg, 1008)->isEnabled());
    EXPECT_EQ(modified, 2);

    // A second Reports command brings the same dialog forward.
    EXPECT_EQ(CAReportsDlg::Show(context), dlg);
}

TEST_F(ReportsDlgTest, ANameTypedAndThenLeftIsOfferedUnderThatName) {
    CAReportsDlg* dlg = Open();
    auto* name = Control<QComboBox>(dlg, 1009);
    EXPECT_EQ(name->currentText(), "Guest List");
    name->lineEdit()->selectAll();
    QTest::keyClicks(name->lineEdit(), "Everyone");

    ScopedMessageBoxRecorder boxes({IDYES});
    // Leaving report 0 must store the typed name there, although the combo box already points to
    // report 1 when the dialog hears of the choice.
    Choose(dlg, 1009, 1);
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Report Changed. Save Changes?"});
    EXPECT_EQ(event.m_reports[0].m_name, "Everyone");
    EXPECT_EQ(event.m_reports[1].m_name, "Tables");
    EXPECT_EQ(name->itemText(0), "Everyone");
    EXPECT_EQ(name->currentText(), "Tables");

    // Unchanged, leaving asks nothing; a move keeps the typed name shown.
    Choose(dlg, 1009, 0);
    EXPECT_EQ(boxes.Count(), 1u);
    name->lineEdit()->selectAll();
    QTest::keyClicks(name->lineEdit(), "Guests");
    // Moves the report down with its typed name still unsaved: the list entry shows the stored
    // name, Everyone, and the edit field the typed one. Storing then writes to place 1.
    Click(dlg, 1008);
    EXPECT_EQ(name->itemText(1), "Everyone");
    EXPECT_EQ(name->currentText(), "Guests");
    Click(dlg, 1133);
    EXPECT_EQ(event.m_reports[1].m_name, "Guests");
}

TEST_F(ReportsDlgTest, TheViewDecidesTheSecondSortLevelAndTheSortDialogEditsIt) {
    CAReportsDlg* dlg = Open();
    auto* secondary = Control<QCheckBox>(dlg, 1143);
    EXPECT_FALSE(secondary->isVisible());  // a guest list has one level
    Choose(dlg, 1000, kReportGroupsAndGuests);
    EXPECT_TRUE(secondary->isVisible());
    EXPECT_FALSE(secondary->isChecked());

    // In the sort dialog the third key opens only once the second is chosen.
    bool checked = false;
    // The click further down does not return while the sort dialog is open. The timer, set
    // beforehand, fires inside the dialog's own event loop and works it from there.
    QTimer::singleShot(0, [&] {
        auto* sort = qobject_cast<CAReportsSortDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(sort, nullptr);
        // In the sort dialog 1000 is the text naming the level, while in the Reports dialog the
        // same number is the view list.
        EXPECT_EQ(Control<QLineEdit>(sort, 1000)->text(), "Group Guests");
        EXPECT_TRUE(Control<QComboBox>(sort, 1145)->isEnabled());
        EXPECT_FALSE(Control<QComboBox>(sort, 1146)->isEnabled());
        ChooseText(sort, 1145, "Guest.Last");
        EXPECT_TRUE(Control<QComboBox>(sort, 1146)->isEnabled());
        EXPECT_FALSE(Control<QComboBox>(sort, 1147)->isEnabled());
        ChooseText(sort, 1146, "Guest.First");
        EXPECT_TRUE(Control<QComboBox>(sort, 1147)->isEnabled());
        Control<QRadioButton>(sort, 1152)->setChecked(true);
        sort->grab().save(Artefacts() + "/reports-sort-dialog.png");
        checked = true;
        sort->accept();
    });
    QTest::mouseClick(secondary, Qt::LeftButton);
    // A failed assertion inside the lambda leaves just the lambda, so this flag proves that it ran
    // to its end.
    ASSERT_TRUE(checked);
    EXPECT_TRUE(secondary->isChecked());
    const CAReport& working = dlg->GetPage().GetWorkingReport();
    EXPECT_EQ(working.GetSortKey(4, 0), kLast);
    EXPECT_EQ(working.GetSortKey(4, 1), kFirst);
    EXPECT_TRUE(working.IsSortDescending(4, 1));

    // Cancel changes nothing.
    QTimer::singleShot(0, [&] {
        auto* sort = qobject_cast<CAReportsSortDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(sort, nullptr);
        // Takes the first key away in the dialog; reject must leave the working report's key in
        // place.
        ChooseText(sort, 1145, "-");
        sort->reject();
    });
    QTest::mouseClick(secondary, Qt::LeftButton);
    EXPECT_EQ(dlg->GetPage().GetWorkingReport().GetSortKey(4, 0), kLast);

    // Back to Groups: one level again, the guest keys kept; Columns... asks
    // for the level's columns.
    Choose(dlg, 1000, kReportGroups);
    EXPECT_FALSE(secondary->isVisible());
    EXPECT_EQ(dlg->GetPage().GetWorkingReport().GetSortKey(4, 0), kLast);
    Click(dlg, 1181);
    EXPECT_EQ(columnsKinds, std::vector<int>{2});
}

TEST_F(ReportsDlgTest, ConditionsAreWrittenCheckedAndShownInTheFilterText) {
    CAReportsDlg* dlg = Open();
    auto* list = Control<QListWidget>(dlg, 1136);
    auto* filterText = Control<QPlainTextEdit>(dlg, 1135);
    auto* value = Control<QComboBox>(dlg, 1006);
    EXPECT_EQ(filterText->toPlainText(), "-");

    // A comparison whose value is no integer is refused with its message.
    ScopedMessageBoxRecorder boxes;
    // The order matters: the token decides whether field and value can be used, and choosing a
    // field can refill the value list, so the value is typed last.
    Choose(dlg, 1005, kTokenLess);
    ChooseText(dlg, 1003, "Guest.Age");
    value->setEditText("12a");
    Click(dlg, 1138);
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Invalid integer value number for the selected field."});
    EXPECT_EQ(list->count(), 0);
    value->setEditText("18");
    Click(dlg, 1138);
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(), " $Guest.Age$ < 18");

    // A check box offers its two choices; the lower-case value passes.
    Choose(dlg, 1005, kTokenOr);
    EXPECT_FALSE(Control<QComboBox>(dlg, 1003)->isEnabled());
    Click(dlg, 1138);
    Choose(dlg, 1005, kTokenEqual);
    EXPECT_TRUE(value->isEnabled());
    ChooseText(dlg, 1003, "Guest.Vip");
    ASSERT_EQ(value->count(), 2);
    // Choosing the field puts the first choice in place; the value typed next is stored as typed,
    // in lower case.
    EXPECT_EQ(value->currentText(), "Unchecked");
    value->setEditText("checked");
    Click(dlg, 1138);
    EXPECT_EQ(filterText->toPlainText(), " $Guest.Age$ < 18  OR  $Guest.Vip$ = checked ");
    EXPECT_EQ(boxes.Count(), 1u);

    // Moving the last one up shows in the filter text; selecting a
    // condition puts it into the editor.
    Click(dlg, 1140);
    EXPECT_EQ(list->currentRow(), 1);
    EXPECT_EQ(filterText->toPlainText(), " $Guest.Age$ < 18  $Guest.Vip$ = checked  OR ");
    list->setCurrentRow(0);
    EXPECT_EQ(Control<QComboBox>(dlg, 1003)->currentText(), "Guest.Age");
    EXPECT_EQ(value->currentText(), "18");
    EXPECT_FALSE(Control<QPushButton>(dlg, 1140)->isEnabled());

    // Check selects the faulty token and then says why.
    Click(dlg, 1134);
    ASSERT_EQ(boxes.Count(), 2u);
    EXPECT_NE(boxes.Last().text.find("Unexpected operator found in item 2."), std::string::npos);
    EXPECT_EQ(list->currentRow(), 2);
    EXPECT_EQ(Control<QComboBox>(dlg, 1005)->currentText(), " OR");
    EXPECT_FALSE(value->isEnabled());
    // The first click deletes OR at 2 and the selection falls back to the Vip comparison at 1; the
    // second deletes that. One comparison alone is a valid filter.
    Click(dlg, 1139);
    Click(dlg, 1139);
    Click(dlg, 1134);
    EXPECT_EQ(boxes.Last().text, "Report successfully checked.");
    EXPECT_TRUE(event.m_reports[0].m_filter.IsEmpty());  // not saved yet
}

TEST_F(ReportsDlgTest, GenerateShowsTheReportInItsOwnWindowToSaveAndPrint) {
    CAReportsDlg* dlg = Open();
    Choose(dlg, 1009, 1);  // Tables: Seaters and Guests, Last = Smith
    Choose(dlg, 1180, kReportFontLarger);
    // Generating twice gives two documents, numbered after the report's name, and each run sets
    // the status text and then puts it back to Ready.
    Click(dlg, 1132);
    Click(dlg, 1132);
    ASSERT_EQ(templ.GetDocuments().size(), 2u);
    EXPECT_EQ(status, (std::vector<QString>{"0:Generating Report... Please Wait... on #c00000", "0:Ready",
                                            "0:Generating Report... Please Wait... on #c00000", "0:Ready"}));
    auto* doc = static_cast<CAReportDoc*>(templ.GetDocuments()[0]);
    EXPECT_EQ(doc->GetTitle(), "Tables1");
    EXPECT_EQ(templ.GetDocuments()[1]->GetTitle(), "Tables2");
    // A generated report counts as modified until it is saved, which is why closing Tables2 asks
    // at the end.
    EXPECT_TRUE(doc->IsModified());

    auto* frame = static_cast<CAReportFrame*>(doc->GetViews()[0]->GetParentFrame());
    CAReportView* view = frame->GetReportView();
    EXPECT_EQ(frame->windowTitle(), "Tables1");
    const QString shown = view->toPlainText();
    EXPECT_TRUE(shown.contains("Table 1"));
    EXPECT_TRUE(shown.contains("Ann"));
    EXPECT_FALSE(shown.contains("Jones"));
    EXPECT_FALSE(view->openLinks());
    EXPECT_FALSE(view->openExternalLinks());
    frame->grab().save(Artefacts() + "/report-window.png");

    // Saved: the page as shown, UTF-8, with the report's own font sizes.
    const std::string dir = testing::TempDir() + "reportsdlg" + std::to_string(QCoreApplication::applicationPid());
    std::filesystem::create_directories(dir);
    bq::DocumentHooks hooks;
    // Takes the place of the file dialog: path comes in as the suggested name and goes out as the
    // chosen one, and true lets the save go on.
    hooks.askSavePath = [&](bq::Document&, std::string& path) {
        EXPECT_EQ(path, "Tables1.htm");
        path = dir + "/tables.htm";
        return true;
    };
    bq::SetDocumentHooks(hooks);
    EXPECT_TRUE(frame->OnCommand(CAReportFrame::kFileSaveAs));
    // The hook refers to local variables of this test, so it is removed as soon as the save is
    // done.
    bq::SetDocumentHooks({});
    const std::string saved = ReadFile(dir + "/tables.htm");
    EXPECT_EQ(saved, doc->GetPage());
    EXPECT_NE(saved.find("charset=utf-8"), std::string::npos);
    EXPECT_NE(saved.find("h1 { font-size: 14pt; }"), std::string::npos);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(frame->windowTitle(), "tables.htm");

    // Printed: the same text on paper.
    QPrinter printer(QPrinter::HighResolution);
    // Writing a PDF file needs no real printer, and the words can be read back from it.
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString pdf = QString::fromStdString(dir) + "/tables.pdf";
    printer.setOutputFileName(pdf);
    view->Print(printer);
    bool ok = false;
    const auto pages = ReadPdfWords(pdf, &ok);
    ASSERT_TRUE(ok);
    ASSERT_GE(pages.size(), 1u);
    QStringList words;
    for (const auto& word : pages[0].words) words << word.text;
    EXPECT_TRUE(words.contains("Tables"));
    EXPECT_TRUE(words.contains("Ann")) << words.join(' ').toStdString();
    EXPECT_TRUE(words.contains("Smith"));

    // The report opened again: shown as it is, closing asks nothing.
    bq::Document* opened = templ.OpenDocumentFile(dir + "/tables.htm");
    ASSERT_NE(opened, nullptr);
    EXPECT_FALSE(opened->IsModified());
    auto* openedFrame = static_cast<CAReportFrame*>(opened->GetViews()[0]->GetParentFrame());
    EXPECT_EQ(openedFrame->GetReportView()->toPlainText(), shown);
    ScopedMessageBoxRecorder boxes({IDNO});
    EXPECT_TRUE(openedFrame->close());
    EXPECT_EQ(boxes.Count(), 0u);

    // A generated one that is still modified asks; No closes it unsaved.
    auto* second = templ.GetDocuments()[1];
    auto* secondFrame = static_cast<CAReportFrame*>(second->GetViews()[0]->GetParentFrame());
    EXPECT_TRUE(secondFrame->close());
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Save changes to Tables2?"});
    EXPECT_EQ(templ.GetDocuments().size(), 1u);
    std::filesystem::remove_all(dir);
}

TEST_F(ReportsDlgTest, ClosingTheEventClosesTheDialogAfterOfferingTheEdit) {
    CAReportsDlg* dlg = Open();
    Choose(dlg, 1000, kReportSeaters);
    dlg->grab().save(Artefacts() + "/reports-dialog.png");
    const QPoint at = dlg->pos() + QPoint(40, 30);
    // Moved away from where it opened, so that the next dialog is not in the right place by
    // chance.
    dlg->move(at);

    // What the application does when the event closes.
    CAEventDocHooks hooks;
    hooks.closeReportsDialog = [] { CAReportsDlg::CloseInstance(); };
    SetEventDocHooks(hooks);
    ScopedMessageBoxRecorder boxes({IDYES});
    // The event is still current at this point, so the Yes can store the edited view in it before
    // the dialog goes.
    GetEventDocHooks().closeReportsDialog();
    SetEventDocHooks({});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(CAReportsDlg::Instance(), nullptr);
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Report Changed. Save Changes?"});
    EXPECT_EQ(event.m_reports[0].m_view, kReportSeaters);

    // The next one opens where this one was.
    CAReportsDlg* again = Open();
    EXPECT_EQ(again->pos(), at);
}

TEST_F(ReportsDlgTest, ListsFollowSheetsAndFieldsChangedWhileOpen) {
    CAReportsDlg* dlg = Open();
    auto* sheets = Control<QComboBox>(dlg, 1122);
    // One entry stands before the two sheets, so sheet 1, Friends, is entry 2.
    ASSERT_EQ(sheets->count(), 3);
    Choose(dlg, 1122, 2);
    // The rename as an undoable edit announces it.
    event.RenameSheet(3, 1, "Garden");
    NotifyModelChange(0x100, CAModelChange{});
    EXPECT_EQ(sheets->itemText(2), "Garden");
    EXPECT_EQ(sheets->currentIndex(), 2);
}

}  // namespace
