/*
 * Exchanges a sheet's stored members with an archive in record order.
 */
#include "model/CASheet.h"

#include "platform/core/Archive.h"

void CASheet::Serialize(bq::Archive& ar) {
    ar.Exchange(m_name);
    ar.Exchange(m_firstIndex);
    ar.Exchange(m_defaultId);
}
