#pragma once

// The Event Wizard and the Event Properties sheet apart from their windows:
// every page's model in page order, built from the event when the sheet
// opens, and the order in which they are applied.

#include <memory>
#include <string>

#include "app/wizard/CAActivitiesPageModel.h"
#include "app/wizard/CAEventSheetContext.h"
#include "app/wizard/CAFloorplanPageModel.h"
#include "app/wizard/CAGohPageModel.h"
#include "app/wizard/CAInfoPageModel.h"
#include "app/wizard/CAMealsPageModel.h"
#include "app/wizard/CAMiscPageModel.h"
#include "app/wizard/CAPersonPageModel.h"
#include "app/wizard/CASeatersPageModel.h"

class CAEventSheet {
    // First, so that the pages below can be built on it.
    CAEventSheetContext m_context;

public:
    // Pages in order; Misc only in the wizard.
    enum Page : int {
        kGohPage,
        kInfoPage,
        kFloorplanPage,
        kMealsPage,
        kActivitiesPage,
        kHostPage,
        kRsvpPage,
        kSeatersPage,
        kMiscPage,
    };
    static constexpr int kWizardPageCount = 9;
    static constexpr int kPropertiesPageCount = 8;

    // String ids: the sheet's title after the kind's name, and each page's
    // wizard caption.
    static constexpr int kWizardTitle = 640;
    static constexpr int kPropertiesTitle = 641;
    static int WizardCaptionId(int page);

    // The page of Event Properties that was active when it last closed.
    static int LastEventPageIndex;

    // Builds every page from the context's event.
    explicit CAEventSheet(const CAEventSheetContext& context);
    CAEventSheet(const CAEventSheet&) = delete;
    CAEventSheet& operator=(const CAEventSheet&) = delete;

    bool IsWizard() const { return m_context.wizard; }
    int GetPageCount() const { return m_misc ? kWizardPageCount : kPropertiesPageCount; }
    CAEventSheetContext& GetContext() { return m_context; }
    CAEvent& GetEvent() { return *m_context.event; }

    // "Wedding Event Wizard", "Wedding Event Properties".
    std::string GetSheetTitle() const;
    // A wizard page's title: "Wedding Event Wizard - Floor Plan".
    std::string GetPageTitle(int page) const;

    // Whether any page differs from the event.
    bool HasChanges();
    // Applies every page in page order; returns whether any differed.
    bool ApplyAll();
    // The wizard's finishing step, after ApplyAll.
    void Finish();

    CAGohPageModel m_goh;
    CAInfoPageModel m_info;
    CAFloorplanPageModel m_floorplan;
    CAMealsPageModel m_meals;
    CAActivitiesPageModel m_activities;
    CAPersonPageModel m_host;
    CAPersonPageModel m_rsvp;
    CASeatersPageModel m_seaters;
    // Null in Event Properties, and in a wizard without its Misc page.
    std::unique_ptr<CAMiscPageModel> m_misc;

private:
    bool ApplyPage(int page, bool store);
};
