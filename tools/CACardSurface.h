#pragma once
#include <cstdint>
#include <string>

#include "model/CACardPrint.h"
#include "model/CACardType.h"

// Horizontal alignment and options handed to CACardSurface::DrawText.
constexpr unsigned kCardTextLeft = 0x0000;
constexpr unsigned kCardTextCenter = 0x0001;
constexpr unsigned kCardTextRight = 0x0002;
constexpr unsigned kCardTextHorizontalMask = 0x0003;
constexpr unsigned kCardTextSingleLine = 0x0020;
constexpr unsigned kCardTextNoClip = 0x0100;
constexpr unsigned kCardTextNoPrefix = 0x0800;

// Where a text's reference point lies, set by CACardSurface::SetTextAlign.
// Upright text is placed from its left top; text turned upside down from its
// own right bottom, which after the turn is the left top on the page again.
constexpr unsigned kCardAlignLeftTop = 0x0000;
constexpr unsigned kCardAlignRightBottom = 0x000A;

// What card pages are drawn on: a printer, a PDF file, or a recorder in
// tests. Coordinates are hundredths of an inch with the origin at the
// paper's top-left corner, x to the right and y upwards, so points on the
// page have negative y (CACardRect). Rectangles are outlines only.
class CACardSurface {
public:
    virtual ~CACardSurface() = default;

    // Opens the print job; false when the device refuses it.
    virtual bool StartDoc(const std::string& documentName) = 0;
    // Opens the next page; false when the device refuses it.
    virtual bool StartPage() = 0;
    virtual void EndPage() = 0;
    // Closes the job after its last page.
    virtual void EndDoc() = 0;
    // Drops a job that failed after StartDoc, so that no partial output or
    // spool job is left behind.
    virtual void AbortDoc() = 0;

    // Makes a font for later selection; returns its handle (0 or more), or
    // -1 when the device cannot make it. Handles stay valid until EndDoc or
    // AbortDoc.
    virtual int CreateFont(const CACardFont& font) = 0;
    virtual void SelectFont(int handle) = 0;
    // 0x00BBGGRR.
    virtual void SetTextColour(std::uint32_t colour) = 0;
    virtual void SetTextAlign(unsigned align) = 0;

    virtual void DrawOutline(const CACardRect& rect) = 0;
    // Draws a single line of text in `box` with the selected font, colour and
    // text alignment; `format` holds the kCardText flags.
    virtual void DrawText(const std::string& text, const CACardRect& box, unsigned format) = 0;
};
