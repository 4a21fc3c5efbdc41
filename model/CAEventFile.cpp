#include "model/CAEventFile.h"

#include "common/MessageBox.h"
#include "common/TextUtil.h"
#include "model/CAEvent.h"
#include "platform/core/Archive.h"
#include "platform/core/Cp1252.h"
#include "platform/core/Document.h"

namespace {

// Schemas of the parts of an empty floor plan.
constexpr std::uint32_t kComponentSchema = 2;
constexpr std::uint32_t kModelSchema = 3;
constexpr std::uint32_t kPageSchema = 2;

[[noreturn]] void Unreadable(bq::ArchiveException::Cause cause, const char* what) {
    throw bq::ArchiveException(cause, what);
}

// A slot that must hold no object.
void ExpectNullSlot(bq::Archive& ar, const char* what) {
    if (ar.ReadUInt16() != 0) Unreadable(bq::ArchiveException::BadClass, what);
}

std::vector<std::uint8_t> ReadBlock(bq::Archive& ar, std::uint32_t size) {
    if (size > ar.Remaining()) Unreadable(bq::ArchiveException::EndOfFile, "unexpected end of file");
    std::vector<std::uint8_t> block(size);
    if (size) ar.ReadRaw(block.data(), size);
    return block;
}

void ReadPageSettings(bq::Archive& ar, CAFloorplanPageSettings& page) {
    const std::uint32_t schema = ar.ReadUInt32();
    if (schema > kPageSchema) Unreadable(bq::ArchiveException::BadSchema, "page settings of a newer schema");
    page.devNames = ReadBlock(ar, ar.ReadUInt32());
    if (schema >= 2) {
        page.devModeSize = ar.ReadUInt16();
        page.devModeExtra = ar.ReadUInt16();
        page.devMode = ReadBlock(ar, std::uint32_t{page.devModeSize} + page.devModeExtra);
    } else {
        // The old form stores the printer's mode as one block whose split
        // we cannot tell; the printer is chosen again when printing.
        ReadBlock(ar, ar.ReadUInt32());
        page.devModeSize = page.devModeExtra = 0;
        page.devMode.clear();
    }
    page.flags = ar.ReadUInt32();
    page.paperWidth = ar.ReadInt32();
    page.paperHeight = ar.ReadInt32();
    for (std::int32_t& m : page.minMargins) m = ar.ReadInt32();
    for (std::int32_t& m : page.margins) m = ar.ReadInt32();
}

void WritePageSettings(bq::Archive& ar, const CAFloorplanPageSettings& page) {
    ar.WriteUInt32(kPageSchema);
    ar.WriteUInt32(static_cast<std::uint32_t>(page.devNames.size()));
    ar.WriteRaw(page.devNames.data(), page.devNames.size());
    // Only a block of exactly the size its two words give is written back.
    const bool devModeFits = page.devMode.size() == std::size_t{page.devModeSize} + page.devModeExtra;
    ar.WriteUInt16(devModeFits ? page.devModeSize : 0);
    ar.WriteUInt16(devModeFits ? page.devModeExtra : 0);
    if (devModeFits) ar.WriteRaw(page.devMode.data(), page.devMode.size());
    ar.WriteUInt32(page.flags);
    ar.WriteInt32(page.paperWidth);
    ar.WriteInt32(page.paperHeight);
    for (std::int32_t m : page.minMargins) ar.WriteInt32(m);
    for (std::int32_t m : page.margins) ar.WriteInt32(m);
}

}  // namespace

void CAEmptyFloorplanSection::Serialize(bq::Archive& ar) {
    if (ar.IsStoring()) {
        ar.WriteUInt32(kComponentSchema);
        ar.WriteUInt32(m_componentId);
        for (std::int32_t v : m_bounds) ar.WriteInt32(v);
        ar.WriteUInt16(0);  // no transform
        ar.WriteUInt32(0);  // no properties
        ar.WriteUInt32(0);  // no components
        ar.WriteUInt16(0);  // no further object
        ar.WriteUInt32(kModelSchema);
        WritePageSettings(ar, m_page);
        ar.WriteUInt16(0);  // no background
        return;
    }

    const std::uint32_t schema = ar.ReadUInt32();
    if (schema > kComponentSchema) Unreadable(bq::ArchiveException::BadSchema, "floor plan of a newer schema");
    m_componentId = ar.ReadUInt32();
    if (schema < 2) {
        // The old form names the model with two texts (its type and name).
        ar.ReadText();
        ar.ReadText();
    }
    for (std::int32_t& v : m_bounds) v = ar.ReadInt32();
    ExpectNullSlot(ar, "floor plan with a transform");
    if (schema < 2) ar.ReadUInt32();  // the old visible flag
    if (ar.ReadUInt32() != 0) Unreadable(bq::ArchiveException::BadClass, "floor plan with properties");
    if (ar.ReadUInt32() != 0) Unreadable(bq::ArchiveException::BadClass, "floor plan with components");
    ExpectNullSlot(ar, "floor plan with a further object");
    const std::uint32_t modelSchema = ar.ReadUInt32();
    if (modelSchema > kModelSchema) Unreadable(bq::ArchiveException::BadSchema, "floor plan of a newer schema");
    ReadPageSettings(ar, m_page);
    if (modelSchema < 3) ar.ReadUInt32();  // an old setting the model no longer keeps
    ExpectNullSlot(ar, "floor plan with a background");
}

void SerializeEventFile(bq::Archive& ar, CAEvent& event, const CAFloorplanSerializer& floorplan,
                        std::vector<std::string>* repairs) {
    if (ar.IsStoring()) {
        ar.WriteUInt32(kEventFileMagic);
        ar.WriteUInt16(kEventFileVersion);
        event.Serialize(ar);
    } else {
        if (ar.ReadUInt32() != kEventFileMagic) throw CAEventFileRefused(kEventFileBadFormatMessage);
        const std::uint16_t version = ar.ReadUInt16();
        if (version > kEventFileVersion) throw CAEventFileRefused(kEventFileNewerVersionMessage);
        ar.SetFileVersion(version);
        event.Serialize(ar, repairs);
    }
    if (floorplan) {
        floorplan(ar);
    } else {
        CAEmptyFloorplanSection empty;
        empty.Serialize(ar);
    }
}

std::vector<std::uint8_t> SaveEventToBytes(CAEvent& event, const CAFloorplanSerializer& floorplan) {
    bq::Archive ar;
    SerializeEventFile(ar, event, floorplan);
    return ar.Buffer();
}

std::string FormatEventFileMessage(int messageId, const std::string& path) {
    std::string text;
    // Paths come from the system in UTF-8; messages are Windows-1252 like
    // every model text. The path is an argument, never part of the format.
    const std::string shown = bq::Utf8ToCp1252(path);
    return FormatResString(text, messageId, shown.c_str());
}

void ShowEventFileError(const CAEventFileError& error) { ShowMessageBox(error.text, MB_OK | MB_ICONWARNING); }

namespace {

bool Fail(CAEventFileError* error, int messageId, const std::string& path) {
    if (error) *error = CAEventFileError{messageId, FormatEventFileMessage(messageId, path)};
    return false;
}

}  // namespace

bool LoadEventFromBytes(std::string_view bytes, const std::string& path, CAEvent& event,
                        const CAFloorplanSerializer& floorplan, CAEventFileError* error,
                        std::vector<std::string>* repairs) {
    // The event is read in place, since the floor plan that follows it looks
    // its seaters up there; what it held is kept aside until the file has
    // been read completely.
    CAEvent previous = std::move(event);
    std::vector<std::string> found;
    int refusal = 0;
    try {
        event = CAEvent();
        bq::Archive ar(bytes);
        SerializeEventFile(ar, event, floorplan, &found);
    } catch (const CAEventFileRefused& e) {
        refusal = e.GetMessageId();
    } catch (const std::exception&) {
        // A stream that ends early, a count it cannot hold, broken links, or
        // a record some class cannot take: the file is damaged.
        refusal = kEventFileBadFormatMessage;
    }
    if (refusal) {
        event = std::move(previous);
        return Fail(error, refusal, path);
    }
    if (repairs) *repairs = std::move(found);
    return true;
}

bool ReadEventFile(const std::string& path, CAEvent& event, const CAFloorplanSerializer& floorplan,
                   CAEventFileError* error, std::vector<std::string>* repairs) {
    // Only a regular file is read (a FIFO or device named so would hang or
    // never end), and only up to the document size limit.
    std::vector<std::uint8_t> bytes;
    if (bq::ReadFileBytes(path, bytes) != 0) return Fail(error, kEventFileReadErrorMessage, path);
    return LoadEventFromBytes(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), path,
                              event, floorplan, error, repairs);
}

bool WriteEventFile(const std::string& path, CAEvent& event, const CAFloorplanSerializer& floorplan,
                    CAEventFileError* error) {
    std::vector<std::uint8_t> bytes;
    try {
        bytes = SaveEventToBytes(event, floorplan);
    } catch (const std::exception&) {
        return Fail(error, kEventFileWriteErrorMessage, path);
    }
    // A new file beside the old one, on the disk before it replaces it.
    if (bq::ReplaceFileContents(path, bytes) != 0) return Fail(error, kEventFileWriteErrorMessage, path);
    return true;
}
