/*
 * Turns a whole event into indented text by walking its members in a fixed sequence. One Writer
 * gathers the text and holds the current indentation, and is handed by reference to the helpers
 * that write more than one line. Small formatters turn single values into text first: Q for
 * strings, N for integers, F for floating-point numbers, Hex, Date and List. Maps are walked
 * through SortedKeys, while arrays and id lists keep their stored order, because there the order
 * is itself part of the contents.
 */
#include "model/CAEventDump.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <utility>
#include <vector>

#include "model/CAEvent.h"

namespace {

// The indentation is state shared by everything that writes through the same object, so each In
// needs its Out. A negative m_indent would turn into a huge unsigned count in append.
class Writer {
public:
    std::string out;

    // The text must hold no raw line break, or one item would spread over several lines; Q turns
    // the breaks in stored strings into escapes.
    Writer& Line(const std::string& text) {
        out.append(m_indent, ' ');
        out += text;
        out += '\n';
        return *this;
    }
    void In() { m_indent += 2; }
    void Out() { m_indent -= 2; }

private:
    int m_indent = 0;
};

// The loop takes bytes as unsigned char on purpose. As a signed char, byte 0xE9 would be negative
// and print as FFFFFFE9; here it gives \xE9. An empty string still gives a pair of quotes, so it
// stays visible in the dump.
std::string Q(const std::string& text) {
    std::string q = "\"";
    for (unsigned char c : text) {
        switch (c) {
        case '"': q += "\\\""; break;
        case '\\': q += "\\\\"; break;
        case '\r': q += "\\r"; break;
        case '\n': q += "\\n"; break;
        case '\t': q += "\\t"; break;
        default:
            if (c < 0x20 || c >= 0x7F) {
                // Room for the backslash, the x, two digits and the terminating null.
                char hex[5];
                std::snprintf(hex, sizeof hex, "\\x%02X", c);
                q += hex;
            } else {
                q += static_cast<char>(c);
            }
        }
    }
    return q + "\"";
}

std::string N(std::int64_t v) { return std::to_string(v); }

// The shortest text that reads back as the same float or double.
template <class T>
std::string F(T v) {
    char buf[64];
    // T keeps its own type, which decides the digits: the float 0.1f gives 0.1, but widened to
    // double first it would give 0.10000000149011612. The shortest form of either type fits the
    // buffer easily, so the result's error code is not looked at.
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

// Padded to eight digits, so flags and colours line up: 255 gives 0x000000FF.
std::string Hex(std::uint32_t v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%08X", v);
    return buf;
}

// The raw status and day number are written first in every case, so a value that ToParts refuses
// still appears, and two times that differ by less than a second still differ in the text.
std::string Date(const bq::DateTime& d) {
    std::string text = "status " + N(d.status) + " days " + F(d.days);
    bq::DateParts p;
    if (d.ToParts(p)) {
        char buf[32];
        std::snprintf(buf, sizeof buf, " (%04d-%02d-%02d %02d:%02d:%02d)", p.year, p.month, p.day, p.hour, p.minute,
                      p.second);
        text += buf;
    }
    return text;
}

// The ids are not sorted, since their order is what the list stores: 3, 1, 2 gives [3 1 2], and an
// empty list gives [].
std::string List(const CAIdList& ids) {
    std::string text = "[";
    for (int i = 0; i < ids.GetSize(); ++i) {
        if (i) text += ' ';
        text += N(ids[i]);
    }
    return text + "]";
}

// Callers dereference Find on these keys without a null check. That holds because the keys come
// from the same map, which does not change during the walk.
template <class Map>
std::vector<int> SortedKeys(const Map& map) {
    std::vector<int> keys = map.GetKeys();
    std::sort(keys.begin(), keys.end());
    return keys;
}

// Stored values by field id, each named by its field (or "?" for a field
// the event does not define).
void Values(Writer& w, const CAEvent& e, const CAIntStringMap& values) {
    for (int id : SortedKeys(values)) {
        const CAField* field = e.m_fields.Find(id);
        w.Line(N(id) + " " + (field ? field->m_name : std::string("?")) + " = " + Q(*values.Find(id)));
    }
}

void Person(Writer& w, const CAPerson& p) {
    w.Line("name " + Q(p.m_name.m_title) + " " + Q(p.m_name.m_first) + " " + Q(p.m_name.m_middleInitial) + " " +
           Q(p.m_name.m_last));
    w.Line("company " + Q(p.m_company) + " department " + Q(p.m_department) + " job " + Q(p.m_jobTitle));
    w.Line("phone " + Q(p.m_phone) + " fax " + Q(p.m_fax) + " email " + Q(p.m_email));
    w.Line("address " + Q(p.m_address) + " notes " + Q(p.m_notes));
}

// A sheet owns the stretch of the order list from its m_firstIndex up to the next sheet's, and the
// last sheet runs to the end. With order 5, 7, 9 and first indexes 0 and 2, sheet 0 lists [5 7]
// and sheet 1 lists [9].
void Sheets(Writer& w, const char* title, const CASheetArray& sheets, const CAIdList& order) {
    w.Line(std::string(title) + " " + N(sheets.GetSize()));
    w.In();
    for (int i = 0; i < sheets.GetSize(); ++i) {
        const CASheet& s = sheets[i];
        // The clamp keeps the loop inside the list when a stored index is out of range; the line
        // below still prints the stored index unchanged.
        const int begin = std::clamp(s.m_firstIndex, 0, order.GetSize());
        int end = i + 1 < sheets.GetSize() ? sheets[i + 1].m_firstIndex : order.GetSize();
        // The lower bound is begin, so a next sheet that starts earlier gives an empty stretch:
        // with six ids and starts 4 and 2, end rises from 2 to 4 and the items are [].
        end = std::clamp(end, begin, order.GetSize());
        std::string ids = "[";
        for (int k = begin; k < end; ++k) ids += (k > begin ? " " : "") + N(order[k]);
        w.Line(N(i) + " " + Q(s.m_name) + " first " + N(s.m_firstIndex) + " default " + N(s.m_defaultId) +
               " items " + ids + "]");
    }
    w.Out();
}

}  // namespace

std::string DumpEvent(const CAEvent& e) {
    Writer w;
    w.Line("event " + Q(e.m_name));
    w.In();
    w.Line("kind " + N(e.m_eventType) + " " + Q(e.GetTypeName()));
    w.Line("date " + Date(e.m_date));
    w.Line("duration status " + N(e.m_duration.status) + " days " + F(e.m_duration.days));
    w.Line("estimated guests " + N(e.m_estimatedGuests));
    w.Line("location " + Q(e.m_location));
    w.Line("floor " + F(e.m_floorWidth) + " x " + F(e.m_floorLength) + " unit " + N(e.m_floorUnit));
    w.Line("scale " + F(e.m_drawingUnit) + " : " + F(e.m_represents));
    w.Line("notes " + Q(e.m_notes));
    w.Line("grid shown " + N(e.m_showGrid) + " snap " + N(e.m_snapToGrid) + " angle snap " + N(e.m_angleSnap) +
           " spacing " + F(e.m_gridSpacingX) + " x " + F(e.m_gridSpacingY) + " colour " + Hex(e.m_gridColour));
    // The counters matter even when the items are equal, as a new guest, group or seater takes its
    // id from one past the last one.
    w.Line("next user field " + N(e.m_nextUserFieldId) + " last guest " + N(e.m_lastGuestId) + " last group " +
           N(e.m_lastGroupId) + " last seater " + N(e.m_lastSeaterId) + " reserved " + N(e.m_reserved));
    // Back to the margin: the sections from here on stand beside the event heading, not under it.
    w.Out();

    w.Line("persons " + N(e.m_persons.GetCount()));
    w.In();
    for (int role : SortedKeys(e.m_persons)) {
        w.Line("role " + N(role));
        w.In();
        Person(w, *e.m_persons.Find(role));
        w.Out();
    }
    w.Out();

    w.Line("courses " + N(e.m_courses.GetSize()));
    w.In();
    // Courses, like the other arrays, appear in stored order, so the same entries in another order
    // give a different text.
    for (const CAFood& f : e.m_courses) w.Line(Q(f.m_what) + " " + Q(f.m_type) + " " + Q(f.m_selection));
    w.Out();

    w.Line("meals " + N(e.m_meals.GetSize()));
    w.In();
    for (const CAMeal& m : e.m_meals)
        w.Line(N(m.GetId()) + " " + Q(m.m_name) + " menu " + Q(m.m_menu) + " text " + Q(m.m_text3));
    w.Out();

    w.Line("activities " + N(e.m_activities.GetSize()));
    w.In();
    for (const CAActivity& a : e.m_activities) w.Line(Date(a.m_start) + " " + Q(a.m_what) + " notes " + Q(a.m_notes));
    w.Out();

    w.Line("custom values " + N(e.m_customValues.GetCount()));
    w.In();
    // These keys are written bare, without the field name lookup that Values makes.
    for (int key : SortedKeys(e.m_customValues)) w.Line(N(key) + " = " + Q(*e.m_customValues.Find(key)));
    w.Out();

    w.Line("seater types " + N(e.m_seaterTypes.GetSize()));
    w.In();
    for (const CASeaterType& t : e.m_seaterTypes)
        w.Line(N(t.GetId()) + " " + Q(t.m_name) + " shape " + N(t.m_shape) + " seats " + N(t.m_seats) + " extra " +
               N(t.m_extra) + " size " + F(t.m_sizeX) + " x " + F(t.m_sizeY) + " space " + F(t.m_spaceFront) + " " +
               F(t.m_spaceLeft) + " " + F(t.m_spaceBack) + " " + F(t.m_spaceRight) + " unit " + N(t.m_unit) +
               " notes " + Q(t.m_notes));
    w.Out();

    w.Line("reports " + N(e.m_reports.GetSize()));
    w.In();
    for (const CAReport& r : e.m_reports) {
        w.Line(N(r.GetId()) + " " + Q(r.m_name) + " text " + Q(r.m_text2) + " view " + N(r.m_view) + " sheet " +
               N(r.m_sheet) + " totals " + N(r.m_addTotals) + " font " + N(r.m_fontSize));
        w.In();
        std::string keys = "sort", desc = "descending";
        // Both lines are built in one pass with the same index, so m_sortDescending needs an entry
        // for every sort key. Keys 4 and 2 with directions 0 and 1 give "sort 4 2" and "descending
        // 0 1".
        for (std::size_t i = 0; i < r.m_sortKeys.size(); ++i) {
            keys += " " + N(r.m_sortKeys[i]);
            desc += " " + N(r.m_sortDescending[i]);
        }
        w.Line(keys);
        w.Line(desc);
        for (const CACondition& c : r.m_filter)
            w.Line("filter token " + N(c.m_token) + " field " + N(c.m_fieldId) + " value " + Q(c.m_value));
        w.Out();
    }
    w.Out();

    w.Line("card types " + N(static_cast<std::int64_t>(e.m_cardTypes.size())));
    w.In();
    for (const CACardType& t : e.m_cardTypes)
        w.Line(Q(t.m_name) + " " + Q(t.m_description) + " margins " + F(t.m_topMargin) + " " + F(t.m_sideMargin) +
               " pitch " + F(t.m_verticalPitch) + " " + F(t.m_horizontalPitch) + " label " + F(t.m_labelHeight) +
               " x " + F(t.m_labelWidth) + " across " + N(t.m_numberAcross) + " down " + N(t.m_numberDown) +
               " landscape " + N(t.m_landscape) + " page " + F(t.m_pageWidth) + " x " + F(t.m_pageHeight));
    w.Out();

    w.Line("card prints " + N(static_cast<std::int64_t>(e.m_cardPrints.size())));
    w.In();
    for (const CACardPrint& p : e.m_cardPrints) {
        w.Line(Q(p.m_name) + " text " + Q(p.m_secondText) + " kind " + N(p.m_printKind) + " sheet " + N(p.m_sheet) +
               " card type " + N(p.m_cardType) + " border " + N(p.m_border));
        w.In();
        // Lines are numbered by position, so one without fields still shows as a row of its own.
        for (std::size_t i = 0; i < p.m_lines.size(); ++i) {
            const CACardLine& line = p.m_lines[i];
            const CACardCharFormat& cf = line.m_charFormat;
            w.Line("line " + N(static_cast<std::int64_t>(i)) + " face " + Q(cf.GetFaceName()) + " height " +
                   N(cf.GetHeight()) + " effects " + Hex(cf.GetEffects()) + " mask " + Hex(cf.GetMask()) +
                   " colour " + Hex(cf.GetColour()) + " charset " + N(cf.GetCharSet()) + " pitch " +
                   N(cf.GetPitchAndFamily()));
            w.In();
            for (const CACardField& f : line.m_items)
                w.Line("field " + N(f.m_fieldId) + " text " + Q(f.m_text) + " align " + N(f.m_alignment));
            w.Out();
        }
        w.Out();
    }
    w.Out();

    w.Line("fields " + N(e.m_fields.GetCount()));
    w.In();
    for (int id : SortedKeys(e.m_fields)) {
        const CAField& f = *e.m_fields.Find(id);
        w.Line(N(id) + " " + Q(f.m_name) + " description " + Q(f.m_description) + " type " + N(f.m_type.m_type) +
               " " + Q(f.m_type.m_text2) + " param " + Q(f.m_type.m_param) + " width " + N(f.m_width) + " flags " +
               Hex(f.m_flags));
    }
    w.Out();

    w.Line("columns");
    w.In();
    w.Line("guests " + List(e.m_guestColumns));
    w.Line("groups " + List(e.m_groupColumns));
    w.Line("seaters " + List(e.m_seaterColumns));
    w.Line("group guests " + List(e.m_groupGuestColumns));
    w.Line("seater guests " + List(e.m_seaterGuestColumns));
    w.Out();

    w.Line("guests " + N(e.m_guests.GetCount()));
    w.In();
    // Membership is stored at both ends: here as the guest's group and seater ids, further down as
    // the members and seated lists. Both are printed as stored, so a disagreement between them can
    // be seen.
    for (int id : SortedKeys(e.m_guests)) {
        const CAGuest& g = *e.m_guests.Find(id);
        w.Line(N(id) + " group " + N(g.m_groupId) + " seater " + N(g.m_seaterId) + " meal " + N(g.m_mealId));
        w.In();
        Values(w, e, g.m_values);
        w.Out();
    }
    w.Out();

    w.Line("groups " + N(e.m_groups.GetCount()));
    w.In();
    for (int id : SortedKeys(e.m_groups)) {
        const CAGroup& g = *e.m_groups.Find(id);
        w.Line(N(id) + " members " + List(g.m_members));
        w.In();
        Values(w, e, g.m_values);
        w.Out();
    }
    w.Out();

    w.Line("seaters " + N(e.m_seaters.GetCount()));
    w.In();
    for (int id : SortedKeys(e.m_seaters)) {
        const CASeater& s = *e.m_seaters.Find(id);
        w.Line(N(id) + " type " + N(s.m_typeId) + " seated " + List(s.m_seated));
        w.In();
        Values(w, e, s.m_values);
        w.Out();
    }
    w.Out();

    // The sections above list guests, groups and seaters by id; their display order appears only
    // here and in the sheets.
    w.Line("order");
    w.In();
    w.Line("guests " + List(e.m_guestOrder));
    w.Line("groups " + List(e.m_groupOrder));
    w.Line("seaters " + List(e.m_seaterOrder));
    w.Out();

    // Each sheet array must be paired with the order list of its own kind, because m_firstIndex is
    // an index into that list.
    Sheets(w, "guest sheets", e.m_guestSheets, e.m_guestOrder);
    Sheets(w, "group sheets", e.m_groupSheets, e.m_groupOrder);
    Sheets(w, "seater sheets", e.m_seaterSheets, e.m_seaterOrder);
    return w.out;
}
