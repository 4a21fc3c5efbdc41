#include "model/CAActivity.h"

#include <cmath>

#include "model/CAAccessors.h"
#include "model/CAEvent.h"
#include "platform/core/Archive.h"

CAActivity::CAActivity() {
    // Activities are made by the Activities page while an event is open, but
    // also by loading and by resizing a list, which may happen with none.
    const CAEvent* event = GetCurrentEvent();
    m_start = event ? event->m_date : bq::DateTime::NullDate();
}

bool CAActivity::operator==(const CAActivity& other) const {
    if (m_start.status != other.m_start.status) return false;
    if (m_start.status == bq::DateTime::Invalid) return false;
    if (m_start.status == bq::DateTime::Valid && m_start.days != other.m_start.days) return false;
    return m_what == other.m_what;
}

namespace {

double ComparableDays(double v) {
    if (v >= 0.0) return v;
    const double c = std::ceil(v);
    return c - (v - c);
}

}  // namespace

bool CAActivity::StartsBefore(const bq::DateTime& a, const bq::DateTime& b) {
    if (!a.IsValid() || !b.IsValid()) return false;
    return ComparableDays(a.days) < ComparableDays(b.days);
}

void CAActivity::Serialize(bq::Archive& ar) {
    ar.Exchange(m_start);
    ar.Exchange(m_what);
    ar.Exchange(m_notes);
}

int CAActivityArray::InsertSorted(const CAActivity& activity) {
    int i = 0;
    while (i < GetSize() && !CAActivity::StartsBefore(activity.m_start, GetAt(i).m_start)) ++i;
    InsertAt(i, activity);
    return i;
}
