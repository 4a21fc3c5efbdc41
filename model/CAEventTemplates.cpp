// The twelve event kinds: the content a new event of each kind starts with,
// the list of built-in templates File New copies, and the operations that
// apply the Event Wizard's choices to a new event.

#include <string>
#include <vector>

#include "common/TextUtil.h"
#include "model/CAEvent.h"
#include "model/CAGuest.h"

int NewEventTemplateIndex = -1;

namespace {

std::vector<CAEvent>& Templates() {
    static std::vector<CAEvent> templates;
    return templates;
}

// String ids.
constexpr int kMr = 510;
constexpr int kMs = 511;
constexpr int kSheet1 = 561;
constexpr int kBride = 562;
constexpr int kGroom = 563;
constexpr int kHusband = 564;
constexpr int kWife = 565;
constexpr int kMother = 566;
constexpr int kFather = 567;
constexpr int kFamily = 568;
constexpr int kFriends = 569;
constexpr int kAssociates = 570;

// Flags of the contact columns the wizard adds to the guest lists.
constexpr std::uint32_t kContactFlags = 0x11119;
constexpr std::uint32_t kInvitationFlags = 0x1119;

// Business kinds (Charity to Other) list job title, department and company;
// the family kinds (Wedding to Bat Mitzvah) list gifts.
bool IsBusinessKind(int type) { return type >= 7 && type <= 11; }
bool IsFamilyKind(int type) { return type >= 0 && type <= 6; }

bool IsFieldOfKind(int fieldId, int type) {
    switch (fieldId) {
    case 352:
    case 353:
    case 455:
    case 456:
    case 457: return IsBusinessKind(type);
    case 362:
    case 363:
    case 478:
    case 479: return IsFamilyKind(type);
    default: return true;
    }
}

std::string ReplaceAll(std::string text, const std::string& what, const std::string& with) {
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

CAPerson TitledPerson(int titleId) {
    CAPerson person;
    person.m_name.m_title = LoadResString(titleId);
    return person;
}

}  // namespace

void CAEvent::InitForEventType(int typeStringId) {
    const int type = typeStringId - kFirstTypeNameId;
    m_name = ReplaceAll(LoadResString(typeStringId + 20), "%s", "");
    m_eventType = type;

    // Every built-in field in increasing id order, listed by its kind's
    // column bit.
    const int ranges[][2] = {{350, 364}, {400, 408}, {450, 480}};
    for (const auto& range : ranges) {
        for (int id = range[0]; id <= range[1]; ++id) {
            if (!IsFieldOfKind(id, type)) continue;
            const CAField field = GetBuiltInField(id);
            m_fields.SetAt(id, field);
            if (field.m_flags & CAField::kFlagGuestColumn) {
                m_guestColumns.Add(id);
                m_groupGuestColumns.Add(id);
                // A seater's guests are listed by seat, so the seat number
                // comes right after the id there.
                if (id == kFieldGuestSeatNumber && m_seaterGuestColumns.GetSize() >= 1)
                    m_seaterGuestColumns.InsertAt(1, id);
                else
                    m_seaterGuestColumns.Add(id);
            } else if (field.m_flags & CAField::kFlagGroupColumn) {
                m_groupColumns.Add(id);
            } else if (field.m_flags & CAField::kFlagSeaterColumn) {
                m_seaterColumns.Add(id);
            }
        }
    }

    // The guests of honour, by role.
    std::vector<int> titles;
    switch (type) {
    case 0: titles = {kMs, kMr}; break;
    case 1: titles = {kMs, kMs, kMr}; break;
    case 2: titles = {kMs}; break;
    case 3: titles = {kMs, kMs, kMr}; break;
    case 4: titles = {kMs, kMr}; break;
    case 5: titles = {kMr, kMs, kMr}; break;
    case 6: titles = {kMs, kMs, kMr}; break;
    default: break;
    }
    for (std::size_t i = 0; i < titles.size(); ++i)
        m_persons.SetAt(CARole::kFirstHonoured + static_cast<int>(i), TitledPerson(titles[i]));
    if (type == 2) m_customValues.SetInt(kCustomAge, 40);
    if (type == 4) m_customValues.SetInt(kCustomYears, 20);
    m_persons.SetAt(CARole::kRsvp, CAPerson());
    m_persons.SetAt(CARole::kHost, CAPerson());

    m_seaterTypes.Add(CASeaterType(2, CASeaterType::kFirstShapeNameId + CASeaterType::kShapeCircle,
                                   CASeaterType::kShapeCircle, 10, 0, 9.0f, 9.0f, CASeaterType::kUnitFeet));
    m_seaterTypes.Add(CASeaterType(3, CASeaterType::kFirstShapeNameId + CASeaterType::kShapeRectangle,
                                   CASeaterType::kShapeRectangle, 10, 1, 9.0f, 4.0f, CASeaterType::kUnitFeet));
}

void BuildEventTemplates() {
    std::vector<CAEvent>& templates = Templates();
    templates.clear();
    // Room for all of them first: moving a built template is fine, but this
    // keeps every template exactly as it was built.
    templates.reserve(CAEvent::kEventTypeCount);
    const int saved = NewEventTemplateIndex;
    NewEventTemplateIndex = -1;
    try {
        for (int t = 0; t < CAEvent::kEventTypeCount; ++t) {
            const CAEvent blank;
            templates.push_back(blank);
            templates.back().InitForEventType(CAEvent::kFirstTypeNameId + t);
        }
    } catch (...) {
        NewEventTemplateIndex = saved;
        throw;
    }
    NewEventTemplateIndex = saved;
}

const std::vector<CAEvent>& GetEventTemplates() { return Templates(); }

// --- The Event Wizard's results ---

void CAEvent::AddSheetToAllKinds(int nameStringId) {
    const std::string name = LoadResString(nameStringId);
    InsertSheet(CAKind::kGroup, -1, name.c_str());
    InsertSheet(CAKind::kSeater, -1, name.c_str());
    InsertSheet(CAKind::kGuest, -1, name.c_str());
}

void CAEvent::AddDefaultSheets(bool singleSheet, bool family, bool friends, bool associates, bool pair) {
    if (singleSheet || !(family || friends || associates || pair)) {
        AddSheetToAllKinds(kSheet1);
        return;
    }
    if (pair) {
        switch (m_eventType) {
        case 0:
            AddSheetToAllKinds(kBride);
            AddSheetToAllKinds(kGroom);
            break;
        case 1:
        case 3:
        case 5:
        case 6:
            AddSheetToAllKinds(kMother);
            AddSheetToAllKinds(kFather);
            break;
        case 4:
            AddSheetToAllKinds(kHusband);
            AddSheetToAllKinds(kWife);
            break;
        default: break;
        }
    }
    if (family) AddSheetToAllKinds(kFamily);
    if (friends) AddSheetToAllKinds(kFriends);
    if (associates) AddSheetToAllKinds(kAssociates);
    // A pair alone names no sheet for most kinds. Every new guest lands in
    // sheet 0 and its unassigned group and seater, so an event without
    // sheets could take no guest at all: give it the one default sheet.
    if (m_guestSheets.IsEmpty() || m_groupSheets.IsEmpty() || m_seaterSheets.IsEmpty())
        AddSheetToAllKinds(kSheet1);
}

void CAEvent::ApplyWizardFields(bool title, bool middleInitial, bool meal, bool address, bool phone,
                                bool email, bool fax, bool contactWithGroup, bool contactWithGuest) {
    // Takes a column out of every list, keeping its definition so that the
    // Columns dialog can offer it again.
    auto unlist = [this](int fieldId) {
        if (const CAField* field = m_fields.Find(fieldId)) {
            const CAField copy = *field;
            DeleteField(copy, false);
        }
    };
    if (!title) unlist(kFieldGuestTitle);
    if (!middleInitial) unlist(kFieldGuestMI);
    if (!meal) {
        unlist(kFieldGuestMealID);
        unlist(kFieldGuestMeal);
        unlist(kFieldGuestMealSpecial);
    }

    if (contactWithGuest) {
        std::vector<std::pair<int, std::uint32_t>> added;
        if (address) added.push_back({kFieldGuestAddress, kContactFlags});
        if (phone) added.push_back({kFieldGuestPhone, kContactFlags});
        if (email) added.push_back({kFieldGuestEmail, kContactFlags});
        if (fax) added.push_back({kFieldGuestFax, kContactFlags});
        added.push_back({kFieldGuestInvitation, kInvitationFlags});
        added.push_back({kFieldGuestRSVP, kInvitationFlags});

        const int anchor = m_guestColumns.Find(kFieldGuestCompany) >= 0 ? kFieldGuestCompany : kFieldGuestLastName;
        for (const auto& [id, flags] : added) m_fields.SetAt(id, GetBuiltInField(id, flags));
        for (CAIdList* list : {&m_guestColumns, &m_groupGuestColumns, &m_seaterGuestColumns}) {
            int at = list->Find(anchor) + 1;
            for (const auto& entry : added) {
                // A list holds a field at most once.
                if (list->Find(entry.first) >= 0) continue;
                list->InsertAt(at++, entry.first);
            }
        }
    }

    if (!(contactWithGroup && address)) unlist(kFieldGroupAddress);
    if (!(contactWithGroup && phone)) unlist(kFieldGroupPhone);
    if (!(contactWithGroup && email)) unlist(kFieldGroupEmail);
    if (!(contactWithGroup && fax)) unlist(kFieldGroupFax);
    if (!contactWithGroup) {
        unlist(kFieldGroupInvitation);
        unlist(kFieldGroupRSVP);
    }
}

void CAEvent::AddPersonAsGuest(int role) {
    const CAPerson* found = m_persons.Find(role);
    if (!found) return;
    const CAPerson person = *found;
    if (person.m_name.m_first.empty() && person.m_name.m_last.empty()) return;
    // The guest goes to the top of the first sheet, which must exist.
    if (m_guestSheets.IsEmpty() || m_groupSheets.IsEmpty() || m_seaterSheets.IsEmpty())
        AddSheetToAllKinds(kSheet1);

    CAGuest* guest = NewGuest(0, 0);
    if (!guest) return;
    // A text is copied only where the guest list has a column for it, found
    // by the field's own name.
    auto listed = [this](int fieldId) { return FindColumn(CAKind::kGuest, LoadResString(fieldId)) != -1; };
    auto write = [guest](int fieldId, const std::string& text) {
        if (!text.empty()) guest->SetFieldText(fieldId, text);
    };
    if (listed(kFieldGuestTitle)) write(kFieldGuestTitle, person.m_name.m_title);
    write(kFieldGuestFirstName, person.m_name.m_first);
    if (listed(kFieldGuestMI)) write(kFieldGuestMI, person.m_name.m_middleInitial);
    write(kFieldGuestLastName, person.m_name.m_last);
    if (listed(kFieldGuestCompany)) write(kFieldGuestCompany, person.m_company);
    if (listed(kFieldGuestDepartment)) write(kFieldGuestDepartment, person.m_department);
    if (listed(kFieldGuestJobTitle)) write(kFieldGuestJobTitle, person.m_jobTitle);
    if (listed(kFieldGuestComments)) write(kFieldGuestComments, person.m_notes);
}
