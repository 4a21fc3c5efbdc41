#include "model/CAEventFile.h"

#include "common/MessageBox.h"
#include "common/TextUtil.h"
#include "floorplan/CAEventFloorplanHost.h"
#include "floorplan/CAFloorplanModel.h"
#include "model/CAEvent.h"
#include "platform/core/Archive.h"
#include "platform/core/Cp1252.h"
#include "platform/core/Document.h"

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
        return;
    }
    CAEventFloorplanHost host(event);
    CAFloorplanModel empty(&host);
    empty.SetSeatersLabelSource([] { return 1; });
    empty.Serialize(ar);
    if (empty.GetComponentCount() != 0)
        throw bq::ArchiveException(bq::ArchiveException::BadClass, "a floor plan where none was expected");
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
