#include "model/CAAccessors.h"
#include "model/CACardPrint.h"
#include "model/CACardType.h"
#include "model/CAEvent.h"
#include "platform/core/InvalidArgument.h"

void CAEvent::SetDefaultCardTypes(bool builtInsOnly) {
    const std::size_t had = m_cardTypes.size();
    m_cardTypes.resize(kCardTypeCount);
    for (int i = 0; i < kCardTypeCount; ++i) {
        // An entry the list only now has would otherwise be all zeros: a
        // stock with no labels, which can never be printed.
        const bool kept =
            builtInsOnly && i >= kBuiltInCardTypeCount && static_cast<std::size_t>(i) < had;
        if (!kept) m_cardTypes[i] = GetBuiltInCardType(i);
    }
}

void CAEvent::SetDefaultCardPrint() {
    m_cardPrints.clear();
    m_cardPrints.push_back(GetDefaultCardPrint());
}

bool CAEvent::RepairCardsAfterLoad(std::uint16_t fileVersion) {
    bool repaired = false;
    if (fileVersion >= 5) {
        SetDefaultCardTypes(fileVersion >= 8);
        for (int i = kBuiltInCardTypeCount; i < kCardTypeCount; ++i) {
            if (!m_cardTypes[i].IsUsable()) {
                m_cardTypes[i] = GetBuiltInCardType(i);
                repaired = true;
            }
        }
    }
    // Older files hold no card definitions: the event keeps what it was made
    // with, and gets the built-in ones if it has none.
    if (m_cardTypes.empty()) SetDefaultCardTypes(false);
    if (m_cardPrints.empty()) SetDefaultCardPrint();
    return repaired;
}

const CACardType* CAEvent::FindCardType(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= m_cardTypes.size()) return nullptr;
    return &m_cardTypes[static_cast<std::size_t>(index)];
}

bool CAEvent::SetCardType(int index, const CACardType& type) {
    if (index < 0 || static_cast<std::size_t>(index) >= m_cardTypes.size())
        throw bq::InvalidArgument("card type index out of range");
    CACardType& stored = m_cardTypes[static_cast<std::size_t>(index)];
    if (stored == type) return false;
    stored = type;
    // Not recorded for undo, so the history must be told, or closing would
    // not offer to save the change.
    if (GetCurrentEvent() == this) MarkCurrentDocModified();
    return true;
}

bool CAEvent::SetCardPrint(const CACardPrint& print) {
    if (!m_cardPrints.empty() && m_cardPrints.front() == print) return false;
    if (m_cardPrints.empty()) m_cardPrints.push_back(print);
    else m_cardPrints.front() = print;
    if (GetCurrentEvent() == this) MarkCurrentDocModified();
    return true;
}
