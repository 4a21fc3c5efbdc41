#pragma once

// The commands a list view answers beyond editing: Find (Ctrl+F), Replace
// (Ctrl+R), Find Next (F3) and Find Previous (Shift+F3); Page Setup, Print
// Setup, Print (Ctrl+P), printing without the dialog, and Print Preview of
// the list with the header, footer and page numbers of its page setup; and
// the context menu of the list itself (that of its nested guest grids is
// opened by their windows). One of these lives with each view and keeps its
// page setup for as long as the view is open.

#include <QObject>

#include "grids/CAGridPrintLayout.h"

class CAGridView;
class QPrinter;

class CAGridCommands : public QObject {
    Q_OBJECT
public:
    // Gives a view these commands.
    static void Attach(CAGridView& view);
    // The commands of a view; null for a view without them.
    static CAGridCommands* Of(const CAGridView& view);

    CAGridPrintProperties& GetPrintProperties() { return m_print; }
    // What the fields of the page setup stand for in this list today.
    CAPageFields GetPageFields() const;
    // Prints the list on a printer, with the page setup's margins; false
    // when it could not (the user was told why).
    bool PrintTo(QPrinter& printer);

    void PageSetup();
    void Print();
    void PrintDirect();
    void PrintPreview();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit CAGridCommands(CAGridView& view);
    // Prints on the printer's pages as they are set.
    bool Paint(QPrinter& printer);

    CAGridView& m_view;
    CAGridPrintProperties m_print;
};
