#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace bq {
class Archive;
}

class CAField;

// Tokens of a report filter. Tokens up to kTokenOr are logical; the others
// compare a field with a value.
enum CAConditionToken : std::int32_t {
    kTokenNone = -1,
    kTokenOpen = 0,      // "("
    kTokenClose = 1,     // ")"
    kTokenAnd = 2,       // "AND"
    kTokenOr = 3,        // "OR"
    kTokenEqual = 4,     // "="
    kTokenNotEqual = 5,  // "<>"
    kTokenGreaterEqual = 6,  // ">="
    kTokenGreater = 7,   // ">"
    kTokenLessEqual = 8, // "<="
    kTokenLess = 9,      // "<"
};

// One token of a report's filter: an operator, a parenthesis or a
// comparison of a field with a value.
class CACondition {
public:
    // The smallest stored record: two ints and an empty text.
    static constexpr std::size_t kMinRecordBytes = 9;

    CACondition() = default;
    CACondition(std::int32_t token, std::int32_t fieldId, std::string value)
        : m_token(token), m_fieldId(fieldId), m_value(std::move(value)) {}
    CACondition(const CACondition&) = default;
    CACondition& operator=(const CACondition&) = default;
    virtual ~CACondition() = default;

    // Token, field id and value (the value compared case-sensitively).
    bool operator==(const CACondition&) const = default;

    // Record: token (int), field id (int), value (text).
    virtual void Serialize(bq::Archive& ar);
    virtual CACondition* Clone() const { return new CACondition(*this); }

    // Tokens -1 to 3 use neither field id nor value.
    bool IsLogical() const { return IsLogicalToken(m_token); }
    static bool IsLogicalToken(std::int32_t token) { return token >= kTokenNone && token <= kTokenOr; }

    // The operator's text ("(", "AND", "<>", ...); empty for none and for a
    // token outside the table.
    const char* GetOperatorText() const { return GetOperatorText(m_token); }
    static const char* GetOperatorText(std::int32_t token);

    // The definition of a field id in the current event's field map; null
    // when there is no event or no such field.
    static const CAField* FindEventField(std::int32_t fieldId);

    // The compared field, looked up in the current event's field map.
    bool HasField() const;
    // Null when the field does not exist (callers check HasField first).
    const CAField* GetField() const;
    // The field's qualified name, "????" when it does not exist.
    std::string GetFieldName() const;
    // The token as the filter list shows it: " $Guest.Last$ = Smith" for a
    // comparison, " AND" for an operator.
    std::string GetText() const;

    std::int32_t m_token = kTokenNone;
    std::int32_t m_fieldId = -1;
    std::string m_value;
};
