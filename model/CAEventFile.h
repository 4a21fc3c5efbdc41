#pragma once

// The event file (".event"): a header, the event record, then the floor-plan
// section, in one stream. These functions read and write whole files as the
// document opens and saves them; the floor plan comes in through a section
// object the document supplies.

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace bq {
class Archive;
}
class CAEvent;

// The header: the magic dword (stored as 19 01 05 03) and the version word.
constexpr std::uint32_t kEventFileMagic = 0x03050119;
// Every file is written as this version; every version up to it is read.
constexpr std::uint16_t kEventFileVersion = 8;

// Messages naming the file ("%s").
constexpr int kEventFileBadFormatMessage = 902;    // not an event file, or a damaged one
constexpr int kEventFileNewerVersionMessage = 903; // written by a newer program
constexpr int kEventFileReadErrorMessage = 908;    // the file cannot be read at all
constexpr int kEventFileWriteErrorMessage = 909;   // the file cannot be written

// Raised while reading a header that is refused: the message id says why.
// (A damaged stream raises bq::ArchiveException instead.)
class CAEventFileRefused : public std::runtime_error {
public:
    explicit CAEventFileRefused(int messageId)
        : std::runtime_error("event file refused"), m_messageId(messageId) {}
    int GetMessageId() const { return m_messageId; }

private:
    int m_messageId;
};

// The section after the event record, written and read by the floor-plan
// model (CAFloorplanModel::Serialize). The functions below call it right
// after the event; on reading, the event is complete by then, so its scale
// and seaters are known. Without one an empty floor plan stands in: it is
// written as one, and reading refuses a section that holds components, so
// that a plan is never dropped without a word.
using CAFloorplanSerializer = std::function<void(bq::Archive& ar)>;

// Writes (storing) or reads (loading) the header, the event and the floor
// plan section. Loading reads into the event as it is (start from a new
// one) and throws CAEventFileRefused for a wrong magic (902) or a newer
// version (903), bq::ArchiveException for a damaged or inconsistent stream;
// `repairs`, when given, receives a line for each repair made.
void SerializeEventFile(bq::Archive& ar, CAEvent& event, const CAFloorplanSerializer& floorplan = {},
                        std::vector<std::string>* repairs = nullptr);

// The bytes of the file of an event.
std::vector<std::uint8_t> SaveEventToBytes(CAEvent& event, const CAFloorplanSerializer& floorplan = {});

// Why a file was not opened or saved: a message id and its text, naming the
// file.
struct CAEventFileError {
    int messageId = 0;
    std::string text;
};

// Reads the bytes of a file as the document opens one. On success the event
// holds what was read (its progress receiver stays). A refused file leaves
// the event as it was, returns false and fills `error` (902 for anything
// damaged, 903 for a newer version); nothing is shown.
bool LoadEventFromBytes(std::string_view bytes, const std::string& path, CAEvent& event,
                        const CAFloorplanSerializer& floorplan = {}, CAEventFileError* error = nullptr,
                        std::vector<std::string>* repairs = nullptr);

// Reads and loads a file; a file that cannot be read (missing, not a
// regular file, too large) gives message 908.
bool ReadEventFile(const std::string& path, CAEvent& event, const CAFloorplanSerializer& floorplan = {},
                   CAEventFileError* error = nullptr, std::vector<std::string>* repairs = nullptr);

// Saves an event to a file. The bytes go to a new file beside it, which
// reaches the disk and then replaces the file, so a failed save leaves the
// old file as it was. A failure returns false with message 909 in `error`.
bool WriteEventFile(const std::string& path, CAEvent& event, const CAFloorplanSerializer& floorplan = {},
                    CAEventFileError* error = nullptr);

// The text of a file message with the path (given in the system's UTF-8)
// in place of %s.
std::string FormatEventFileMessage(int messageId, const std::string& path);

// Shows a refusal as the program does: a warning box with OK.
void ShowEventFileError(const CAEventFileError& error);
