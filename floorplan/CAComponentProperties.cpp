/*
 * Holds the state behind the component properties and the list of components, apart from any
 * widgets. The sheet keeps its selection as ids and looks the components up again whenever it
 * needs them. Read() fills one optional value for each page that applies, and Rebase() copies
 * these values as the baseline. BuildChangeCommand() compares the two sets and gathers the
 * differences in one composite edit without changing the model; the order of the parts in that
 * edit matters. The seater page stands apart: it tracks a chosen seater id, which is compared with
 * the component's own.
 */
#include "floorplan/CAComponentProperties.h"

#include <algorithm>

#include "floorplan/CAFloorplanModel.h"
#include "floorplan/CASeaterComponent.h"
#include "model/CAEvent.h"
#include "model/CAField.h"
#include "platform/core/diagram/DgPropertyEdit.h"
#include "platform/core/diagram/DgShape.h"

using dg::CODComponent;

// Shared by all seater pages, so the choice carries over from one opening of the properties to the
// next.
bool CAFloorplanSeaterPage::s_onlyUnplaced = false;

namespace {

constexpr int kFieldFirst = 452;
constexpr int kFieldLast = 454;

// The id keeps seaters of the same name apart, as in "Table (12)". FillSeaters relies on this when
// it finds the chosen row by its text.
std::string SeaterEntryText(const CASeater& s) {
    return s.GetFieldText(kFieldSeaterName) + " (" + std::to_string(s.GetId()) + ")";
}

bool ModelAllowsChanges(const CAFloorplanModel& model) {
    const dg::CODEditProperties e = model.GetEditProperties();
    return !e.Get(dg::CODEditProperties::ReadOnly) && e.Get(dg::CODEditProperties::CanEditProperties);
}

// Used both when the fill is read and when it is written, so a component whose fill would not be
// shown is not given one either. Texts and pictures are left out even if their kind counts as
// closed.
bool Fillable(const CODComponent& c) {
    const dg::ShapeKind k = dg::KindOf(c);
    return dg::IsClosed(k) && k != dg::ShapeKind::Text && k != dg::ShapeKind::Label && k != dg::ShapeKind::Image &&
           k != dg::ShapeKind::Metafile;
}

bool IsPlainText(const CODComponent& c) { return dg::KindOf(c) == dg::ShapeKind::Text; }

}  // namespace

// --- Seater page ---

CAFloorplanSeaterPage::CAFloorplanSeaterPage(CAEvent& event, CAFloorplanModel& model, CASeaterComponent& component,
                                             bool enabled)
    : m_event(event), m_model(model), m_enabled(enabled), m_chosenSeaterId(component.GetSeaterId()) {
    // The type comes from the component's seater; without one the event's first type stands in,
    // and with no types at all the text stays empty.
    const CASeater* seater = m_chosenSeaterId >= 0 ? m_event.GetSeaters().Find(m_chosenSeaterId) : nullptr;
    const CASeaterType* type = seater ? seater->GetSeaterType(true) : nullptr;
    if (!type && m_event.GetSeaterTypes().GetSize() > 0) type = &m_event.GetSeaterTypes()[0];
    if (type) m_typeText = type->GetDescription();
}

void CAFloorplanSeaterPage::OnInitDialog() {
    m_sheetNames.clear();
    const int sheets = m_event.GetSheets(CAKind::kSeater).GetSize();
    for (int i = 0; i < sheets; ++i) m_sheetNames.push_back(m_event.GetSheet(CAKind::kSeater, i).m_name);
    // Opens on the sheet that holds the chosen seater, or on the first when there is none. In an
    // event without sheets index 0 is out of range, which FillSeaters answers with an empty list.
    const int sheet = m_chosenSeaterId >= 0 ? m_event.GetSeaterSheetIndex(m_chosenSeaterId) : -1;
    m_chosenSheet = sheet >= 0 ? sheet : 0;
    FillSeaters();
}

// Rebuilds the rows of the chosen sheet but leaves m_chosenSeaterId alone. If that seater is on
// another sheet, no row is marked (m_chosenItem stays -1), yet it remains the choice and its
// guests are still listed.
void CAFloorplanSeaterPage::FillSeaters() {
    m_chosenItem = -1;
    m_seaters.clear();
    std::string chosenText;
    const int sheets = m_event.GetSheets(CAKind::kSeater).GetSize();
    if (m_chosenSheet >= 0 && m_chosenSheet < sheets) {
        const int count = m_event.GetSeaterSheetCount(m_chosenSheet);
        for (int position = 0; position < count; ++position) {
            const CASeater* s = m_event.GetSeaterAt(m_chosenSheet, position);
            if (!s) continue;
            const bool chosen = s->GetId() == m_chosenSeaterId;
            // The chosen seater is listed even though it is placed, usually by this very
            // component; otherwise it would be missing from its own page.
            if (s_onlyUnplaced && !chosen && m_model.FindSeaterComponent(s->GetId())) continue;
            m_seaters.push_back({SeaterEntryText(*s), s->GetId()});
            if (chosen) chosenText = m_seaters.back().text;
        }
    }
    if (!chosenText.empty())
        for (std::size_t i = 0; i < m_seaters.size(); ++i)
            if (m_seaters[i].text == chosenText) {
                m_chosenItem = static_cast<int>(i);
                break;
            }
    FillGuests();
}

// Follows the chosen id rather than the marked row. Guest ids that the event does not know are
// passed over.
void CAFloorplanSeaterPage::FillGuests() {
    m_guests.clear();
    const CASeater* s = m_chosenSeaterId >= 0 ? m_event.GetSeaters().Find(m_chosenSeaterId) : nullptr;
    if (!s) return;
    for (int guestId : s->m_seated)
        if (const CAGuest* g = m_event.GetGuests().Find(guestId))
            m_guests.push_back(g->GetFieldText(kFieldFirst) + " " + g->GetFieldText(kFieldLast));
}

// An index outside the list, such as -1 for no row, changes nothing. Picking the same row again
// does mark the page as modified, but no edit comes of it, since BuildChangeCommand compares the
// ids.
void CAFloorplanSeaterPage::OnSeaterChange(int index) {
    if (index < 0 || index >= static_cast<int>(m_seaters.size())) return;
    m_chosenItem = index;
    m_chosenSeaterId = m_seaters[static_cast<std::size_t>(index)].seaterId;
    FillGuests();
    m_modified = true;
}

void CAFloorplanSeaterPage::OnSheetChange(int index) {
    if (index < 0 || index >= static_cast<int>(m_sheetNames.size())) return;
    // Looking through another sheet is not a change, so the page is not marked as modified here.
    m_chosenSheet = index;
    FillSeaters();
}

void CAFloorplanSeaterPage::OnOnlyUnplaced(bool only) {
    s_onlyUnplaced = only;
    FillSeaters();
}

// --- Pages of line, fill and font ---

CALinePage LinePageOf(const dg::CODLineProperties& p) {
    return {p.colour, p.transparent != 0, p.widthPoints, p.style};
}
CAFillPage FillPageOf(const dg::CODFillProperties& p) {
    // Style 1 is shown as transparent too, which is why FillOf has to clear it when the fill is
    // made visible.
    return {p.colour, p.transparent != 0 || p.style == 1};
}
CAFontPage FontPageOf(const dg::CODFontProperties& p) {
    // Weights from 600 up show as bold. FontOf writes back only 700 or 400, so a weight of 500
    // becomes 400 once any change on the font page is applied.
    return {p.face, p.pointSize, p.colour, p.weight >= 600, p.italic != 0};
}

// Starts from the component's own properties, so that whatever the page does not show survives;
// the same holds for FillOf and FontOf.
dg::CODLineProperties LineOf(const CALinePage& page, dg::CODLineProperties p) {
    p.colour = page.colour;
    p.transparent = page.transparent ? 1 : 0;
    // The width on the drawing follows the points again.
    if (p.widthPoints != page.widthPoints) p.widthLogical = -1;
    p.widthPoints = page.widthPoints;
    p.style = std::min<std::uint32_t>(page.style, 4);
    return p;
}
dg::CODFillProperties FillOf(const CAFillPage& page, dg::CODFillProperties p) {
    p.colour = page.colour;
    p.transparent = page.transparent ? 1 : 0;
    // With style 1 left in place the fill would read back as transparent although the page had
    // just turned that off.
    if (!page.transparent && p.style == 1) p.style = 0;
    return p;
}
dg::CODFontProperties FontOf(const CAFontPage& page, dg::CODFontProperties p) {
    // Must come before pointSize is overwritten below. Adding 36, half of 72, rounds to the
    // nearest unit: 11 points give (1056 + 36) / 72 = 15.17, stored as -15. With the size
    // unchanged the stored height is kept.
    if (p.pointSize != page.pointSize) {
        // The height on the drawing follows the new size: 96 units an inch.
        p.height = -static_cast<std::int32_t>((page.pointSize * 96 + 36) / 72);
    }
    p.face = page.face;
    p.pointSize = page.pointSize;
    p.colour = page.colour;
    p.weight = page.bold ? 700 : 400;
    p.italic = page.italic ? 1 : 0;
    return p;
}

// --- The sheet ---

CAComponentPropertiesSheet::CAComponentPropertiesSheet(CAFloorplanModel& model, std::vector<CODComponent*> selection,
                                                       CAEvent* event)
    : m_model(model), m_event(event) {
    for (CODComponent* c : selection)
        if (c) m_selection.push_back(c->GetId());
    // Kept apart from m_readOnly because the caption depends on the plan alone.
    m_modelReadOnly = !ModelAllowsChanges(model);
    // A component whose rights forbid property changes is shown, not edited.
    const dg::CODEditProperties rights = selection.empty() || !selection.front()
                                             ? dg::CODEditProperties{}
                                             : selection.front()->GetEditProperties();
    // The rights of the first selected component decide for the whole selection.
    m_readOnly = m_modelReadOnly || rights.Get(dg::CODEditProperties::ReadOnly) ||
                 !rights.Get(dg::CODEditProperties::CanEditProperties);
    // Comes last, because the pages are filled with m_readOnly already taken into account.
    Read();
}

int CAComponentPropertiesSheet::GetCaptionId() const {
    // A locked component in an editable plan keeps the ordinary caption.
    return m_modelReadOnly ? kStrPropertiesReadOnlyCaption : kStrPropertiesCaption;
}

// Drops every page and fills again those that apply, so an empty optional means that the page has
// nothing to show. Name, type and rights come from the first component still found; ids that are
// gone are skipped.
void CAComponentPropertiesSheet::Read() {
    std::vector<CODComponent*> sel;
    for (std::uint32_t id : m_selection)
        if (CODComponent* c = dg::FindComponent(m_model, id)) sel.push_back(c);
    m_seaterPage.reset();
    line.reset();
    fill.reset();
    font.reset();
    text.reset();
    position.reset();
    rights.reset();
    label.reset();
    if (sel.empty()) return;
    CODComponent& first = *sel.front();
    // A seater component with its own labels is still one component: the
    // selection holds whole components, so the page is for one alone.
    const bool alone = sel.size() == 1;
    m_canEditName = alone && !m_readOnly;
    name = first.GetName();
    type = first.GetType();
    // Without an event there are no seaters to choose from, so the component gets no seater page.
    if (auto* seater = dynamic_cast<CASeaterComponent*>(&first); seater && m_event) {
        m_seaterPage = std::make_unique<CAFloorplanSeaterPage>(*m_event, m_model, *seater, alone && !m_readOnly);
        m_seaterPage->OnInitDialog();
        type = m_seaterPage->GetTypeText();
    }
    for (CODComponent* c : sel) {
        // The first component with a line of its own supplies the page, which need not be the
        // first one selected; fill and font work the same way.
        if (!line)
            if (const auto* p = c->Properties().FindAs<dg::CODLineProperties>(dg::kPropLine)) line = LinePageOf(*p);
        if (!fill && Fillable(*c))
            if (const auto* p = c->Properties().FindAs<dg::CODFillProperties>(dg::kPropFill)) fill = FillPageOf(*p);
        if (!font && IsPlainText(*c)) {
            const auto* p = c->Properties().FindAs<dg::CODFontProperties>(dg::kPropFont);
            font = FontPageOf(p ? *p : dg::CODFontProperties{});
        }
    }
    // Drawn shapes without a line or fill of their own are drawn with the
    // defaults: the pages show those.
    for (CODComponent* c : sel) {
        // This is a second pass so that a later component's own line or fill is preferred to the
        // defaults.
        const auto* shape = dynamic_cast<const dg::CODPointComponent*>(c);
        if (!shape || IsPlainText(*c) || dg::KindOf(*c) == dg::ShapeKind::Image) continue;
        if (!line) line = LinePageOf(dg::CODLineProperties{});
        if (!fill && Fillable(*c)) fill = FillPageOf(dg::CODFillProperties{});
    }
    if (alone && IsPlainText(first)) text = static_cast<dg::CODTextComponent&>(first).text;
    // Only a component directly in the plan gets the page, as BuildPositionEdit refuses any other.
    if (alone && first.GetParent() == &m_model) position = CAPositionPage::Of(m_model, first, !m_readOnly);
    rights = CAEditRightsPage::Of(first);
    // A symbol without a label shows an empty text rather than no page, so that a label can be
    // added by typing one.
    if (alone && CALabelTextEdit::HasLabelPage(first)) label = CALabelTextEdit::TextOf(first).value_or("");
    Rebase();
}

// Makes the present values the baseline. Until one of them changes again, BuildChangeCommand finds
// no difference in these pages.
void CAComponentPropertiesSheet::Rebase() {
    m_name = name;
    m_line = line;
    m_fill = fill;
    m_font = font;
    m_text = text;
    m_position = position;
    m_rights = rights;
    m_label = label;
    if (m_seaterPage) m_seaterPage->SetModified(false);
}

// Builds the edit from the differences between the pages and their baseline, and returns null when
// there are none. The parts are meant to run in the order they are added: properties, replaced
// text, rights, position, label and seater.
std::unique_ptr<dg::Edit> CAComponentPropertiesSheet::BuildChangeCommand() const {
    if (m_readOnly || m_selection.empty()) return nullptr;
    auto edit = std::make_unique<dg::PropertyEdit>();
    const std::uint32_t firstId = m_selection.front();
    CODComponent* first = dg::FindComponent(m_model, firstId);
    if (!first) return nullptr;

    // A text is not a property: a new text comes as a whole new component
    // in the old one's place, which carries the other pages' changes too.
    auto* oldText = dynamic_cast<dg::CODTextComponent*>(first);
    std::unique_ptr<CODComponent> newText;
    if (text && text != m_text && oldText && oldText->GetParent() == &m_model) {
        // The copy made through the stored form keeps the id, so the later parts of the edit and
        // the selection still find the component.
        newText = dg::RestoreEdit::Load(dg::RestoreEdit::Store(*oldText));
        if (auto* t = dynamic_cast<dg::CODTextComponent*>(newText.get())) t->text = *text;
        else newText.reset();
    }

    // The pages' own changes, for every component they concern.
    auto set = [&](std::uint32_t id, const dg::CODProperty& p) {
        // The old text component is about to be removed, and a property set on it would go with
        // it. Its changes are therefore put on the replacement, as clones of their own.
        if (newText && id == firstId) newText->Properties().Put(std::shared_ptr<dg::CODProperty>(p.Clone()));
        else edit->Set(id, p);
    };
    if (m_canEditName && name != m_name) set(firstId, dg::CODStringProperty(dg::kPropName, name));
    for (std::uint32_t id : m_selection) {
        CODComponent* c = dg::FindComponent(m_model, id);
        if (!c) continue;
        // A changed page is written whole, not just the field that differs. With lines of 1 and 3
        // points selected, a new colour also gives both the width on the page.
        if (line && line != m_line) {
            const auto* p = c->Properties().FindAs<dg::CODLineProperties>(dg::kPropLine);
            // A drawn shape without a line property gets one built on the defaults it was shown
            // with; other components without one are left alone.
            if (p || dynamic_cast<dg::CODPointComponent*>(c)) set(id, LineOf(*line, p ? *p : dg::CODLineProperties{}));
        }
        if (fill && fill != m_fill && Fillable(*c)) {
            const auto* p = c->Properties().FindAs<dg::CODFillProperties>(dg::kPropFill);
            set(id, FillOf(*fill, p ? *p : dg::CODFillProperties{}));
        }
        if (font && font != m_font && IsPlainText(*c)) {
            const auto* p = c->Properties().FindAs<dg::CODFontProperties>(dg::kPropFont);
            set(id, FontOf(*font, p ? *p : dg::CODFontProperties{}));
        }
    }

    auto composite = std::make_unique<dg::CompositeEdit>();
    if (!edit->IsEmpty()) composite->Add(std::move(edit));
    if (newText) {
        // The replacement goes back in at the old index, which keeps its place among the plan's
        // components.
        const int index = m_model.IndexOfComponent(oldText);
        // The removal has to come before the restore, since both components carry the same id.
        composite->Add(std::make_unique<dg::RemoveEdit>(std::vector<std::uint32_t>{firstId}));
        composite->Add(std::make_unique<dg::RestoreEdit>(
            std::vector<dg::RestoreEdit::Entry>{{index, dg::RestoreEdit::Store(*newText)}}));
    }

    // Rights, geometry and label after a replaced text (found by the same
    // id), and before a seater binding reloads the symbol.
    if (rights && m_rights && rights != m_rights) {
        auto changes = std::make_unique<dg::PropertyEdit>();
        // Compared with the baseline, so only rights switched on the page reach the other selected
        // components.
        AddEditRightsChanges(m_model, m_selection, *rights, *m_rights, *changes);
        if (!changes->IsEmpty()) composite->Add(std::move(changes));
    }
    if (position && m_position && position != m_position)
        composite->Add(BuildPositionEdit(m_model, *first, *position, *m_position));
    // An empty text takes the label away.
    if (label && m_label && label != m_label)
        composite->Add(std::make_unique<CALabelTextEdit>(firstId, *label));

    // The seater the component shows. Another component showing the chosen
    // seater takes this one's seater in exchange; this one is given the
    // chosen seater once more last, when the other has let go of it.
    auto* seater = dynamic_cast<CASeaterComponent*>(first);
    if (seater && m_seaterPage && m_seaterPage->IsEnabled()) {
        const std::int32_t newId = m_seaterPage->GetChosenSeaterId();
        const std::int32_t oldId = seater->GetSeaterId();
        // The comparison is with the component itself, so choosing another seater and then going
        // back to the first leaves nothing to do.
        if (newId != oldId) {
            auto bind = std::make_unique<dg::PropertyEdit>();
            bind->SetInt(firstId, kSeaterIdProperty, newId);
            CAFloorplanModel::FindPosition pos;
            CASeaterComponent* other = m_model.FindSeaterComponent(newId, &pos);
            if (other == seater) other = m_model.FindSeaterComponent(newId, &pos);
            if (other) {
                // If this component shows seater 5, the other shows 8 and 8 is chosen, the
                // settings run 8 here, 5 there, 8 here. Had this one no seater, the other is left
                // without one.
                bind->SetInt(other->GetId(), kSeaterIdProperty, oldId);
                bind->SetInt(firstId, kSeaterIdProperty, newId);
            }
            composite->Add(std::move(bind));
        }
    }
    if (composite->IsEmpty()) return nullptr;
    return composite;
}

// --- Components dialog ---

void CAComponentsList::Refresh() {
    // m_ids and m_texts are filled side by side: row r of the list is the component with id
    // m_ids[r].
    m_ids.clear();
    m_texts.clear();
    for (CODComponent* c : m_model.GetComponents()) {
        // A row reads as the type, then a colon and a detail if there is one. The type falls back
        // to "Group" or the class name; the detail is the seater's label, a text's first line or
        // the component's name.
        std::string t = c->GetType();
        if (t.empty()) t = dg::KindOf(*c) == dg::ShapeKind::Group ? "Group" : c->GetClassInfo().name;
        std::string detail;
        if (auto* s = dynamic_cast<CASeaterComponent*>(c))
            detail = s->HasSeater() ? m_model.GetHost().GetSeaterLabel(s->GetSeaterId(), 3) : "?";
        else if (auto* text = dynamic_cast<dg::CODTextComponent*>(c))
            detail = text->text.substr(0, text->text.find_first_of("\r\n"));
        else if (c->GetName() != "Symbol")
            detail = c->GetName();
        if (!detail.empty()) t += ": " + detail;
        m_ids.push_back(c->GetId());
        m_texts.push_back(std::move(t));
    }
}

// Looks the ids up afresh, so a component removed since Refresh() is left out instead of being
// reached through a stale pointer. The result follows the order of `rows` but may be shorter.
std::vector<CODComponent*> CAComponentsList::ComponentsOf(const std::vector<int>& rows) const {
    std::vector<CODComponent*> out;
    for (int r : rows) {
        if (r < 0 || r >= static_cast<int>(m_ids.size())) continue;
        if (CODComponent* c = dg::FindTopLevel(m_model, m_ids[static_cast<std::size_t>(r)])) out.push_back(c);
    }
    return out;
}
