/*
 * The page models are built from one event, and ApplyPage maps a page number to its model's Apply.
 * HasChanges passes store as false to compare only, ApplyAll passes true to write; both run up to
 * GetPageCount, which is one higher when m_misc exists.
 */
#include "app/wizard/CAEventSheet.h"

#include "common/TextUtil.h"

int CAEventSheet::LastEventPageIndex = 0;

int CAEventSheet::WizardCaptionId(int page) {
    // Indexed by Page, so the order must match that enum: kMealsPage is 3 and gives 651.
    static const int ids[kWizardPageCount] = {642, 643, 644, 651, 646, 648, 649, 652, 647};
    return page >= 0 && page < kWizardPageCount ? ids[page] : 0;
}

CAEventSheet::CAEventSheet(const CAEventSheetContext& context)
    : m_context(context),
      m_goh(*context.event),
      m_info(*context.event),
      m_floorplan(*context.event),
      m_meals(*context.event),
      m_activities(*context.event),
      m_host(*context.event, CARole::kHost),
      m_rsvp(*context.event, CARole::kRsvp),
      m_seaters(*context.event, m_context) {
    if (IsWizard() && context.withMiscPage) m_misc = std::make_unique<CAMiscPageModel>(context.event->m_eventType);
}

std::string CAEventSheet::GetSheetTitle() const {
    return m_context.event->GetTypeName() + " " + LoadResString(IsWizard() ? kWizardTitle : kPropertiesTitle);
}

std::string CAEventSheet::GetPageTitle(int page) const {
    return m_context.event->GetTypeName() + " " + LoadResString(WizardCaptionId(page));
}

bool CAEventSheet::ApplyPage(int page, bool store) {
    CAEvent& event = *m_context.event;
    switch (page) {
    case kGohPage: return m_goh.Apply(event, store);
    case kInfoPage: return m_info.Apply(event, store);
    // Gets the context, not just the event, as floorUnitChanged has to reach the Seaters page.
    case kFloorplanPage: return m_floorplan.Apply(m_context, store);
    case kMealsPage: return m_meals.Apply(event, store);
    case kActivitiesPage: return m_activities.Apply(event, store);
    case kHostPage: return m_host.Apply(event, store);
    case kRsvpPage: return m_rsvp.Apply(event, store);
    case kSeatersPage: return m_seaters.Apply(m_context, store);
    default: return false;  // the Misc page has nothing to compare
    }
}

bool CAEventSheet::HasChanges() {
    bool any = false;
    for (int page = 0; page < GetPageCount(); ++page) any = ApplyPage(page, false) || any;
    return any;
}

bool CAEventSheet::ApplyAll() {
    bool any = false;
    // ApplyPage stands before the || so that it runs for every page; the other way round, the
    // first page that differed would keep the later ones from being stored.
    for (int page = 0; page < GetPageCount(); ++page) any = ApplyPage(page, true) || any;
    return any;
}

void CAEventSheet::Finish() {
    if (m_misc) m_misc->Finish(*m_context.event);
}
