// Feeds arbitrary bytes to the event file reader, as File Open would: the
// event record, then the floor plan through the real floor-plan model.
// Whatever is accepted must save and read back to the same items and the
// same floor plan. The same holds for what the program writes of its own:
// a plan holding an image whose bitmap is the input must save to a section
// that reads back and saves to the same bytes.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/MessageBox.h"
#include "floorplan/CAFloorplanDump.h"
#include "floorplan/CAFloorplanModel.h"
#include "model/CAEvent.h"
#include "model/CAEventDump.h"
#include "model/CAEventFile.h"
#include "platform/core/Archive.h"
#include "tests/tools/PlanGenerator.h"

using Document = EventWithFloorplan;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = [] {
        RegisterFloorplanClasses();
        // Nothing is shown; a message box would only print.
        SetMessageBoxHook([](const std::string&, unsigned type) { return DefaultMessageBoxAnswer(type); });
        return true;
    }();
    (void)ready;

    {
        CAFloorplanModel plan;
        // Sized as a loaded plan is, from its floor.
        plan.SetSizeAndUnit(100, 80, 0, true);
        auto image = std::make_unique<dg::CODImageComponent>();
        image->SetRectVertices(0, 0, 40, 30);
        image->bmp.assign(data, data + size);
        plan.InsertComponent(std::move(image));
        bq::Archive written;
        plan.Serialize(written);
        CAFloorplanModel reread;
        try {
            bq::Archive in(written.Buffer());
            reread.Serialize(in);
        } catch (const std::exception&) {
            __builtin_trap();
        }
        bq::Archive again;
        reread.Serialize(again);
        if (again.Buffer() != written.Buffer()) __builtin_trap();
    }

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
