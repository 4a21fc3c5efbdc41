/*
 * Folds the event's seater names to upper case once, at construction, then checks each new name
 * against that set and adds it.
 */
#include "model/CASeaterNamer.h"

#include <utility>

#include "model/CAEvent.h"
#include "model/CAField.h"
#include "platform/core/Cp1252.h"

CASeaterNamer::CASeaterNamer(const CAEvent& event, std::string base)
    : m_base(std::move(base)), m_foldedBase(bq::ToUpperCase(m_base))
{
    for (const auto& entry : event.m_seaters)
        m_taken.insert(bq::ToUpperCase(entry.second.m_values.GetText(kFieldSeaterName)));
}

std::string CASeaterNamer::Next()
{
    std::string chosen = m_base;
    if (m_taken.count(m_foldedBase))
    {
        // m_number stays put on a hit, since the inserted name makes the next call step past it:
        // after "Seater2" comes "Seater3".
        for (; m_number <= kMaxNumber; ++m_number)
        {
            const std::string number = std::to_string(m_number);
            if (!m_taken.count(m_foldedBase + number))
            {
                chosen = m_base + number;
                break;
            }
        }
    }
    m_taken.insert(bq::ToUpperCase(chosen));
    return chosen;
}
