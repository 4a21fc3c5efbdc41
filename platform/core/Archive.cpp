/*
 * Writes and reads binary data in a byte buffer held in memory, with the low byte first. The
 * constructor chosen decides the direction, and using the other one throws. Writes append to the
 * end, while reads advance a position after checking that enough bytes are left. Floats, texts,
 * counts and dates are built on the integer calls, so each reader must take its parts in the order
 * the writer put them.
 */
#include "platform/core/Archive.h"

#include <cstring>

#include "platform/core/Cp1252.h"

namespace bq {

Archive::Archive() : storing_(true) {}

// The bytes are copied, so the caller's buffer need not outlive the archive.
Archive::Archive(std::string_view bytes)
    : storing_(false), buf_(bytes.begin(), bytes.end()) {}

Archive::Archive(std::vector<std::uint8_t> bytes) : storing_(false), buf_(std::move(bytes)) {}

void Archive::CheckStoring() const {
    if (!storing_) throw ArchiveException(ArchiveException::ReadOnly, "write to a loading archive");
}

void Archive::CheckLoading() const {
    if (storing_) throw ArchiveException(ArchiveException::WriteOnly, "read from a storing archive");
}

void Archive::Need(std::size_t n) const {
    CheckLoading();
    // Comparing with the bytes left, rather than adding n to pos_, keeps a huge n from wrapping
    // round. It relies on pos_ never passing the end of the buffer.
    if (n > buf_.size() - pos_)
        throw ArchiveException(ArchiveException::EndOfFile, "unexpected end of file");
}

void Archive::WriteUInt8(std::uint8_t v) {
    CheckStoring();
    buf_.push_back(v);
}

void Archive::WriteUInt16(std::uint16_t v) {
    CheckStoring();
    buf_.push_back(static_cast<std::uint8_t>(v));
    buf_.push_back(static_cast<std::uint8_t>(v >> 8));
}

void Archive::WriteUInt32(std::uint32_t v) {
    CheckStoring();
    const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
                                   static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 24)};
    buf_.insert(buf_.end(), bytes, bytes + 4);
}

void Archive::WriteFloat(float v) {
    std::uint32_t bits;
    // Copying the bits keeps the exact value, NaN included, without reading a float through an
    // integer pointer.
    std::memcpy(&bits, &v, 4);
    WriteUInt32(bits);
}

void Archive::WriteDouble(double v) {
    std::uint64_t bits;
    std::memcpy(&bits, &v, 8);
    WriteUInt32(static_cast<std::uint32_t>(bits));
    WriteUInt32(static_cast<std::uint32_t>(bits >> 32));
}

void Archive::WriteRaw(const void* data, std::size_t n) {
    CheckStoring();
    const auto* p = static_cast<const std::uint8_t*>(data);
    buf_.insert(buf_.end(), p, p + n);
}

void Archive::WriteText(std::string_view text) {
    const std::size_t n = text.size();
    // The length takes 1, 3 or 7 bytes: 254 is stored as FE, 255 as FF FF 00. 0xFFFE already needs
    // the longest form, because ReadLengthPrefix takes that 16-bit value as the mark of wide text.
    if (n < 255) {
        WriteUInt8(static_cast<std::uint8_t>(n));
    } else if (n < 0xFFFE) {
        WriteUInt8(0xFF);
        WriteUInt16(static_cast<std::uint16_t>(n));
    } else {
        WriteUInt8(0xFF);
        WriteUInt16(0xFFFF);
        WriteUInt32(static_cast<std::uint32_t>(n));
    }
    WriteRaw(text.data(), n);
}

void Archive::WriteCount(std::uint32_t count) {
    // 0xFFFF announces a 32-bit count, so that count itself is written in the long form. Unlike in
    // texts, 0xFFFE is an ordinary value here.
    if (count < 0xFFFF) {
        WriteUInt16(static_cast<std::uint16_t>(count));
    } else {
        WriteUInt16(0xFFFF);
        WriteUInt32(count);
    }
}

void Archive::WriteDateTime(const DateTime& d) {
    WriteInt32(static_cast<std::int32_t>(d.status));
    WriteDouble(d.days);
}

void Archive::WriteDateTimeSpan(const DateTimeSpan& s) {
    WriteInt32(static_cast<std::int32_t>(s.status));
    WriteDouble(s.days);
}

std::uint8_t Archive::ReadUInt8() {
    Need(1);
    return buf_[pos_++];
}

std::uint16_t Archive::ReadUInt16() {
    Need(2);
    std::uint16_t v = static_cast<std::uint16_t>(buf_[pos_] | (buf_[pos_ + 1] << 8));
    pos_ += 2;
    return v;
}

std::uint32_t Archive::ReadUInt32() {
    Need(4);
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(buf_[pos_ + i]) << (8 * i);
    pos_ += 4;
    return v;
}

float Archive::ReadFloat() {
    std::uint32_t bits = ReadUInt32();
    float v;
    std::memcpy(&v, &bits, 4);
    return v;
}

double Archive::ReadDouble() {
    // Asking for all 8 bytes first means a short buffer throws before the low half has been
    // consumed.
    Need(8);
    std::uint64_t lo = ReadUInt32();
    std::uint64_t hi = ReadUInt32();
    std::uint64_t bits = lo | (hi << 32);
    double v;
    std::memcpy(&v, &bits, 8);
    return v;
}

void Archive::ReadRaw(void* data, std::size_t n) {
    Need(n);
    // With n at 0 either pointer may be null, which memcpy does not allow.
    if (n) std::memcpy(data, buf_.data() + pos_, n);
    pos_ += n;
}

std::uint32_t Archive::ReadLengthPrefix(bool& wide) {
    wide = false;
    std::uint8_t b = ReadUInt8();
    if (b < 0xFF) return b;
    std::uint16_t w = ReadUInt16();
    // The mark is followed by a fresh length that starts again at one byte: FF FE FF 05 means 5
    // wide characters.
    if (w == 0xFFFE) {
        wide = true;
        b = ReadUInt8();
        if (b < 0xFF) return b;
        w = ReadUInt16();
    }
    if (w < 0xFFFF) return w;
    return ReadUInt32();
}

std::string Archive::ReadText() {
    bool wide;
    const std::uint32_t n = ReadLengthPrefix(wide);
    if (!wide) {
        // Checked before the string is built, so a damaged length cannot cause a large allocation.
        Need(n);
        std::string s(reinterpret_cast<const char*>(buf_.data() + pos_), n);
        pos_ += n;
        return s;
    }
    // Here n counts 16-bit units, two bytes each. Dividing what is left avoids the overflow that
    // doubling n could bring.
    if (n > Remaining() / 2)
        throw ArchiveException(ArchiveException::EndOfFile, "unexpected end of file");
    std::u16string w(n, u'\0');
    for (std::uint32_t i = 0; i < n; ++i) w[i] = ReadUInt16();
    return Utf16ToCp1252(w);
}

std::uint32_t Archive::ReadCount(std::size_t minElementBytes) {
    std::uint32_t n = ReadUInt16();
    if (n == 0xFFFF) n = ReadUInt32();
    // A caller that gives the smallest size of an element has impossible counts refused before it
    // reserves room: with 10 bytes left and 4 per element, 3 throws. Passing 0 skips the test.
    if (minElementBytes > 0 && n > Remaining() / minElementBytes)
        throw ArchiveException(ArchiveException::BadCount, "count exceeds the data left in the file");
    return n;
}

DateTime Archive::ReadDateTime() {
    DateTime d;
    // Status comes before days, as WriteDateTime stores them; the number is cast without a range
    // check.
    d.status = static_cast<DateTime::Status>(ReadInt32());
    d.days = ReadDouble();
    return d;
}

DateTimeSpan Archive::ReadDateTimeSpan() {
    DateTimeSpan s;
    s.status = static_cast<DateTime::Status>(ReadInt32());
    s.days = ReadDouble();
    return s;
}

}  // namespace bq
