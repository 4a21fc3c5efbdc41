#include "tools/ui/CACardPainterSurface.h"

#include <QApplication>
#include <QFile>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPen>
#include <QPrintDialog>
#include <QPrinter>

#include <cmath>
#include <cstdlib>

#include "platform/core/Cp1252.h"

QString CardTextToQString(const std::string& text) {
    return QString::fromStdString(bq::Cp1252ToUtf8(text));
}

// --- CAPainterCardSurface ---

CAPainterCardSurface::CAPainterCardSurface(QPrinter& printer)
    : m_printer(&printer), m_painter(&m_ownPainter) {}

CAPainterCardSurface::CAPainterCardSurface(QPainter& painter, double scale)
    : m_painter(&painter), m_scale(scale) {}

CAPainterCardSurface::~CAPainterCardSurface() {
    if (m_printer && m_ownPainter.isActive()) m_ownPainter.end();
}

bool CAPainterCardSurface::StartDoc(const std::string& documentName) {
    if (m_printer) {
        m_printer->setDocName(CardTextToQString(documentName));
        m_printer->setFullPage(true);
        if (!m_ownPainter.begin(m_printer)) return false;
        m_scale = m_printer->resolution() / 100.0;
    } else if (!m_painter->isActive()) {
        return false;
    }
    m_painter->setBrush(Qt::NoBrush);
    m_firstPage = true;
    m_fonts.clear();
    m_font = -1;
    return true;
}

bool CAPainterCardSurface::StartPage() {
    // Beginning the painter opened the first page already.
    if (m_printer && !m_firstPage && !m_printer->newPage()) return false;
    m_firstPage = false;
    m_pageOpen = true;
    return true;
}

void CAPainterCardSurface::EndPage() { m_pageOpen = false; }

void CAPainterCardSurface::EndDoc() {
    if (m_printer && m_ownPainter.isActive()) m_ownPainter.end();
    m_pageOpen = false;
    m_fonts.clear();
}

void CAPainterCardSurface::AbortDoc() {
    m_pageOpen = false;
    m_fonts.clear();
    if (!m_printer) return;
    const bool aborted = m_printer->abort();
    if (m_ownPainter.isActive()) m_ownPainter.end();
    // A PDF engine cannot abort: drop the part written so far instead.
    if (!aborted && m_printer->outputFormat() == QPrinter::PdfFormat &&
        !m_printer->outputFileName().isEmpty())
        QFile::remove(m_printer->outputFileName());
}

QFont CAPainterCardSurface::MakeQFont(const CACardFont& cardFont) const {
    QFont font(CardTextToQString(cardFont.faceName));
    // A negative height is the character (em) height, as QFont's pixel size
    // is; a positive one would be the cell height, taken the same way.
    const double em = std::abs(static_cast<double>(cardFont.height)) * m_scale;
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(std::min(em, 1.0e6)))));
    font.setWeight(cardFont.weight >= 700 ? QFont::Bold : QFont::Normal);
    font.setItalic(cardFont.italic);
    font.setUnderline(cardFont.underline);
    font.setStrikeOut(cardFont.strikeOut);
    font.setKerning(false);
    return font;
}

int CAPainterCardSurface::CreateFont(const CACardFont& cardFont) {
    if (!m_painter->isActive()) return -1;
    Font f;
    f.font = MakeQFont(cardFont);
    // Escapement turns counter-clockwise in tenths of a degree; Qt's y runs
    // downwards, so the page turns the other way round.
    f.angle = -static_cast<double>(cardFont.escapement % 3600) / 10.0;
    m_fonts.push_back(f);
    return static_cast<int>(m_fonts.size()) - 1;
}

void CAPainterCardSurface::SelectFont(int handle) {
    if (handle >= 0 && handle < static_cast<int>(m_fonts.size())) m_font = handle;
}

void CAPainterCardSurface::SetTextColour(std::uint32_t colour) {
    m_colour = QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

void CAPainterCardSurface::SetTextAlign(unsigned align) { m_align = align; }

void CAPainterCardSurface::DrawOutline(const CACardRect& r) {
    if (!m_pageOpen) return;
    m_painter->setPen(QPen(Qt::black, 0));  // the thinnest line the device draws
    m_painter->setBrush(Qt::NoBrush);
    m_painter->drawRect(QRectF(r.left * m_scale, -r.top * m_scale, (r.right - r.left) * m_scale,
                               (r.top - r.bottom) * m_scale));
}

void CAPainterCardSurface::DrawText(const std::string& text, const CACardRect& box,
                                    unsigned format) {
    if (!m_pageOpen || m_font < 0) return;
    const Font& f = m_fonts[m_font];
    const QString qtext = CardTextToQString(text);
    const QFontMetricsF metrics(f.font, m_painter->device());
    const double width = metrics.horizontalAdvance(qtext);
    const double left = box.left * m_scale;
    const double right = box.right * m_scale;
    const double top = -box.top * m_scale;

    // Where a single line starts in the box: at its top, and left, centred
    // or right by the text's width. No clipping.
    double x = left;
    switch (format & kCardTextHorizontalMask) {
        case kCardTextCenter: x = (left + right - width) / 2.0; break;
        case kCardTextRight: x = right - width; break;
        default: break;
    }

    // The text hangs from that point by its own left top, or, for text
    // turned upside down, by its own right bottom, which the turn brings to
    // the left top again: either way it fills the line from the box's top.
    m_painter->save();
    m_painter->setFont(f.font);
    m_painter->setPen(m_colour);
    m_painter->translate(x, top);
    m_painter->rotate(f.angle);
    const bool rightBottom = (m_align & kCardAlignRightBottom) == kCardAlignRightBottom;
    const QPointF baseline = rightBottom ? QPointF(-width, -metrics.descent())
                                         : QPointF(0.0, metrics.ascent());
    m_painter->drawText(baseline, qtext);
    m_painter->restore();
}

// --- CAQtCardPrinter ---

CAQtCardPrinter::CAQtCardPrinter(QPrinter& printer) : m_printer(printer) {}

CAQtCardPrinter::~CAQtCardPrinter() {
    if (m_waiting) EndWait();
}

void CAQtCardPrinter::SetPageSettings(bool landscape) {
    m_printer.setPageSize(QPageSize(QPageSize::Letter));
    m_printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

bool CAQtCardPrinter::ConfirmPrint(bool landscape) {
    return confirm ? confirm(m_printer, landscape) : RunCardPrintDialog(m_printer, parent);
}

bool CAQtCardPrinter::IsLandscape() const {
    return m_printer.pageLayout().orientation() == QPageLayout::Landscape;
}

void CAQtCardPrinter::SetLandscape(bool landscape) {
    m_printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

void CAQtCardPrinter::ShowStatus(const std::string& text) {
    if (status) status(text);
}

void CAQtCardPrinter::BeginWait() {
    if (m_waiting || !qApp) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_waiting = true;
}

void CAQtCardPrinter::EndWait() {
    if (!m_waiting) return;
    QApplication::restoreOverrideCursor();
    m_waiting = false;
}

CACardSurface* CAQtCardPrinter::OpenSurface() {
    m_surface = std::make_unique<CAPainterCardSurface>(m_printer);
    return m_surface.get();
}

QPrinter& GetProgramCardPrinter() {
    static QPrinter printer(QPrinter::HighResolution);
    return printer;
}

void SetUpCardPrintDialog(QPrintDialog& dialog) {
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize |
                      QAbstractPrintDialog::PrintCollateCopies);
    dialog.setPrintRange(QAbstractPrintDialog::AllPages);
}

bool RunCardPrintDialog(QPrinter& printer, QWidget* parent) {
    QPrintDialog dialog(&printer, parent);
    SetUpCardPrintDialog(dialog);
    return dialog.exec() == QDialog::Accepted;
}
