#pragma once

// Texts painted straight onto a window or a printer page, laid out by the
// program's own line layout (common/CAMultiLineText.h) rather than the
// painter's, so that a text lands on the same pixels on every device and
// DrawMultiLineText can draw its embossed and etched looks through it; and
// texts written into a recorded picture (below).

#include <QColor>

#include <cstdint>
#include <string_view>

#include "common/CAMultiLineText.h"

class QPainter;
class QPalette;

// Borrows a painter that another paint owns for as long as it lives: texts
// go to the painter's device, measured in its font on that device. The
// painter stays the caller's; it is left active and with the pen it had.
//
// A recorded picture (QPicture) is played back later on devices whose
// fonts and metrics it cannot know, so a text drawn into one is written
// once, as one line with its ampersands, anchored by its alignment rather
// than laid out line by line for this device.
class CADC : public CATextSurface {
public:
    explicit CADC(QPainter& painter);
    ~CADC() override;
    CADC(const CADC&) = delete;
    CADC& operator=(const CADC&) = delete;

    QPainter& Painter() const { return m_painter; }

    int DrawText(std::string_view text, CATextRect& rect, unsigned format) override;
    std::uint32_t GetTextColour() const override;
    void SetTextColour(std::uint32_t colour) override;

private:
    bool IsPicture() const;
    int DrawOnPicture(std::string_view text, const CATextRect& rect, unsigned format);

    QPainter& m_painter;
    QColor m_entryColour;
};

// Colours as the UI state keeps them (0x00BBGGRR) and as Qt does.
QColor ToQColor(std::uint32_t colour);
std::uint32_t FromQColor(const QColor& colour);

// Gives the UI state the desktop's colours for the light edge of embossed
// text and for disabled text; the application calls it once at start-up.
void ApplyDesktopTextColours(const QPalette& palette);
