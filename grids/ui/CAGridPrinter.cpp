/*
 * Measures and paints a list in grid pixels, 96 to the inch, and lets the painter's scale turn
 * them into device pixels. CountPages and Print each build a fresh CAGridPrintLayout and pass it
 * through Measure, so both split the list by the same rules. Neither applies the margins: a
 * PageSetupScope has to be alive around the calls for those to count.
 */
#include "grids/ui/CAGridPrinter.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>
#include <QStyle>
#include <QWidget>

#include <algorithm>

#include "grids/CAGuestsGridImpl.h"
#include "platform/core/grid/GridCore.h"
#include "platform/ui/QtText.h"
#include "platform/ui/grid/GridPainter.h"

namespace {

// A grid pixel is this much of an inch on paper.
constexpr double kGridPixelsPerInch = 96.0;

// Draws one row with its top at y. With an indent of 20 and columns of 100 and 50, the cells start
// at 20 and 120, x ends at 170 and the top line runs from 20 to 169.
void PaintLine(QPainter& painter, const bq::GridPainter& cells, const CAGridPrintLine& line,
               const std::vector<int>& columns, int y, bool firstOnPage) {
    int x = line.indent;
    for (int col : columns) {
        const int width = line.grid->GetColWidth(col);
        bq::GridCellPaint cell;
        cell.rect = QRect(x, y, width, line.height);
        cells.Paint(painter, line.grid->GetStyle(line.row, col), cell);
        x += width;
    }
    // Cells draw their right and bottom lines; each row is closed on the
    // left, and on top over the line of the row above, which may be
    // narrower (an item's guests), or on the page's first row.
    painter.setPen(cells.GridLineColour());
    painter.drawLine(line.indent, y, line.indent, y + line.height - 1);
    // A row at y = 40 draws its top line at 39, on the last pixel line of the row above; at y = 0
    // that would fall outside the rows' area.
    const int top = firstOnPage ? y : y - 1;
    painter.drawLine(line.indent, top, x - 1, top);
}

}  // namespace

CAGridPrinter::PageSetupScope::PageSetupScope(QPrinter& printer, const CAGridPrintProperties& properties)
    : m_printer(printer), m_saved(printer.pageLayout()), m_fullPage(printer.fullPage()) {
    QPageLayout layout = m_saved;
    layout.setUnits(QPageLayout::Millimeter);
    // Read after the change of units, so these are millimetres like the properties. A margin of 3
    // on a printer that needs 5 becomes 5.
    const QMarginsF least = layout.minimumMargins();
    // Margins that would leave no room are refused: the printer's stay.
    layout.setMargins(QMarginsF(std::max(properties.marginLeft, least.left()),
                                std::max(properties.marginTop, least.top()),
                                std::max(properties.marginRight, least.right()),
                                std::max(properties.marginBottom, least.bottom())));
    printer.setFullPage(false);
    printer.setPageLayout(layout);
}

// Runs on every way out of the scope, an early return included.
CAGridPrinter::PageSetupScope::~PageSetupScope() {
    m_printer.setPageLayout(m_saved);
    m_printer.setFullPage(m_fullPage);
}

// The measures of one print run, made by Measure. All but devicePerPixel and scale are in grid
// pixels before the list is shrunk.
struct CAGridPrinter::Geometry {
    double devicePerPixel = 1;
    // The printable area in grid pixels, and the line of a header or footer.
    double width = 0;
    double height = 0;
    int textHeight = 0;
    double gridTop = 0;
    // Applies to the rows only, not to the header and footer; it is never above 1.
    double scale = 1;
    // For each page, the indexes of its lines in the layout's GetLines().
    std::vector<std::vector<int>> pages;
};

CAGridPrinter::CAGridPrinter(const CAGuestsGridImpl& list, const CAGridPrintProperties& properties,
                             CAPageFields fields, const QFont& font)
    : m_list(list), m_properties(properties), m_fields(std::move(fields)), m_font(font) {}

CAGridPrinter::Geometry CAGridPrinter::Measure(QPrinter& printer, const CAGridPrintLayout& layout) const {
    Geometry g;
    // A printer of 1200 dots per inch gives 12.5 device pixels to a grid pixel, so a page 9000
    // wide measures 720.
    g.devicePerPixel = printer.resolution() / kGridPixelsPerInch;
    const QRectF page = printer.pageRect(QPrinter::DevicePixel);
    g.width = page.width() / g.devicePerPixel;
    g.height = page.height() / g.devicePerPixel;
    g.textHeight = QFontMetrics(m_font).height();
    // A header or footer takes its line and as much again between it and
    // the rows.
    const double band = 2.0 * g.textHeight;
    // With a text height of 16 the rows start at 32, or at 0 when there is no header.
    g.gridTop = m_properties.header.empty() ? 0 : band;
    const double gridHeight = g.height - g.gridTop - (m_properties.footer.empty() ? 0 : band);
    // A list 900 wide on a page of 720 gets the scale 0.8.
    if (layout.GetWidth() > g.width) g.scale = g.width / layout.GetWidth();
    // Shrunk rows leave space for more of them: 960 pixels at scale 0.8 hold 1200 pixels of list.
    // The minimum of 1 keeps the height positive when the bands use up the page.
    g.pages = layout.Paginate(std::max(1, static_cast<int>(gridHeight / g.scale)));
    return g;
}

int CAGridPrinter::CountPages(QPrinter& printer) {
    const CAGridPrintLayout layout(m_list);
    return static_cast<int>(Measure(printer, layout).pages.size());
}

bool CAGridPrinter::Print(QPrinter& printer) {
    const CAGridPrintLayout layout(m_list);
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    const Geometry g = Measure(printer, layout);
    const int pageCount = static_cast<int>(g.pages.size());

    // Cells are drawn as on screen, in the desktop's standard (light)
    // colours: paper is white.
    QWidget surface;
    // This widget is never shown; it only carries the font and palette for the cell painter.
    surface.setFont(m_font);
    surface.setPalette(surface.style()->standardPalette());
    const bq::GridPainter cells(&surface);
    QFont headerFont = m_font;
    headerFont.setBold(true);

    int first = 1;
    int last = pageCount;
    // A fromPage of 0 means no range was set. For a list of 5 pages, 2 to 9 prints 2 to 5, and 3
    // with no end prints 3 to 5.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = std::max(1, printer.fromPage());
        if (printer.toPage() > 0) last = std::min(pageCount, printer.toPage());
    }
    CAPageFields fields = m_fields;
    // The whole list's count, even when only a range is printed.
    fields.pages = pageCount;
    for (int n = first; n <= last; ++n) {
        // Starting the painter already opened the first page, so a new one is asked for only from
        // the second on.
        if (n > first && !printer.newPage()) break;
        fields.page = n;
        // Paired with the restore at the end of the loop; without it the scales would multiply
        // from page to page.
        painter.save();
        painter.scale(g.devicePerPixel, g.devicePerPixel);
        painter.setPen(surface.palette().color(QPalette::Text));
        auto text = [&](const std::string& format, const QFont& font, double top) {
            if (format.empty()) return;
            painter.setFont(font);
            const QString line = QFontMetrics(font).elidedText(bq::ToQString(ExpandPageText(format, fields)),
                                                               Qt::ElideRight, static_cast<int>(g.width));
            painter.drawText(QRectF(0, top, g.width, g.textHeight), Qt::AlignHCenter | Qt::AlignVCenter, line);
        };
        text(m_properties.header, headerFont, 0);
        text(m_properties.footer, m_font, g.height - g.textHeight);

        // Moved before scaling, as gridTop is in unshrunk pixels. The other way round, a scale of
        // 0.5 would turn 32 into 16 and put the rows into the header's band.
        painter.translate(0, g.gridTop);
        painter.scale(g.scale, g.scale);
        int y = 0;
        // Page numbers start at 1, the vector at 0.
        for (int index : g.pages[static_cast<std::size_t>(n - 1)]) {
            const CAGridPrintLine& line = layout.GetLines()[static_cast<std::size_t>(index)];
            PaintLine(painter, cells, line, layout.GetColumns(line.grid), y, y == 0);
            y += line.height;
        }
        painter.restore();
    }
    return painter.end();
}
