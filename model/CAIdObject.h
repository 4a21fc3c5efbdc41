#pragma once

// The base of every model item that has an integer id: fields, seater types,
// guests, groups, seaters, meals and report definitions. Grids, reports,
// cards, the clipboard and undo read and write guests, groups and seaters
// only through the virtual field interface below.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace bq {
class Archive;
}

class CAIdObject
{
public:
    static constexpr std::int32_t kUnassignedId = -1;
    // The id a destroyed object is left with.
    static constexpr std::int32_t kDestroyedId = -2;
    // Smallest stored record: the id.
    static constexpr std::size_t kMinRecordBytes = 4;

    CAIdObject() = default;
    explicit CAIdObject(std::int32_t id) : m_id(id) {}
    CAIdObject(const CAIdObject&) = default;
    CAIdObject& operator=(const CAIdObject&) = default;
    // Leaves the id at -2.
    virtual ~CAIdObject();

    // The name of the object's class ("CAGuest", ...): what the clipboard
    // formats and the class-tagged streams name, and how the item classes
    // are told apart.
    virtual const char* GetClassName() const;
    // The record of the class; the base stores the id.
    virtual void Serialize(bq::Archive& ar);

    // --- The field interface ---

    // A new heap copy owned by the caller; the base has none (null).
    virtual CAIdObject* Clone() const;
    // The index of the sheet of the item's kind that holds the item; -1 when
    // none.
    virtual int GetSheetIndex() const;
    // The item's position inside that sheet; -1 when none.
    virtual int GetSheetPosition() const;
    // The field's text; the base has none (empty).
    virtual std::string GetFieldText(int fieldId) const;
    // The leading decimal integer of the field's text (0 when none).
    virtual std::int32_t GetFieldInt(int fieldId) const;
    // The leading decimal number of the field's text (0 when none).
    virtual double GetFieldDouble(int fieldId) const;
    // Writes the value in decimal through SetFieldText.
    virtual void SetFieldInt(int fieldId, std::int32_t value);
    // Writes a field. Every write follows one frame: when undo records for
    // the current event and this item is that event's own (not a copy on
    // the clipboard, in an undo unit or in another event), the field-change
    // unit is recorded first (also for a field the class then ignores); the
    // class stores the text by its rules; then, recorded, the change is
    // announced. Anything else changes silently. The base stores nothing.
    virtual void SetFieldText(int fieldId, const std::string& text);
    // The same; a null text counts as the empty text.
    void SetFieldText(int fieldId, const char* text) { SetFieldText(fieldId, std::string(text ? text : "")); }

    // The item kind: 1 guest, 2 group, 3 seater; 0 for every other class.
    virtual int GetItemKind() const;

    std::int32_t GetId() const { return m_id; }
    void SetId(std::int32_t id) { m_id = id; }

    // The leading integer of a text as the C runtime reads it: white space,
    // an optional sign, decimal digits; 0 when there are none, clamped to the
    // 32-bit range when there are too many.
    static std::int32_t ParseLeadingInt(std::string_view text);
    // The leading decimal number of a text (white space, sign, digits,
    // fraction, exponent); 0 when there is none. No hexadecimal, infinity or
    // NaN forms.
    static double ParseLeadingDouble(std::string_view text);

    std::int32_t m_id = kUnassignedId;

protected:
    friend class CAChangeFieldValueUndoUnit;

    // The frame of SetFieldText; `afterStore`, when given, runs between
    // storing and announcing.
    void WriteFieldText(int fieldId, const std::string& text, const std::function<void()>& afterStore);
    // Stores a write by the class's rules; false when the class ignores the
    // field (nothing stored, nothing announced). May change `fieldId` to the
    // field the text is stored under. The base ignores every field.
    virtual bool StoreFieldText(int& fieldId, const std::string& text);
    // Announces a stored write; `fieldId` as StoreFieldText left it.
    virtual void AnnounceFieldChange(int fieldId);
};

// --- Creation by class name ---

// Makes a default-constructed model object of a class. Reading class-tagged
// data (the clipboard, the floor plan) creates its objects this way.
using CAModelClassFactory = CAIdObject* (*)();

// Adds or replaces a class. CAField, CAGuest, CAGroup, CASeater, CASeaterType
// and CAMeal are known from the start.
void RegisterModelClass(const char* className, CAModelClassFactory factory);
// Null for a class that is not registered.
std::unique_ptr<CAIdObject> CreateModelObject(std::string_view className);
bool IsModelClassRegistered(std::string_view className);
