/*
 * Connects one list view to its search, page setup and printing commands, and opens the context
 * menu from an event filter on its grid. Print and PrintDirect ready the host's printer and pass
 * it to PrintTo, which applies the page setup in m_print and calls Paint. PrintPreview applies
 * that setup itself and lets Paint draw whenever the preview asks. Paint stores the open edit
 * before it draws.
 */
#include "grids/ui/CAGridCommands.h"

#include <QContextMenuEvent>
#include <QDate>
#include <QFontInfo>
#include <QLocale>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include "common/CAUIState.h"
#include "common/TextUtil.h"
#include "grids/CAGridFind.h"
#include "grids/ui/CAFindDlg.h"
#include "grids/ui/CAGridContextMenu.h"
#include "grids/ui/CAGridHost.h"
#include "grids/ui/CAGridPageSetupDlg.h"
#include "grids/ui/CAGridPrinter.h"
#include "grids/ui/CAGridSearch.h"
#include "grids/ui/CAGridView.h"
#include "grids/ui/CAGuestsChildFrame.h"
#include "model/CAAccessors.h"
#include "model/CAEvent.h"
#include "platform/core/Document.h"
#include "platform/ui/PrintTarget.h"
#include "platform/ui/QtText.h"
#include "platform/ui/grid/GridWidget.h"
#include "resources/MenuResources.h"

namespace Cmd = MenuResources::Cmd;

namespace {

// Printing straight to the printer, without the dialog.
constexpr int kFilePrintDirect = 57608;
// "The list could not be printed: the printer or its file cannot be opened."
constexpr int kPrintFailedId = 9192;

}  // namespace

// The new object is a Qt child of the view, which deletes it, so no pointer is kept here.
void CAGridCommands::Attach(CAGridView& view) { new CAGridCommands(view); }

CAGridCommands* CAGridCommands::Of(const CAGridView& view) {
    return view.findChild<CAGridCommands*>(QString(), Qt::FindDirectChildrenOnly);
}

CAGridCommands::CAGridCommands(CAGridView& view) : QObject(&view), m_view(view) {
    bq::CommandTarget& target = view;
    target.OnCommand(Cmd::kEditFind, [this] { CAFindDlg::Show(CAFindDlg::Mode::Find, m_view); });
    target.OnCommand(Cmd::kEditReplace, [this] { CAFindDlg::Show(CAFindDlg::Mode::Replace, m_view); });
    // The last search is read when the command runs, so one made after this view was opened is the
    // one repeated.
    target.OnCommand(Cmd::kFindNext, [this] { CAGridSearch::FindNext(m_view, GetLastFind(), true); });
    target.OnCommand(Cmd::kFindPrevious, [this] { CAGridSearch::FindNext(m_view, GetLastFind(), false); });
    // There is something to repeat once a search was made.
    auto repeat = [](bq::CommandState& state) { state.Enable(!GetLastFind().text.empty()); };
    target.OnUpdate(Cmd::kFindNext, repeat);
    target.OnUpdate(Cmd::kFindPrevious, repeat);

    target.OnCommand(Cmd::kFilePageSetup, [this] { PageSetup(); });
    target.OnCommand(Cmd::kFilePrintSetup, [] { GetGridHost().printSetup(); });
    target.OnCommand(Cmd::kFilePrint, [this] { Print(); });
    target.OnCommand(kFilePrintDirect, [this] { PrintDirect(); });
    target.OnCommand(Cmd::kFilePrintPreview, [this] { PrintPreview(); });

    // The context menu: a right click on the grid, or the menu key.
    bq::GridWidget* widget = view.GetGridWidget();
    // Qt sends a right click to the viewport but the menu key to the widget with the focus, so
    // both are watched.
    widget->installEventFilter(this);
    widget->viewport()->installEventFilter(this);
}

bool CAGridCommands::eventFilter(QObject*, QEvent* event) {
    if (event->type() != QEvent::ContextMenu) return false;
    auto* menuEvent = static_cast<QContextMenuEvent*>(event);
    CAGridView::Guarded([&] { CAGridContextMenu::Show(m_view, *m_view.GetGridWidget(), *menuEvent); });
    // Accepted even when no menu opened: Qt offers an unaccepted context menu event to the parent
    // widget, and from the viewport that would bring it to this filter again.
    menuEvent->accept();
    return true;
}

CAPageFields CAGridCommands::GetPageFields() const {
    CAPageFields fields;
    if (const bq::ChildFrame* frame = m_view.GetChildFrame(); frame && frame->GetDocument())
        fields.file = frame->GetDocument()->GetTitle();
    const int kind = m_view.GetViewKind();
    fields.list = LoadResString(CAGuestsChildFrame::kTitleBase + kind);
    if (const CAEvent* event = GetCurrentEvent()) {
        const int sheet = m_view.GetSheetIndex();
        // With three sheets, 0 to 2 give a name, while -1 or 3 leave the field at its default.
        if (sheet >= 0 && sheet < event->GetSheets(kind).GetSize()) fields.sheet = event->GetSheet(kind, sheet).m_name;
    }
    fields.date = bq::FromQStringLossy(QLocale().toString(QDate::currentDate(), QLocale::ShortFormat));
    return fields;
}

bool CAGridCommands::PrintTo(QPrinter& printer) {
    const CAGridPrinter::PageSetupScope setup(printer, m_print);
    return Paint(printer);
}

bool CAGridCommands::Paint(QPrinter& printer) {
    if (!m_view.CommitEdit()) return false;
    // The list in its own font, measured in the grid's pixels.
    QFont font = m_view.GetGridWidget()->font();
    // A size in points turns into pixels by the resolution of the device, so it is fixed here as
    // the screen has it: 9 points at 96 dots per inch stay 12 pixels on the printer too.
    font.setPixelSize(QFontInfo(font).pixelSize());
    const CAPageFields fields = GetPageFields();
    printer.setDocName(bq::ToQString(fields.file));
    bool printed;
    {
        // The inner block ends the wait cursor before an error message can open.
        bq::WaitCursor wait;
        printed = CAGridPrinter(m_view, m_print, fields, font).Print(printer);
    }
    if (!printed) GetUIState().ReportError(kPrintFailedId);
    return printed;
}

void CAGridCommands::PageSetup() {
    // The dialog gets a copy, so cancelling leaves the page setup in use as it was.
    CAGridPrintProperties edited = m_print;
    CAGridPageSetupDlg dialog(edited, &m_view);
    if (dialog.exec() == QDialog::Accepted && edited != m_print) m_print = edited;
}

void CAGridCommands::Print() {
    QPrinter* target = GetGridHost().printer();
    if (!target || !m_view.CommitEdit()) return;
    QPrinter& printer = *target;
    // Each print starts with every page; a file takes the event's name.
    printer.setPrintRange(QPrinter::AllPages);
    printer.setDocName(bq::ToQString(GetPageFields().file));
    QPrintDialog dialog(&printer, &m_view);
    // This replaces the whole set of options, so printing only a selection or the current page is
    // not offered.
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintPageRange |
                      QAbstractPrintDialog::PrintShowPageSize);
    if (dialog.exec() != QDialog::Accepted) return;
    if (!bq::ChooseOutputFileIfNeeded(printer, &m_view)) return;
    PrintTo(printer);
}

// With no dialog to wait for, storing the open edit is left to Paint. The range is reset because
// one chosen in an earlier print may still be set on the printer.
void CAGridCommands::PrintDirect() {
    QPrinter* printer = GetGridHost().printer();
    if (!printer) return;
    printer->setPrintRange(QPrinter::AllPages);
    printer->setDocName(bq::ToQString(GetPageFields().file));
    if (!bq::ChooseOutputFileIfNeeded(*printer, &m_view)) return;
    PrintTo(*printer);
}

void CAGridCommands::PrintPreview() {
    QPrinter* target = GetGridHost().printer();
    if (!target || !m_view.CommitEdit()) return;
    QPrinter& printer = *target;
    printer.setPrintRange(QPrinter::AllPages);
    // The preview lays its pages out by the printer's as it paints them:
    // the page setup holds while it is open.
    const CAGridPrinter::PageSetupScope setup(printer, m_print);
    // Declared after the page setup scope, the dialog is destroyed before it, so the setup
    // outlasts each paint.
    QPrintPreviewDialog preview(&printer, m_view.window());
    preview.setObjectName(QStringLiteral("printPreview"));
    // This can fire several times while the preview is open. It calls Paint, not PrintTo, because
    // the page setup is already applied.
    connect(&preview, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter* target) { CAGridView::Guarded([&] { Paint(*target); }); });
    preview.exec();
}
