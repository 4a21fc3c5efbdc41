#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

// Text drawn straight onto a window: where each line of a text goes in a
// rectangle (word breaks, alignment, mnemonic prefixes), and the embossed
// and etched looks drawn as several offset copies. Both are plain
// arithmetic over a measuring or drawing surface, so they are the same on
// the screen, a picture and a printer, and can be checked without drawing.
// Texts are Windows-1252 bytes.

// Format flags, with the values stored texts and callers already use.
constexpr unsigned DT_LEFT = 0x0;
constexpr unsigned DT_CENTER = 0x1;
constexpr unsigned DT_RIGHT = 0x2;
constexpr unsigned DT_VCENTER = 0x4;
constexpr unsigned DT_BOTTOM = 0x8;
constexpr unsigned DT_WORDBREAK = 0x10;
constexpr unsigned DT_SINGLELINE = 0x20;
constexpr unsigned DT_NOCLIP = 0x100;
constexpr unsigned DT_CALCRECT = 0x400;
constexpr unsigned DT_NOPREFIX = 0x800;

struct CATextRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool operator==(const CATextRect&) const = default;
};

// What the layout needs to know of a font.
class CATextMetrics {
public:
    virtual ~CATextMetrics() = default;
    // Width of a text as shown (prefixes already taken out).
    virtual int TextWidth(std::string_view text) const = 0;
    // Height of one line.
    virtual int LineHeight() const = 0;
};

// One line of a laid-out text: the bytes of the text it shows (prefix
// marks still in) and where it goes.
struct CATextLine {
    std::size_t start = 0;
    std::size_t length = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    bool operator==(const CATextLine&) const = default;
};

struct CATextLayout {
    std::vector<CATextLine> lines;
    // The rectangle that bounds the text: left and top of the given one,
    // as wide as the widest line, as tall as the lines.
    CATextRect bounds;
    // From the rectangle's top to the bottom of the last line.
    int height = 0;
};

// The text as shown: without DT_NOPREFIX each '&' marks the next character
// as the mnemonic and is dropped, "&&" showing one '&'.
std::string ShownText(std::string_view text, unsigned format);

// Lays the text out in the rectangle.
// - DT_SINGLELINE: one line; DT_VCENTER and DT_BOTTOM place it vertically.
// - Otherwise every line end (CR LF, CR or LF) starts a line, a line end
//   at the very end none; with DT_WORDBREAK a line that is wider than the
//   rectangle breaks at the last space before the edge (the spaces at the
//   break are dropped; a word wider than the rectangle stays whole). The
//   lines run down from the top: vertical flags do not apply.
// - DT_CENTER and DT_RIGHT place each line horizontally.
// An empty text has no line and no height.
CATextLayout LayoutText(std::string_view text, const CATextRect& rect, unsigned format,
                        const CATextMetrics& metrics);

// A device that draws texts: the device-context wrapper on the screen, a
// recorder in tests.
class CATextSurface {
public:
    virtual ~CATextSurface() = default;
    // Draws the text laid out in the rectangle, clipped to it unless
    // DT_NOCLIP is given; with DT_CALCRECT draws nothing and sets the
    // rectangle to the bounds of the text. Returns the text's height (the
    // layout's `height`).
    virtual int DrawText(std::string_view text, CATextRect& rect, unsigned format) = 0;
    // Text colour as 0x00BBGGRR.
    virtual std::uint32_t GetTextColour() const = 0;
    virtual void SetTextColour(std::uint32_t colour) = 0;
};

// The looks of DrawMultiLineText.
enum CATextEffect : int {
    kTextPlain = 0,
    kTextSunken = 1,      // light above
    kTextDeepSunken = 2,
    kTextRaised = 3,      // light below
    kTextDeepRaised = 4,
};

// Draws a text in one of the looks (disabled: etched) through the
// surface's own DrawText, with the highlight and gray colours of the
// program's UI state, and gives multi-line text the vertical alignment the
// layout leaves out: with DT_BOTTOM or DT_VCENTER the block of lines is
// measured first and placed at the bottom or the centre. With DT_CALCRECT
// it only measures, the rectangle and height grown by the room the look
// takes. The surface's text colour is the same afterwards. Returns the
// height of the text drawn, the look's room included. An unknown effect is
// plain.
int DrawMultiLineText(CATextSurface& dc, std::string_view text, CATextRect& rect, unsigned format, int effect,
                      bool enabled);
