#pragma once
#include <QColor>
#include <QFont>
#include <QPainter>
#include <QString>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tools/CACardPrinting.h"
#include "tools/CACardSurface.h"

class QPrintDialog;
class QPrinter;
class QWidget;

// Card pages drawn with QPainter on a QPrinter (a real printer or a PDF
// file). The printer prints the full page, so (0, 0) is the paper's top-left
// corner; hundredths of an inch are scaled to the printer's resolution and
// the upward y of the card coordinates is turned into Qt's downward y.
//
// The same drawing serves the on-screen preview: on a painter that is
// already open (on a widget or an image), with a scale of the caller's
// choosing, what is previewed is laid out and drawn exactly as it prints.
class CAPainterCardSurface : public CACardSurface {
public:
    explicit CAPainterCardSurface(QPrinter& printer);
    // Draws on `painter`, which must be active, at `scale` device pixels per
    // hundredth of an inch, from the painter's origin as the paper's corner.
    // The job and its pages are the caller's: StartDoc and StartPage open
    // nothing, EndDoc and AbortDoc leave the painter open.
    CAPainterCardSurface(QPainter& painter, double scale);
    ~CAPainterCardSurface() override;

    bool StartDoc(const std::string& documentName) override;
    bool StartPage() override;
    void EndPage() override;
    void EndDoc() override;
    void AbortDoc() override;
    int CreateFont(const CACardFont& font) override;
    void SelectFont(int handle) override;
    void SetTextColour(std::uint32_t colour) override;
    void SetTextAlign(unsigned align) override;
    void DrawOutline(const CACardRect& rect) override;
    void DrawText(const std::string& text, const CACardRect& box, unsigned format) override;

    // The font a card font becomes on this printer (size in device pixels).
    QFont MakeQFont(const CACardFont& font) const;

private:
    struct Font {
        QFont font;
        double angle = 0.0;  // degrees, clockwise on the page
    };

    QPrinter* m_printer = nullptr;  // null when drawing on the caller's painter
    QPainter m_ownPainter;
    QPainter* m_painter;
    double m_scale = 1.0;  // device pixels per hundredth of an inch
    bool m_pageOpen = false;
    bool m_firstPage = true;
    std::vector<Font> m_fonts;
    int m_font = -1;
    QColor m_colour = Qt::black;
    unsigned m_align = kCardAlignLeftTop;
};

// Cards printed through a QPrinter: Letter paper in the stock's
// orientation, the wait cursor while pages are made, and hooks for the
// last word before printing and for the status line.
class CAQtCardPrinter : public CACardPrinter {
public:
    explicit CAQtCardPrinter(QPrinter& printer);
    ~CAQtCardPrinter() override;

    void SetPageSettings(bool landscape) override;
    bool ConfirmPrint(bool landscape) override;
    bool IsLandscape() const override;
    void SetLandscape(bool landscape) override;
    void ShowStatus(const std::string& text) override;
    void BeginWait() override;
    void EndWait() override;
    CACardSurface* OpenSurface() override;

    // Asked after the page settings are made and before printing; false
    // stops quietly. Without one the print dialog is shown (RunCardPrintDialog).
    std::function<bool(QPrinter&, bool landscape)> confirm;
    // The window the print dialog belongs to.
    QWidget* parent = nullptr;
    // Receives the status texts (Windows-1252); an empty text ends them.
    std::function<void(const std::string&)> status;

    QPrinter& Printer() { return m_printer; }

private:
    QPrinter& m_printer;
    std::unique_ptr<CAPainterCardSurface> m_surface;
    bool m_waiting = false;
};

// The printer settings card printing keeps for the whole run of the
// program, made from the default printer on first use.
QPrinter& GetProgramCardPrinter();

// Sets a print dialog up for cards: no selection and no page range (every
// card of the range is printed), copies and collation left to the printer.
// Printing to a file stays offered: on a desktop without a print service it
// is the only printer there is.
void SetUpCardPrintDialog(QPrintDialog& dialog);
// Shows the print dialog for the printer; true when the user chose Print.
bool RunCardPrintDialog(QPrinter& printer, QWidget* parent);

// Model text (Windows-1252) to QString.
QString CardTextToQString(const std::string& text);
