#pragma once

// The arguments that travel with a model-change notice. Each change code fills
// the members it needs and leaves the rest at their defaults:
//
//   0x100 sheet renamed, 0x101 sheet inserted, 0x102 sheet deleted:
//         sheet, viewKind, index
//   0x110/0x120/0x130 guest/group/seater changed: item, fieldId
//         (fieldId 0 stands for the whole item)
//   0x111/0x121/0x131 inserted, 0x112/0x122/0x132 deleted: item
//   0x160 field definition changed, 0x161 inserted, 0x162 deleted,
//   0x164 column width or visibility changed: field
//   0x163 field moved within a column list: field, oldIndex
//
// Built with designated initializers, in declaration order:
//   NotifyModelChange(0x110, {.item = guest, .fieldId = id});

class CAIdObject;
class CASheet;
class CAField;

struct CAModelChange
{
    CAIdObject* item = nullptr;
    CASheet* sheet = nullptr;
    int viewKind = 0;
    int index = -1;
    int fieldId = 0;
    int oldIndex = -1;
    CAField* field = nullptr;
};

// Classes of change codes (bits 4 to 11) and operations (bits 0 to 3).
namespace ModelChange
{
constexpr int kSheet = 0x100;
constexpr int kGuest = 0x110;
constexpr int kGroup = 0x120;
constexpr int kSeater = 0x130;
constexpr int kField = 0x160;

constexpr int kChanged = 0;
constexpr int kInserted = 1;
constexpr int kDeleted = 2;
constexpr int kMoved = 3;
constexpr int kColumnLayout = 4;

constexpr int ClassOf(int code) { return code & 0xFF0; }
constexpr int OperationOf(int code) { return code & 0xF; }
} // namespace ModelChange
