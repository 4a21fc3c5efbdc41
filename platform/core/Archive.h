#pragma once
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/DateTime.h"

namespace bq {

// Raised when a stream cannot be read as what it claims to be: it ends
// early, names a class or schema we do not know, or holds a count or index
// that cannot be right. Loading an event file is the one place that stops by
// exception; the document catches it and refuses the file.
class ArchiveException : public std::runtime_error {
public:
    enum Cause { EndOfFile, BadClass, BadSchema, BadIndex, BadCount, ReadOnly, WriteOnly, Generic };
    ArchiveException(Cause cause, const std::string& what)
        : std::runtime_error(what), cause_(cause) {}
    Cause cause() const { return cause_; }

private:
    Cause cause_;
};

// A serialization stream in the event file's encodings: little-endian
// integers, IEEE floats, length-prefixed ANSI texts, word/dword counts and
// status-plus-double dates. A storing archive appends to a memory buffer; a
// loading archive reads from its own copy of the bytes, and every read is
// bounded by what is left, so a truncated or hostile stream fails with an
// ArchiveException and never reads past the end or reserves more than the
// stream could hold.
class Archive {
public:
    // A storing archive.
    Archive();
    // A loading archive over a copy of the bytes.
    explicit Archive(std::string_view bytes);
    explicit Archive(std::vector<std::uint8_t> bytes);

    bool IsStoring() const { return storing_; }
    bool IsLoading() const { return !storing_; }

    // The bytes written so far (storing) or the whole input (loading).
    const std::vector<std::uint8_t>& Buffer() const { return buf_; }
    std::string BufferAsString() const { return std::string(buf_.begin(), buf_.end()); }
    // Loading: read position and bytes left.
    std::size_t Position() const { return pos_; }
    std::size_t Remaining() const { return buf_.size() - pos_; }
    bool AtEnd() const { return pos_ >= buf_.size(); }

    // Primitive writes.
    void WriteUInt8(std::uint8_t v);
    void WriteUInt16(std::uint16_t v);
    void WriteUInt32(std::uint32_t v);
    void WriteInt32(std::int32_t v) { WriteUInt32(static_cast<std::uint32_t>(v)); }
    void WriteFloat(float v);
    void WriteDouble(double v);
    void WriteRaw(const void* data, std::size_t n);
    void WriteText(std::string_view text);          // ANSI text, length-prefixed
    void WriteCount(std::uint32_t count);           // word, or 0xFFFF and a dword
    void WriteDateTime(const DateTime& d);
    void WriteDateTimeSpan(const DateTimeSpan& s);

    // Primitive reads; each throws ArchiveException(EndOfFile) when the
    // stream has fewer bytes left than it needs.
    std::uint8_t ReadUInt8();
    std::uint16_t ReadUInt16();
    std::uint32_t ReadUInt32();
    std::int32_t ReadInt32() { return static_cast<std::int32_t>(ReadUInt32()); }
    float ReadFloat();
    double ReadDouble();
    void ReadRaw(void* data, std::size_t n);
    // Reads a text; the wide form (0xFF, 0xFFFE, length in UTF-16 units) is
    // converted to Windows-1252.
    std::string ReadText();
    // Reads a count. When each element takes at least minElementBytes in the
    // stream, a count that the remaining bytes cannot hold is refused before
    // any caller reserves memory for it.
    std::uint32_t ReadCount(std::size_t minElementBytes = 1);
    DateTime ReadDateTime();
    DateTimeSpan ReadDateTimeSpan();

    // MFC-style streaming, used by the Serialize functions that read and
    // write with one body.
    Archive& operator<<(std::int32_t v) { WriteInt32(v); return *this; }
    Archive& operator<<(std::uint32_t v) { WriteUInt32(v); return *this; }
    Archive& operator<<(std::uint16_t v) { WriteUInt16(v); return *this; }
    Archive& operator<<(std::uint8_t v) { WriteUInt8(v); return *this; }
    Archive& operator<<(float v) { WriteFloat(v); return *this; }
    Archive& operator<<(double v) { WriteDouble(v); return *this; }
    Archive& operator<<(const std::string& v) { WriteText(v); return *this; }
    Archive& operator<<(const DateTime& v) { WriteDateTime(v); return *this; }
    Archive& operator<<(const DateTimeSpan& v) { WriteDateTimeSpan(v); return *this; }
    Archive& operator>>(std::int32_t& v) { v = ReadInt32(); return *this; }
    Archive& operator>>(std::uint32_t& v) { v = ReadUInt32(); return *this; }
    Archive& operator>>(std::uint16_t& v) { v = ReadUInt16(); return *this; }
    Archive& operator>>(std::uint8_t& v) { v = ReadUInt8(); return *this; }
    Archive& operator>>(float& v) { v = ReadFloat(); return *this; }
    Archive& operator>>(double& v) { v = ReadDouble(); return *this; }
    Archive& operator>>(std::string& v) { v = ReadText(); return *this; }
    Archive& operator>>(DateTime& v) { v = ReadDateTime(); return *this; }
    Archive& operator>>(DateTimeSpan& v) { v = ReadDateTimeSpan(); return *this; }

    // Reads or writes one value, by the archive's direction.
    template <typename T>
    void Exchange(T& v) {
        if (storing_) *this << static_cast<const T&>(v);
        else *this >> v;
    }

    // The file version of the stream being loaded (from its header), for the
    // records whose layout depends on it. Storing always writes the newest
    // layout and ignores it.
    std::uint16_t FileVersion() const { return fileVersion_; }
    void SetFileVersion(std::uint16_t v) { fileVersion_ = v; }

private:
    void Need(std::size_t n) const;
    void CheckStoring() const;
    void CheckLoading() const;
    std::uint32_t ReadLengthPrefix(bool& wide);

    bool storing_;
    std::vector<std::uint8_t> buf_;
    std::size_t pos_ = 0;
    std::uint16_t fileVersion_ = 8;
};

}  // namespace bq
