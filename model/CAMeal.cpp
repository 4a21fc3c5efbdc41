/*
 * Stores or loads a meal, the base's id before its texts.
 */
#include "model/CAMeal.h"

#include "platform/core/Archive.h"

void CAMeal::Serialize(bq::Archive& ar) {
    CAIdObject::Serialize(ar);
    ar.Exchange(m_name);
    ar.Exchange(m_menu);
    ar.Exchange(m_text3);
}
