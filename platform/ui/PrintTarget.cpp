/*
 * Makes sure that a print which goes to a file has a file name before it starts. Real printers and
 * names that can already be used pass straight through; otherwise the user is asked, starting from
 * a suggestion built from the document name, and the answer is stored in the printer.
 */
#include "platform/ui/PrintTarget.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrinter>

#include "common/TextUtil.h"
#include "platform/ui/QtText.h"

namespace bq {

namespace {

constexpr int kPrintToFileTitle = 9001;
constexpr int kPdfFilter = 9002;

bool IsWritableFileName(const QString& name) {
    if (name.isEmpty()) return false;
    const QFileInfo info(name);
    // The file may be new; only its folder has to exist.
    return !info.isDir() && info.dir().exists();
}

QString SuggestedFile(const QPrinter& printer) {
    const QFileInfo current(printer.outputFileName());
    // The test for an empty name is needed because its dir() is the working directory, which
    // exists.
    const QString folder = current.isDir() ? current.absoluteFilePath()
                           : !printer.outputFileName().isEmpty() && current.dir().exists() ? current.absolutePath()
                                                                                           : QDir::homePath();
    // Only the last extension goes: "report.v2.doc" is suggested as "report.v2.pdf".
    QString name = QFileInfo(printer.docName()).completeBaseName();
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    if (name.isEmpty()) name = QStringLiteral("print");
    return QDir(folder).filePath(name + QStringLiteral(".pdf"));
}

}  // namespace

bool PrintsToFile(const QPrinter& printer) {
    return printer.outputFormat() == QPrinter::PdfFormat || printer.printerName().isEmpty();
}

bool ChooseOutputFileIfNeeded(QPrinter& printer, QWidget* parent) {
    if (!PrintsToFile(printer) || IsWritableFileName(printer.outputFileName())) return true;
    QString chosen = QFileDialog::getSaveFileName(parent, ToQString(LoadResString(kPrintToFileTitle)),
                                                  SuggestedFile(printer), ToQString(LoadResString(kPdfFilter)));
    if (chosen.isEmpty()) return false;
    // "letter" becomes "letter.pdf", while "letter.ps" stays.
    if (QFileInfo(chosen).suffix().isEmpty()) chosen += QStringLiteral(".pdf");
    printer.setOutputFileName(chosen);
    return true;
}

}  // namespace bq
