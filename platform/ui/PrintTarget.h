#pragma once

// Where a print goes when there is no printer: a PDF file, which the user
// names. The print dialogs fill in a folder, or a file nobody chose, when
// no printer is installed; printing there would fail or write where the
// user never looks.

class QPrinter;
class QWidget;
class QString;

namespace bq {

// True when the printer writes a file rather than sending to a printer
// (PDF output, or no printer to send to).
bool PrintsToFile(const QPrinter& printer);

// Before printing: a printer that prints to a file without a file that can
// be written (none, a folder, or one in a folder that is not there) asks
// for one, suggesting the document's name in the home folder. False when
// the user cancels; nothing is to be printed then.
bool ChooseOutputFileIfNeeded(QPrinter& printer, QWidget* parent);

}  // namespace bq
