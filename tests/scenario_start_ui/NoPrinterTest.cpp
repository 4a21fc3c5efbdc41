// A user without any printer: Print Setup chooses the paper and no file,
// and printing a list asks for the PDF file it goes to.

#include <gtest/gtest.h>

#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include "ScenarioFixture.h"

using namespace scenariotest;
using integrationtest::ModalWatcher;

namespace {

using NoPrinterTest = ScenarioTest;

TEST_F(NoPrinterTest, PrintSetupLeavesTheFileToThePrintAndThePrintAsksForIt) {
    if (!QPrinterInfo::availablePrinters().isEmpty()) GTEST_SKIP() << "this machine has a printer";
    const std::string party = Path("party.event");
    ASSERT_TRUE(std::filesystem::copy_file(DataFile("reports/party.event"), party));
    ASSERT_EQ(Start({QString::fromStdString(party)}), CAApp::StartResult::Run);
    QPrinter& printer = app->GetPrinter();
    ScopedMessageBoxRecorder boxes;

    // File > Print Setup, OK: the dialog's own file (or folder) is not kept.
    ModalWatcher setup([](QWidget* modal) {
        ASSERT_NE(qobject_cast<QPrintDialog*>(modal), nullptr) << modal->metaObject()->className();
        static_cast<QDialog*>(modal)->accept();
    });
    ASSERT_TRUE(ChooseMenuItem(57606));
    ASSERT_EQ(setup.Seen(), 1);
    EXPECT_EQ(printer.outputFileName(), QString());

    // File > Print of the groups: the print dialog, then the file.
    const std::string pdf = Path("groups.pdf");
    ModalWatcher print([](QWidget* modal) {
        ASSERT_NE(qobject_cast<QPrintDialog*>(modal), nullptr) << modal->metaObject()->className();
        static_cast<QDialog*>(modal)->accept();
    });
    QString suggested;
    print.Then([&](QWidget* modal) {
        auto* files = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(files, nullptr) << modal->metaObject()->className();
        EXPECT_EQ(files->windowTitle(), QStringLiteral("Print to File"));
        suggested = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
        AnswerFileDialog(modal, QString::fromStdString(pdf));
    });
    ASSERT_TRUE(ChooseMenuItem(57607));
    EXPECT_EQ(print.Seen(), 2);
    EXPECT_EQ(suggested, QStringLiteral("party.pdf"));
    EXPECT_EQ(boxes.Count(), 0u) << boxes.Last().text;
    EXPECT_GT(std::filesystem::file_size(pdf), 0u);

    // Left with a folder for a file, as the print dialog leaves it without
    // a printer, the print asks again; cancelling prints nothing and says
    // nothing.
    std::filesystem::remove(pdf);
    printer.setOutputFileName(QString::fromStdString(Path("")));
    ModalWatcher cancel([](QWidget* modal) { static_cast<QDialog*>(modal)->accept(); });
    cancel.Then([](QWidget* modal) {
        ASSERT_NE(qobject_cast<QFileDialog*>(modal), nullptr) << modal->metaObject()->className();
        static_cast<QDialog*>(modal)->reject();
    });
    ASSERT_TRUE(ChooseMenuItem(57607));
    EXPECT_EQ(cancel.Seen(), 2);
    EXPECT_EQ(boxes.Count(), 0u) << boxes.Last().text;
    EXPECT_FALSE(std::filesystem::exists(pdf));
}

}  // namespace
