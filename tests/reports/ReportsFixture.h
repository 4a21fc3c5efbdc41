/*
 * Builds one event in memory and makes it the current one, so that code which asks for the current
 * event finds the same data in each test. SetUp follows the order in which the data depends on
 * itself: fields, then the column lists that name them by id, then sheets, then the group and
 * seater whose ids the guests need, and last the reports and the modified hook. Tests use the
 * fixture by alias or derive from it and edit the event directly; a derived SetUp has to run this
 * one first.
 */
#pragma once

// A small event for the Reports dialog: guest fields of every type, one
// group and one seater field, two sheets of each kind with a few guests,
// and two report definitions. It is the current event, with a document
// hook that counts how often the event is marked modified.

#include <gtest/gtest.h>

#include <string>

#include "model/CAAccessors.h"
#include "model/CAEvent.h"

namespace reports_fixture {

constexpr int kFirst = 452;  // string
constexpr int kLast = 454;   // string
constexpr int kGroupName = 351;
constexpr int kSeaterName = 401;
constexpr int kAge = 1024;   // integer
constexpr int kGift = 1025;  // currency
constexpr int kVip = 1026;   // check box
constexpr int kMenu = 1027;  // drop list: Fish, Meat
constexpr int kNote = 1028;  // drop list or type: Early, Late
constexpr int kHall = 1029;  // a seater field

class ReportsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        SetCurrentEvent(nullptr);
        event.m_name = "Summer Party";
        event.m_fields.RemoveAll();
        AddField(kFirst, CAFieldType::kString, "First", 10, 0x1119, "");
        AddField(kLast, CAFieldType::kString, "Last", 12, 0x1119, "");
        AddField(kAge, CAFieldType::kInteger, "Age", 4, 0x1119, "");
        AddField(kGift, CAFieldType::kCurrency, "Gift", 6, 0x1119, "");
        AddField(kVip, CAFieldType::kCheckBox, "Vip", 4, 0x1119, "");
        AddField(kMenu, CAFieldType::kDropList, "Menu", 6, 0x1119, "Fish\r\nMeat");
        AddField(kNote, CAFieldType::kDropListOrType, "Note", 6, 0x1119, "Early\r\nLate");
        AddField(kGroupName, CAFieldType::kString, "Name", 15, 0x2202, "");
        AddField(kSeaterName, CAFieldType::kString, "Name", 15, 0x4404, "");
        AddField(kHall, CAFieldType::kString, "Hall", 10, 0x4404, "");
        // The seven guest fields become the columns of the guest list (1) and of the guests under
        // groups (4) and under seaters (5). Kinds 2 and 3 are the groups and seaters themselves,
        // with one and two columns.
        for (int kind : {1, 4, 5})
            for (int id : {kFirst, kLast, kAge, kGift, kVip, kMenu, kNote}) event.GetColumns(kind).Add(id);
        event.GetColumns(2).Add(kGroupName);
        event.GetColumns(3).Add(kSeaterName);
        event.GetColumns(3).Add(kHall);

        SetCurrentEvent(&event);
        for (const char* name : {"Family", "Friends"}) {
            event.InsertSheet(2, -1, name);
            event.InsertSheet(3, -1, name);
            event.InsertSheetAt(1, event.GetSheets(1).GetSize(), CASheet(name, -1, -1));
        }
        const int smiths = event.NewGroup(0, -1, "Smiths")->GetId();
        const int table = event.NewSeater(0, -1, "Table 1")->GetId();
        AddGuest(0, "Ann", "Smith", "34", smiths, table);
        AddGuest(0, "Bob", "Smith", "36", smiths, table);
        // Cy has another last name and no table, which makes him the guest that the Smith filter
        // must leave out.
        AddGuest(1, "Cy", "Jones", "12", -1, -1);

        CAReport guests;
        guests.m_name = "Guest List";
        guests.m_view = 1;
        CAReport tables;
        tables.m_name = "Tables";
        tables.m_view = 5;
        tables.m_filter.Add(CACondition(kTokenEqual, kLast, "Smith"));
        event.m_reports.Add(guests);
        event.m_reports.Add(tables);

        CACurrentDocParts parts;
        parts.event = &event;
        // Set after the event is filled, so modified starts at 0 and counts what a test does.
        parts.markModified = [this] { ++modified; };
        SetCurrentDocParts(parts);
    }
    void TearDown() override { SetCurrentEvent(nullptr); }

    // The id is both the map key and the field's own id, and the two must agree. A drop list gets
    // its entries in param, parted by a carriage return and line feed.
    void AddField(int id, int type, const char* name, int width, std::uint32_t flags, const char* param) {
        CAField field;
        field.SetId(id);
        field.m_name = name;
        field.m_type.m_type = type;
        field.m_type.m_param = param;
        field.m_width = width;
        field.m_flags = flags;
        event.m_fields[id] = field;
    }
    // Numbers go in as text too. A group of -1 skips the move altogether, so a seater passed with
    // it would have no effect.
    void AddGuest(int sheet, const char* first, const char* last, const char* age, int group, int seater) {
        CAGuest* guest = event.NewGuest(sheet, -1);
        guest->SetFieldText(kFirst, first);
        guest->SetFieldText(kLast, last);
        guest->SetFieldText(kAge, age);
        if (group != -1)
            event.MoveGuest(guest->GetId(), -1, -1, group, -2, seater, -2);
    }

    CAEvent event;
    int modified = 0;
};

}  // namespace reports_fixture
