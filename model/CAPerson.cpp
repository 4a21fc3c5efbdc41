/*
 * Stores or loads a person as consecutive texts, one call sequence serving both directions.
 */
#include "model/CAPerson.h"

#include "platform/core/Archive.h"

void CAPersonName::Serialize(bq::Archive& ar) {
    ar.Exchange(m_title);
    ar.Exchange(m_first);
    ar.Exchange(m_middleInitial);
    ar.Exchange(m_last);
}

void CAPerson::Serialize(bq::Archive& ar) {
    m_name.Serialize(ar);
    // Reordering these calls would load existing records into the wrong members.
    ar.Exchange(m_company);
    ar.Exchange(m_department);
    ar.Exchange(m_jobTitle);
    ar.Exchange(m_phone);
    ar.Exchange(m_fax);
    ar.Exchange(m_email);
    ar.Exchange(m_address);
    ar.Exchange(m_notes);
}
