#pragma once

// The Columns and Sheets dialogs work on the item tests' small wedding: two
// sheets "A" and "B" of each kind, every guest with a first name, open as
// the current event with an undo manager. Notices, message boxes and the
// document's modified marks are recorded.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/CAAccessors.h"
#include "model/CAEvent.h"
#include "tests/model/ItemOpsFixture.h"
#include "tests/support/MessageBoxRecorder.h"

namespace columns {

class DialogPageTest : public itemops::ItemOpsTest {
protected:
    void SetUp() override {
        itemops::ItemOpsTest::SetUp();
        // The Available lists come from the built-in templates.
        BuildEventTemplates();
        CACurrentDocParts parts;
        parts.event = &event;
        parts.undoManager = &manager;
        parts.markModified = [this] { ++modifiedMarks; };
        SetCurrentDocParts(std::move(parts));
        notices.Clear();
    }

    std::vector<int> Columns(int viewKind) const {
        const CAIdList& list = event.GetColumns(viewKind);
        return {list.begin(), list.end()};
    }
    std::vector<std::string> SheetNames(int kind) const {
        std::vector<std::string> names;
        for (const CASheet& sheet : event.GetSheets(kind)) names.push_back(sheet.m_name);
        return names;
    }
    const CAField* Field(int id) const { return event.GetFields().Find(id); }

    CAModelChangeRecorder notices;
    ScopedMessageBoxRecorder boxes;
    int modifiedMarks = 0;
};

}  // namespace columns
