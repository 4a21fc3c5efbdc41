// A guest list for the caterer: a report with a filter and two sort keys
// made in the Reports dialogs, shown, saved as a web page and printed to
// PDF; then tent cards for every guest from the Placement Cards dialog.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCompleter>
#include <QFileDialog>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QTabBar>
#include <QTextBrowser>
#include <QTimer>

#include "../cards_ui/PdfProbe.h"
#include "PlanScenarioFixture.h"
#include "tools/ui/CAReportFrame.h"
#include "tools/ui/CAReportView.h"
#include "tools/ui/CAReportsDlg.h"

using namespace integrationtest;

namespace scenario {
namespace {

constexpr int kReports = 2051, kPlacementCards = 2054, kFilePrint = 57607, kFileSave = 57603;

constexpr int kGreaterOrEqual = 6;  // the operator's place in its list

class ReportsScenario : public PlanScenarioTest {
protected:
    // The print dialog sent to a PDF file, as the user picks "Print to
    // File" and types its name. A dialog not as expected is cancelled, so
    // that the test goes on.
    static void PrintToPdf(QWidget* modal, const QString& file) {
        auto* printers = modal->findChild<QComboBox*>("printers");
        auto* name = modal->findChild<QLineEdit*>("filename");
        const int pdf = printers ? printers->findText("Print to File (PDF)") : -1;
        if (!qobject_cast<QPrintDialog*>(modal) || !name || pdf < 0) return GiveUp(modal, "print to file");
        printers->setCurrentIndex(pdf);
        name->setFocus();
        name->selectAll();
        QTest::keyClicks(name, file);
        if (!ClickButton(modal, "Print")) GiveUp(modal, "the Print button");
    }
    // The Save As dialog: in the event's folder, as if the user had
    // browsed there, the file's name typed, then Enter.
    static void SaveAs(QWidget* modal, const QString& folder, const QString& file) {
        auto* files = qobject_cast<QFileDialog*>(modal);
        auto* name = modal->findChild<QLineEdit*>("fileNameEdit");
        if (!files || !name) return GiveUp(modal, "the file's name");
        files->setDirectory(folder);
        name->setFocus();
        name->selectAll();
        QTest::keyClicks(name, file);
        QTest::keyClick(name, Qt::Key_Return);
        if (modal->isVisible()) GiveUp(modal, "Enter saving");
    }
    static void GiveUp(QWidget* modal, const char* missing) {
        ADD_FAILURE() << modal->metaObject()->className() << " \"" << modal->windowTitle().toStdString()
                      << "\": no " << missing;
        if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
    }
    static bool ClickButton(QWidget* modal, const QString& text) {
        for (QPushButton* button : modal->findChildren<QPushButton*>())
            if (button->isVisible() && button->text().remove('&') == text) {
                QTest::mouseClick(button, Qt::LeftButton);
                return true;
            }
        return false;
    }
    // Runs `handle` with the modal window that comes up over `below`.
    static void WhenModalOver(QWidget* below, std::function<void(QWidget*)> handle) {
        QTimer::singleShot(5, [below, handle] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal && modal != below)
                handle(modal);
            else
                WhenModalOver(below, handle);
        });
    }
    static int PdfPages(const QString& file, QStringList* words = nullptr) {
        bool ok = false;
        const std::vector<PdfPage> pages = ReadPdfWords(file, &ok);
        EXPECT_TRUE(ok) << "pdftotext (poppler-utils) reads " << file.toStdString();
        if (words)
            for (const PdfPage& page : pages)
                for (const PdfWord& word : page.words) *words << word.text;
        return static_cast<int>(pages.size());
    }
};

TEST_F(ReportsScenario, AFilteredSortedGuestListAndTentCards) {
    StartOnTheWedding();
    ScopedMessageBoxRecorder boxes;
    const QString folder = QString::fromStdString(Path(""));

    // Tools > Reports: a new report of the guests whose last names run
    // from M on.
    ASSERT_TRUE(ChooseMenuItem(kReports));
    QWidget* dlg = CAReportsDlg::Instance();
    ASSERT_NE(dlg, nullptr);
    Click(dlg, 1019);
    QLineEdit* name = Find<QComboBox>(dlg, 1009)->lineEdit();
    name->selectAll();
    QTest::keyClicks(name, "Caterer's list");
    Choose(dlg, 1000, 1);  // Guests
    Choose(dlg, 1005, kGreaterOrEqual);
    ChooseText(dlg, 1003, "Guest.Last");
    QLineEdit* value = Find<QComboBox>(dlg, 1006)->lineEdit();
    value->setFocus();
    value->selectAll();
    QTest::keyClicks(value, "M");
    Click(dlg, 1138);
    EXPECT_EQ(Find<QPlainTextEdit>(dlg, 1135)->toPlainText(), " $Guest.Last$ >= M ");

    // Sorted by last name, then first name.
    ModalWatcher sort([&](QWidget* modal) {
        ChooseText(modal, 1145, "Guest.Last");
        ChooseText(modal, 1146, "Guest.First");
        Shot(modal, "report-2-sort");
        Click(modal, 1);
    });
    Click(dlg, 1142);
    ASSERT_EQ(sort.Seen(), 1);
    EXPECT_TRUE(Find<QCheckBox>(dlg, 1142)->isChecked());
    Shot(dlg, "report-1-dialog");
    Click(dlg, 1133);  // Save
    Click(dlg, 1132);  // Generate
    EXPECT_EQ(boxes.Count(), 0u) << boxes.Last().text;

    // The report shows in a window of its own, in the main window.
    auto* report = qobject_cast<CAReportFrame*>(Frame()->GetMdiArea()->activeSubWindow()
                                                    ? Frame()->GetMdiArea()->activeSubWindow()->widget()
                                                    : nullptr);
    ASSERT_NE(report, nullptr);
    const QString shown = report->GetReportView()->toPlainText();
    Shot(Frame(), "report-3-shown");
    EXPECT_TRUE(shown.contains("Caterer's list"));
    EXPECT_TRUE(shown.contains(kEscapedComment));
    EXPECT_FALSE(shown.contains("Clarke")) << "filtered out";

    // Saved as a web page with Ctrl+S, which asks where.
    const QString htm = folder + "caterer.htm";
    ModalWatcher save([&](QWidget* modal) { SaveAs(modal, folder, "caterer.htm"); });
    Keys("Ctrl+S");
    ASSERT_EQ(save.Seen(), 1);
    const std::string page = ReadWholeFile(htm.toStdString());
    ASSERT_FALSE(page.empty());
    EXPECT_NE(page.find("Allergic to nuts &amp; &lt;shellfish&gt;"), std::string::npos);
    EXPECT_EQ(page.find(kEscapedComment), std::string::npos) << "unescaped";
    EXPECT_NE(page.find(">Caterer's list</td>"), std::string::npos);
    // The guests from M on, by last name and then first name: the last
    // names of the rows in the order they stand.
    std::vector<std::pair<std::string, std::string>> rows;
    StoredEvent stored;
    BuildWedding(stored);
    for (const auto& [id, guest] : stored.event.m_guests)
        if (guest.GetFieldText(kGuestLast) >= "M")
            rows.push_back({guest.GetFieldText(kGuestLast), guest.GetFieldText(kGuestFirst)});
    std::sort(rows.begin(), rows.end());
    ASSERT_GT(rows.size(), 20u);
    std::size_t at = 0;
    for (const auto& [last, first] : rows) {
        const std::string cells = "\n" + first + "</td>";
        const std::size_t found = page.find(cells, at);
        ASSERT_NE(found, std::string::npos) << first << " " << last << " after " << at;
        const std::size_t lastAt = page.find("\n" + last + "</td>", found);
        ASSERT_NE(lastAt, std::string::npos) << last;
        at = lastAt;
    }
    for (const char* out : {"Clarke", "Castillo", "Abbott", "Fischer"})
        EXPECT_EQ(page.find(std::string("\n") + out + "</td>"), std::string::npos) << out;
    EXPECT_EQ(report->windowTitle(), "caterer.htm");

    // Printed to PDF from File > Print.
    const QString reportPdf = folder + "caterer.pdf";
    ModalWatcher print([&](QWidget* modal) {
        Shot(modal, "report-4-print");
        PrintToPdf(modal, reportPdf);
    });
    ASSERT_TRUE(ChooseMenuItem(kFilePrint));
    ASSERT_EQ(print.Seen(), 1);
    QStringList words;
    EXPECT_GE(PdfPages(reportPdf, &words), 1);
    EXPECT_TRUE(words.contains("Mendes")) << words.mid(0, 40).join(' ').toStdString();
    EXPECT_TRUE(words.contains("Nakamura"));
    EXPECT_FALSE(words.contains("Clarke"));

    // Tools > Placement Cards: a tent card for every guest, two to a page,
    // the guest's name on the middle line in place of the table's.
    CAReportsDlg::CloseInstance();
    const QString cardsPdf = folder + "cards.pdf";
    ModalWatcher cards([&](QWidget* modal) {
        EXPECT_EQ(modal->windowTitle(), "Placement Cards");
        Choose(modal, 1000, 0);  // Guests
        EXPECT_EQ(Find<QComboBox>(modal, 1122)->currentText(), "All");
        EXPECT_EQ(Find<QLineEdit>(modal, 1064)->text(), "1");
        EXPECT_EQ(Find<QLineEdit>(modal, 1067)->text(), "70");
        ChooseText(modal, 1165, "Avery 5305");
        ChooseText(modal, 1177, "Front Side, Third (Center) Line");
        auto* items = Find<QListWidget>(modal, 1003);
        QTest::mouseClick(items->viewport(), Qt::LeftButton, {}, items->visualItemRect(items->item(0)).center());
        ChooseText(modal, 1178, "Guest.First");
        Click(modal, 1022);  // Update
        QTest::mouseClick(items->viewport(), Qt::LeftButton, {}, items->visualItemRect(items->item(1)).center());
        ChooseText(modal, 1178, "Guest.Last");
        Click(modal, 1063);  // Insert
        Shot(modal, "report-5-cards");
        bool printed = false;
        WhenModalOver(modal, [&](QWidget* print) {
            PrintToPdf(print, cardsPdf);
            printed = true;
        });
        Click(modal, 1160);  // Print...
        EXPECT_TRUE(printed);
        Click(modal, 1);  // Close
    });
    ASSERT_TRUE(ChooseMenuItem(kPlacementCards));
    ASSERT_EQ(cards.Seen(), 1);
    QStringList cardWords;
    EXPECT_EQ(PdfPages(cardsPdf, &cardWords), 35);
    bool drawn = false;
    RunTool("pdftoppm", {"-png", "-r", "50", "-f", "1", "-l", "1", "-singlefile", cardsPdf,
                         QString::fromStdString((ShotFolder() / "report-6-cards-page1").string())},
            &drawn);
    EXPECT_TRUE(drawn);
    for (const char* word : {"Olivia", "Clarke", "Mendes", "Nakamura"})
        EXPECT_TRUE(cardWords.contains(word)) << word << ": " << cardWords.mid(0, 20).join(' ').toStdString();
    EXPECT_EQ(cardWords.count("Moreau"), 9) << "a card each";
    EXPECT_EQ(boxes.Count(), 0u) << boxes.Last().text;

    // Back on the groups' tab, saved: the report and the cards' lines are
    // the event's own now.
    auto* tabs = Frame()->GetMdiArea()->findChild<QTabBar*>();
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->tabText(0), "Groups");
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
    ASSERT_NE(Frame()->GetActiveChildFrame(), nullptr);
    ASSERT_TRUE(GetCurrentDoc()->IsModified());
    ASSERT_TRUE(ChooseMenuItem(kFileSave));
    EXPECT_FALSE(GetCurrentDoc()->IsModified());
    const Saved saved = ReadBack();
    ASSERT_EQ(saved.stored->event.m_reports.GetSize(), 1);
    const CAReport& list = saved.stored->event.m_reports[0];
    EXPECT_EQ(list.m_name, "Caterer's list");
    EXPECT_EQ(list.m_view, 1);
    EXPECT_EQ(list.m_filter.GetSize(), 1);
    EXPECT_EQ(list.GetSortKey(1, 0), kGuestLast);
    EXPECT_EQ(list.GetSortKey(1, 1), kGuestFirst);
    const std::string& dump = saved.dump;
    const std::size_t cardPrint = dump.find("card prints 1\n  \"Tables Cards\" text \"\" kind 1 sheet -1 card type 0");
    ASSERT_NE(cardPrint, std::string::npos) << "guests, all sheets, Avery 5305";
    const std::size_t first = dump.find("field 452 text \"\" align 0", cardPrint);
    EXPECT_NE(first, std::string::npos);
    EXPECT_NE(dump.find("field 454 text \"\" align 0", first), std::string::npos);
}

}  // namespace
}  // namespace scenario
