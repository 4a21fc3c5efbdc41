/*
 * Passes a course's three texts to the archive in fixed order.
 */
#include "model/CAFood.h"

#include "platform/core/Archive.h"

void CAFood::Serialize(bq::Archive& ar) {
    ar.Exchange(m_what);
    ar.Exchange(m_type);
    ar.Exchange(m_selection);
}
