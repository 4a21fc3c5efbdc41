#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace bq {
class Archive;
}

// Horizontal placement of an item's run within its line.
enum CACardAlignment : std::int32_t {
    kCardAlignCenter = 0,
    kCardAlignRight = 1,
    kCardAlignLeft = 2,
};

// One item of a printed line: a field of the printed guest, group or seater,
// or (field id 0) a literal text.
class CACardField {
public:
    CACardField() = default;
    CACardField(std::int32_t fieldId, std::string text, std::int32_t alignment)
        : m_fieldId(fieldId), m_text(std::move(text)), m_alignment(alignment) {}
    CACardField(const CACardField&) = default;
    CACardField& operator=(const CACardField&) = default;

    bool operator==(const CACardField&) const = default;

    // Field id, text, alignment.
    void Serialize(bq::Archive& ar);

    std::int32_t m_fieldId = 0;
    std::string m_text;  // used only when m_fieldId is 0
    std::int32_t m_alignment = kCardAlignCenter;
};

// What a line's font should be, in the printer's hundredths of an inch; the
// drawing surface turns it into a real font.
struct CACardFont {
    std::int32_t height = 0;       // negative: the character (em) height
    std::int32_t width = 0;
    std::int32_t escapement = 0;   // tenths of a degree; 1800 is upside down
    std::int32_t orientation = 0;
    std::int32_t weight = 400;     // 700 bold
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    std::uint8_t charSet = 0;      // 0 ANSI
    std::uint8_t pitchAndFamily = 0;
    std::string faceName;

    bool operator==(const CACardFont&) const = default;
};

// The character format of a line, kept as the 60 bytes the event file stores
// (the rich-edit CHARFORMAT layout), so that it survives a load and save
// unchanged. The accessors read and write its little-endian fields.
class CACardCharFormat {
public:
    static constexpr std::size_t kSize = 60;
    static constexpr std::size_t kFaceSize = 32;

    // Effects bits.
    static constexpr std::uint32_t kBold = 0x1;
    static constexpr std::uint32_t kItalic = 0x2;
    static constexpr std::uint32_t kUnderline = 0x4;
    static constexpr std::uint32_t kStrikeOut = 0x8;
    // Mask of a new line: bold, italic, underline, strike-out, size, colour,
    // face and character set are valid.
    static constexpr std::uint32_t kDefaultMask = 0xE800000F;

    // The format of a new line: size 60, the default mask, 720 twips, "Times
    // New Roman", every other byte 0.
    CACardCharFormat();

    bool operator==(const CACardCharFormat&) const = default;

    std::uint32_t GetStructSize() const { return GetU32(0); }
    std::uint32_t GetMask() const { return GetU32(4); }
    void SetMask(std::uint32_t v) { SetU32(4, v); }
    std::uint32_t GetEffects() const { return GetU32(8); }
    void SetEffects(std::uint32_t v) { SetU32(8, v); }
    std::int32_t GetHeight() const { return static_cast<std::int32_t>(GetU32(12)); }  // twips
    void SetHeight(std::int32_t twips) { SetU32(12, static_cast<std::uint32_t>(twips)); }
    std::int32_t GetOffset() const { return static_cast<std::int32_t>(GetU32(16)); }
    std::uint32_t GetColour() const { return GetU32(20); }  // 0x00BBGGRR
    void SetColour(std::uint32_t v) { SetU32(20, v); }
    std::uint8_t GetCharSet() const { return m_bytes[24]; }
    void SetCharSet(std::uint8_t v) { m_bytes[24] = v; }
    std::uint8_t GetPitchAndFamily() const { return m_bytes[25]; }
    void SetPitchAndFamily(std::uint8_t v) { m_bytes[25] = v; }

    // The face name up to its terminator, or all 32 bytes when a damaged file
    // left none.
    std::string GetFaceName() const;
    // Stores at most 31 bytes and pads with NULs, so a terminator remains.
    void SetFaceName(const std::string& face);

    const std::array<std::uint8_t, kSize>& Bytes() const { return m_bytes; }
    std::array<std::uint8_t, kSize>& Bytes() { return m_bytes; }

private:
    std::uint32_t GetU32(std::size_t at) const;
    void SetU32(std::size_t at, std::uint32_t v);

    std::array<std::uint8_t, kSize> m_bytes{};
};

// One printed line: its items in order and its character format.
class CACardLine {
public:
    CACardLine() = default;
    CACardLine(const CACardLine&) = default;
    CACardLine& operator=(const CACardLine&) = default;

    // Item counts, the 60 bytes and every item pair.
    bool operator==(const CACardLine&) const = default;

    // The items (array of records), then the 60 raw bytes of the format.
    void Serialize(bq::Archive& ar);

    bool HasItems() const { return !m_items.empty(); }

    // The font of the line: the format's face, its height in twips divided
    // by -20 (so 720 twips is -36, a character 0.36 inch high), weight and
    // effects from the effects bits, ANSI, upside down unless `upright`.
    // Always succeeds: whether the device can make the font is the drawing
    // surface's answer.
    bool CreateLineFont(CACardFont& font, bool upright) const;

    // The height the line takes on the card: twips x 100 / 1440, in
    // hundredths of an inch.
    std::int32_t GetLineHeight() const;

    std::vector<CACardField> m_items;
    CACardCharFormat m_charFormat;
};

// A card print has at most this many lines: 0 to 4 the front side's, 5 to 9
// the back side's.
constexpr int kCardLineCount = 10;
constexpr int kCardFrontLineCount = 5;

// The settings of a card print: what is printed, from which sheet, on which
// stock, with or without a border, and the lines.
class CACardPrint {
public:
    CACardPrint() = default;
    CACardPrint(const CACardPrint&) = default;
    CACardPrint& operator=(const CACardPrint&) = default;

    bool operator==(const CACardPrint&) const = default;

    // Name, second text, print kind, sheet, card type, the border (files of
    // version 8 and later; older ones read 0), then the lines. Reading keeps
    // at most ten lines.
    void Serialize(bq::Archive& ar);

    // True when one of the lines 0 to 4 (as far as they exist) has an item.
    bool HasFrontLines() const;
    // True when one of the lines from 5 on has an item.
    bool HasBackLines() const;

    std::string m_name;
    std::string m_secondText;  // kept empty
    std::int32_t m_printKind = 1;   // view kind: 1 guests, 2 groups, 3 seaters
    std::int32_t m_sheet = -1;      // sheet index, -1 all sheets
    std::int32_t m_cardType = 0;    // index into the event's card types
    std::int32_t m_border = 0;      // 1: outline each label
    std::vector<CACardLine> m_lines;
};

using CACardPrintArray = std::vector<CACardPrint>;

// The print a new event has: "Tables Cards", seaters of all sheets on card
// type 1, no border, the seater's name centred on the front's third line.
CACardPrint GetDefaultCardPrint();

// The array encoding of the event file: a count, then each record.
void SerializeCardPrints(bq::Archive& ar, CACardPrintArray& prints);
