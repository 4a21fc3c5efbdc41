#pragma once

// What the clipboard fuzz targets share: the fuzzer's bytes offered as one
// block under one format, and the event as text without the id counters,
// which a paste raises and its undo leaves raised.

#include <string>
#include <utility>
#include <vector>

#include "model/CAClipboardData.h"
#include "model/CAEvent.h"
#include "model/CAEventDump.h"

namespace fuzzsupport {

class BlockOffer : public CAClipboardOffer {
public:
    BlockOffer(std::string format, std::string bytes) : m_format(std::move(format)), m_bytes(std::move(bytes)) {}
    std::vector<std::string> GetFormats() const override { return {m_format}; }
    bool GetData(const std::string& format, std::string& bytes) const override {
        if (format != m_format) return false;
        bytes = m_bytes;
        return true;
    }

private:
    std::string m_format;
    std::string m_bytes;
};

inline std::string DumpWithoutCounters(const CAEvent& event) {
    CAEvent copy(event);
    copy.m_lastGuestId = copy.m_lastGroupId = copy.m_lastSeaterId = 0;
    return DumpEvent(copy);
}

}  // namespace fuzzsupport
