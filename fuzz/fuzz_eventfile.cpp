// Feeds arbitrary bytes to the event file reader, as File Open would: the
// event record, then the floor plan through the real floor-plan model.
// Whatever is accepted must save and read back to the same items and the
// same floor plan.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/MessageBox.h"
#include "floorplan/CAEventFloorplanHost.h"
#include "floorplan/CAFloorplanDump.h"
#include "floorplan/CAFloorplanModel.h"
#include "model/CAEvent.h"
#include "model/CAEventDump.h"
#include "model/CAEventFile.h"

namespace {

struct Document {
    CAEvent event;
    CAEventFloorplanHost host{event};
    CAFloorplanModel floorplan{&host};

    // Labels by seater id, without reading the settings for each one.
    Document() {
        floorplan.SetSeatersLabelSource([] { return 1; });
    }

    CAFloorplanSerializer Section() {
        return [this](bq::Archive& ar) { floorplan.Serialize(ar); };
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = [] {
        RegisterFloorplanClasses();
        // Nothing is shown; a message box would only print.
        SetMessageBoxHook([](const std::string&, unsigned type) { return DefaultMessageBoxAnswer(type); });
        return true;
    }();
    (void)ready;

    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    Document doc;
    CAEventFileError error;
    if (!LoadEventFromBytes(bytes, "fuzz.event", doc.event, doc.Section(), &error)) {
        if (error.messageId != kEventFileBadFormatMessage && error.messageId != kEventFileNewerVersionMessage)
            __builtin_trap();
        return 0;
    }

    // An accepted file is one the program can save and open again.
    const std::vector<std::uint8_t> saved = SaveEventToBytes(doc.event, doc.Section());
    Document again;
    if (!LoadEventFromBytes(std::string_view(reinterpret_cast<const char*>(saved.data()), saved.size()), "fuzz.event",
                            again.event, again.Section(), &error))
        __builtin_trap();
    if (DumpEvent(again.event) != DumpEvent(doc.event)) __builtin_trap();
    if (DumpFloorplan(again.floorplan) != DumpFloorplan(doc.floorplan)) __builtin_trap();
    return 0;
}
