/*
 * Holds the layout of printed cards and moves it to and from an archive. A print owns lines, and a
 * line owns fields and one character format kept as raw bytes. Serialize runs down this nesting,
 * so the order of its calls is the file format and must stay the same for storing and loading.
 * CreateLineFont and GetLineHeight turn the raw format into values for drawing.
 */
#include "model/CACardPrint.h"

#include <algorithm>
#include <cstring>

#include "common/TextUtil.h"
#include "platform/core/Archive.h"

// --- CACardField ---

void CACardField::Serialize(bq::Archive& ar) {
    ar.Exchange(m_fieldId);
    ar.Exchange(m_text);
    ar.Exchange(m_alignment);
}

// --- CACardCharFormat ---

CACardCharFormat::CACardCharFormat() {
    SetU32(0, static_cast<std::uint32_t>(kSize));
    SetMask(kDefaultMask);
    // Heights are in twips, 20 to the point: 720 is 36 points.
    SetHeight(720);
    SetFaceName("Times New Roman");
}

// Puts the bytes together lowest first, whatever the machine's own order. The casts come before
// the shifts because a byte shifted by 24 as an int could run into the sign bit.
std::uint32_t CACardCharFormat::GetU32(std::size_t at) const {
    return static_cast<std::uint32_t>(m_bytes[at]) |
           static_cast<std::uint32_t>(m_bytes[at + 1]) << 8 |
           static_cast<std::uint32_t>(m_bytes[at + 2]) << 16 |
           static_cast<std::uint32_t>(m_bytes[at + 3]) << 24;
}

void CACardCharFormat::SetU32(std::size_t at, std::uint32_t v) {
    // 720, hex 2D0, is stored as D0 02 00 00.
    for (std::size_t i = 0; i < 4; ++i) m_bytes[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

std::string CACardCharFormat::GetFaceName() const {
    const char* face = reinterpret_cast<const char*>(&m_bytes[26]);
    // A loaded name may fill the field with no terminator; the search stops at the field's end and
    // the whole field is then the name.
    const void* nul = std::memchr(face, 0, kFaceSize);
    const std::size_t n = nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - face)
                              : kFaceSize;
    return std::string(face, n);
}

void CACardCharFormat::SetFaceName(const std::string& face) {
    const std::size_t n = std::min(face.size(), kFaceSize - 1);
    // Clears the whole field first, so no tail of a longer old name is left and, with the new name
    // cut to kFaceSize - 1 bytes, a terminating zero stays.
    std::fill(m_bytes.begin() + 26, m_bytes.begin() + 26 + kFaceSize, std::uint8_t{0});
    std::memcpy(&m_bytes[26], face.data(), n);
}

// --- CACardLine ---

void CACardLine::Serialize(bq::Archive& ar) {
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<std::uint32_t>(m_items.size()));
        for (auto& item : m_items) item.Serialize(ar);
        // The format goes out as a raw block with no length before it, so a change of kSize would
        // put existing files out of step.
        ar.WriteRaw(m_charFormat.Bytes().data(), CACardCharFormat::kSize);
        return;
    }
    // Field id, a one-byte text length and the alignment: 9 bytes at least.
    const std::uint32_t count = ar.ReadCount(9);
    m_items.clear();
    m_items.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        CACardField item;
        item.Serialize(ar);
        m_items.push_back(std::move(item));
    }
    ar.ReadRaw(m_charFormat.Bytes().data(), CACardCharFormat::kSize);
}

bool CACardLine::CreateLineFont(CACardFont& font, bool upright) const {
    const std::uint32_t effects = m_charFormat.GetEffects();
    font = CACardFont();
    // Twips to points with the sign turned, fraction dropped: 720 gives -36, and so does 730.
    font.height = m_charFormat.GetHeight() / -20;
    font.width = 0;
    font.escapement = upright ? 0 : 1800;
    font.orientation = font.escapement;
    font.weight = (effects & CACardCharFormat::kBold) ? 700 : 400;
    font.italic = (effects & CACardCharFormat::kItalic) != 0;
    font.underline = (effects & CACardCharFormat::kUnderline) != 0;
    font.strikeOut = (effects & CACardCharFormat::kStrikeOut) != 0;
    font.charSet = 0;
    font.pitchAndFamily = 0;
    font.faceName = m_charFormat.GetFaceName();
    return true;
}

// Hundredths of an inch, fraction dropped: 720 gives 50, 960 gives 66.
std::int32_t CACardLine::GetLineHeight() const {
    // 64 bits: a damaged height near the 32-bit limit must not overflow.
    return static_cast<std::int32_t>(static_cast<std::int64_t>(m_charFormat.GetHeight()) * 100 /
                                     1440);
}

// --- CACardPrint ---

void CACardPrint::Serialize(bq::Archive& ar) {
    ar.Exchange(m_name);
    ar.Exchange(m_secondText);
    ar.Exchange(m_printKind);
    ar.Exchange(m_sheet);
    ar.Exchange(m_cardType);
    if (ar.IsStoring()) {
        ar.WriteInt32(m_border);
        ar.WriteCount(static_cast<std::uint32_t>(m_lines.size()));
        for (auto& line : m_lines) line.Serialize(ar);
        return;
    }
    // Files before version 8 hold no border; reading one there would swallow the start of the line
    // data.
    m_border = ar.FileVersion() >= 8 ? ar.ReadInt32() : 0;
    // An item count and the 60-byte format: 62 bytes at least.
    const std::uint32_t count = ar.ReadCount(62);
    m_lines.clear();
    m_lines.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        CACardLine line;
        line.Serialize(ar);
        // Lines past the tenth have no place on a card; the rest of the
        // stream is still read so that what follows stays in step.
        if (m_lines.size() < static_cast<std::size_t>(kCardLineCount))
            m_lines.push_back(std::move(line));
    }
}

bool CACardPrint::HasFrontLines() const {
    const std::size_t n = std::min(m_lines.size(), static_cast<std::size_t>(kCardFrontLineCount));
    for (std::size_t k = 0; k < n; ++k)
        if (m_lines[k].HasItems()) return true;
    return false;
}

bool CACardPrint::HasBackLines() const {
    for (std::size_t k = kCardFrontLineCount; k < m_lines.size(); ++k)
        if (m_lines[k].HasItems()) return true;
    return false;
}

CACardPrint GetDefaultCardPrint() {
    CACardPrint print;
    print.m_name = LoadResString(860);
    print.m_secondText.clear();
    print.m_printKind = 3;
    print.m_sheet = -1;
    print.m_cardType = 1;
    print.m_border = 0;
    // The lines must exist before the third is set up; the first two keep the default format and
    // hold no items.
    print.m_lines.resize(3);
    print.m_lines[2].m_charFormat.SetHeight(960);
    print.m_lines[2].m_items.emplace_back(401, std::string(), kCardAlignCenter);
    return print;
}

void SerializeCardPrints(bq::Archive& ar, CACardPrintArray& prints) {
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<std::uint32_t>(prints.size()));
        for (auto& print : prints) print.Serialize(ar);
        return;
    }
    // Two texts, three ints and a line count: 16 bytes at least.
    const std::uint32_t count = ar.ReadCount(16);
    prints.clear();
    prints.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        // A print goes into the array only once it is read to its end, so an exception on the way
        // leaves whole prints there.
        CACardPrint print;
        print.Serialize(ar);
        prints.push_back(std::move(print));
    }
}
