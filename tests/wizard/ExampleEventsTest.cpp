// The example events: what each holds, and that the files are read back as
// they were written, the same every time.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <unistd.h>

#include "floorplan/CAEventFloorplanHost.h"
#include "floorplan/CAFloorplanDump.h"
#include "floorplan/CAFloorplanModel.h"
#include "floorplan/CASeaterComponent.h"
#include "model/CAEvent.h"
#include "model/CAEventDump.h"
#include "model/CAEventFile.h"
#include "resources/examples/CAExampleEvents.h"

namespace {

// The host refers to the event and the floor plan to the host, so the members must stay in this
// order: built from the top, destroyed from the bottom.
struct Loaded {
    CAEvent event;
    CAEventFloorplanHost host{event};
    CAFloorplanModel floorplan{&host};
};

// A file that cannot be opened gives an empty vector, not an error.
std::vector<char> Bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ExampleEventsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The process id in the name keeps test processes that run at the same time out of each
        // other's folder.
        s_folder = std::filesystem::temp_directory_path() / ("banquora-examples-" + std::to_string(::getpid()));
        ASSERT_TRUE(CAExampleEvents::WriteAll(s_folder.string()));
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(s_folder); }

    // ASSERT_TRUE returns from the function it stands in, so this returns void and hands the event
    // back through the out parameter.
    static void Load(const char* name, Loaded& out) {
        CAEventFileError error;
        ASSERT_TRUE(ReadEventFile((s_folder / name).string(), out.event,
                                  [&](bq::Archive& ar) { out.floorplan.Serialize(ar); }, &error))
            << error.text;
    }

    static std::filesystem::path s_folder;
};
std::filesystem::path ExampleEventsTest::s_folder;

TEST_F(ExampleEventsTest, WhatEachExampleHolds) {
    struct Case {
        const char* file;
        // The group count is a lower bound; the other numbers must match exactly.
        int type, guests, sheets, minGroups, seaters;
        std::set<std::string> fixtures;
    };
    const Case cases[] = {
        {"Wedding.event", 0, 120, 2, 12, 13,
         {"Wall", "Window", "Door", "Stage", "Dancing Floor", "Exit Sign", "Power Outlet"}},
        {"Conference.event", 9, 400, 1, 20, 400, {"Wall", "Door", "Stage", "Exit Sign", "Power Outlet", "Network Outlet"}},
        {"Birthday Party.event", 2, 16, 2, 2, 2, {"Door"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Loaded loaded;
        Load(c.file, loaded);
        const CAEvent& e = loaded.event;
        EXPECT_EQ(e.m_eventType, c.type);
        EXPECT_EQ(e.GetItemCount(CAKind::kGuest), c.guests);
        EXPECT_EQ(e.m_guestSheets.GetSize(), c.sheets);
        // The counts include one extra group and one extra seater for each guest sheet, which are
        // taken off. The wedding has 2 sheets, so it needs at least 14 groups in all and exactly
        // 15 seaters.
        EXPECT_GE(e.GetItemCount(CAKind::kGroup) - c.sheets, c.minGroups);
        EXPECT_EQ(e.GetItemCount(CAKind::kSeater) - c.sheets, c.seaters);
        // Every guest has a seat, and every real seater is on the floor.
        const CAEvent::SeatingStats stats = e.GetSeatingStats(-1);
        EXPECT_EQ(stats.unassignedGuests, 0);
        for (int id : e.m_seaterOrder) {
            if (!e.IsUnassignedSeater(id)) {
                EXPECT_NE(loaded.floorplan.FindSeaterComponent(id), nullptr) << id;
            }
        }
        // The fixtures drawn beside the seaters, all on the floor.
        std::set<std::string> found;
        const int width = loaded.floorplan.GetWidth(), height = loaded.floorplan.GetHeight();
        for (dg::CODComponent* component : loaded.floorplan.GetComponents()) {
            const dg::RectI r = component->GetBounds();
            // One unit of slack on each side allows for rounding at the edge of the floor.
            EXPECT_TRUE(r.left >= -1 && r.top >= -1 && r.right <= width + 1 && r.bottom <= height + 1)
                << r.left << "," << r.top << "," << r.right << "," << r.bottom;
            // A set keeps each kind once, so the test covers which kinds are present, not how many
            // of each. Seaters are left out by their class.
            if (!dynamic_cast<CASeaterComponent*>(component)) found.insert(component->GetType());
        }
        EXPECT_EQ(found, c.fixtures);
        EXPECT_FALSE(e.m_name.empty());
    }
}

TEST_F(ExampleEventsTest, FilesReadBackAsWrittenAndNeverChange) {
    // Inside the suite's folder, so the teardown removes it with the rest.
    const auto again = s_folder / "again";
    ASSERT_TRUE(CAExampleEvents::WriteAll(again.string()));
    for (const CAExampleEvents::Example& example : CAExampleEvents::All()) {
        SCOPED_TRACE(example.fileName);
        // Equal bytes from two separate writes mean that nothing in the file may depend on the
        // moment of writing.
        EXPECT_EQ(Bytes(s_folder / example.fileName), Bytes(again / example.fileName));
        // Read and written again, the file keeps its contents.
        Loaded first;
        Load(example.fileName, first);
        const auto copy = again / "copy.event";
        ASSERT_TRUE(WriteEventFile(copy.string(), first.event, [&](bq::Archive& ar) { first.floorplan.Serialize(ar); }));
        Loaded second;
        CAEventFileError error;
        ASSERT_TRUE(ReadEventFile(copy.string(), second.event, [&](bq::Archive& ar) { second.floorplan.Serialize(ar); },
                                  &error));
        // Compared as dumps, so a difference shows up in the failure message as readable text.
        EXPECT_EQ(DumpEvent(first.event), DumpEvent(second.event));
        EXPECT_EQ(DumpFloorplan(first.floorplan), DumpFloorplan(second.floorplan));
    }
}

}  // namespace
