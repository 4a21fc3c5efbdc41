/*
 * Stores, loads and describes one filter token, resolving its field id afresh on each call through
 * whatever event GetCurrentEvent returns, so no field pointer is kept.
 */
#include "model/CACondition.h"

#include "model/CAAccessors.h"
#include "model/CAEvent.h"
#include "model/CAField.h"
#include "platform/core/Archive.h"

namespace {

// Indexed by token + 1.
const char* const kOperatorTexts[11] = {"", "(", ")", "AND", "OR", "=", "<>", ">=", ">", "<=", "<"};

}  // namespace

void CACondition::Serialize(bq::Archive& ar) {
    // Loading and storing share this sequence, so reordering it would misread records already
    // stored.
    ar.Exchange(m_token);
    ar.Exchange(m_fieldId);
    ar.Exchange(m_value);
}

const char* CACondition::GetOperatorText(std::int32_t token) {
    // Keeps the index within 0 to 10, since tokens arrive from the archive unchecked; token 4
    // reads entry 5, "=".
    if (token < kTokenNone || token > kTokenLess) return "";
    return kOperatorTexts[token + 1];
}

const CAField* CACondition::FindEventField(std::int32_t fieldId) {
    const CAEvent* event = GetCurrentEvent();
    return event ? event->m_fields.Find(fieldId) : nullptr;
}

bool CACondition::HasField() const { return GetField() != nullptr; }

const CAField* CACondition::GetField() const { return FindEventField(m_fieldId); }

std::string CACondition::GetFieldName() const {
    const CAField* field = GetField();
    return field ? field->GetQualifiedName() : std::string("????");
}

std::string CACondition::GetText() const {
    std::string text(" ");
    if (IsLogical()) {
        text += GetOperatorText();
        return text;
    }
    text += '$';
    text += GetFieldName();
    text += "$ ";
    text += GetOperatorText();
    text += ' ';
    text += m_value;
    return text;
}
