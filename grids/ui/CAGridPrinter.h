#pragma once

// Prints a list (a guests, groups or seaters view) as CAGridPrintLayout lays
// it out: the rows drawn as the grid draws them, in the desktop's light
// colours whatever the screen's, at their size on screen and made smaller
// when the list is wider than the paper; the page setup's header above and
// footer below the rows of each page, between its margins.

#include <QFont>
#include <QPageLayout>

#include "grids/CAGridPrintLayout.h"

class CAGuestsGridImpl;
class QPrinter;

class CAGridPrinter {
public:
    // `font` is the one the list is shown in.
    CAGridPrinter(const CAGuestsGridImpl& list, const CAGridPrintProperties& properties, CAPageFields fields,
                  const QFont& font);

    // The page setup's margins on a printer, for as long as it lives: the
    // printer is then left as it was, for whatever prints next.
    class PageSetupScope {
    public:
        PageSetupScope(QPrinter& printer, const CAGridPrintProperties& properties);
        ~PageSetupScope();
        PageSetupScope(const PageSetupScope&) = delete;
        PageSetupScope& operator=(const PageSetupScope&) = delete;

    private:
        QPrinter& m_printer;
        QPageLayout m_saved;
        bool m_fullPage;
    };

    // Prints the pages the printer asks for (all of them, or its page
    // range) on its pages as they are set. False when the printer could not
    // start.
    bool Print(QPrinter& printer);
    // The number of pages the list takes on the printer's pages.
    int CountPages(QPrinter& printer);

private:
    struct Geometry;
    Geometry Measure(QPrinter& printer, const CAGridPrintLayout& layout) const;

    const CAGuestsGridImpl& m_list;
    CAGridPrintProperties m_properties;
    CAPageFields m_fields;
    QFont m_font;
};
