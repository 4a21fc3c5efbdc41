#include "model/CAReport.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "common/TextUtil.h"
#include "model/CAAccessors.h"
#include "model/CAEvent.h"
#include "model/CAField.h"
#include "platform/core/Archive.h"

namespace {

// Classes of the filter compiler.
constexpr int kClassComparison = 0;
constexpr int kClassLogical = 1;
constexpr int kClassOpen = 2;
constexpr int kClassClose = 3;
constexpr int kClassEnd = 4;

enum Action { kShift, kReduce, kAccept, kError };

// Rows: class of the topmost operator on the stack; columns: class of the
// input token (kClassEnd at the end of the input). Row 0 is never consulted,
// since a comparison is never an operator.
constexpr Action kActions[5][5] = {
    {kError, kReduce, kError, kReduce, kReduce},
    {kShift, kReduce, kShift, kReduce, kReduce},
    {kShift, kShift, kShift, kShift, kError},
    {kError, kReduce, kError, kReduce, kReduce},
    {kShift, kShift, kShift, kError, kAccept},
};

constexpr std::int32_t kBottom = -1;

// An encoded sub-result stands for the result of an earlier triple; it is
// written as minus its leftmost comparison's index minus 2.
std::int32_t Encode(std::int32_t index) { return -index - 2; }
std::int32_t DecodePosition(std::int32_t entry) { return entry <= -2 ? -entry - 2 : entry; }

// The filter compiler: operator precedence over the tokens with one stack of
// ints. Stack entries are the bottom mark, indexes of filter tokens, or
// encoded sub-results.
class FilterCompiler {
public:
    explicit FilterCompiler(const CAArray<CACondition, CACondition&>& filter) : m_filter(filter) {}

    // True and the triples on success; false with the error id and position.
    bool Run(std::vector<std::int32_t>& triples, int& errorId, int& errorPos) {
        m_triples = &triples;
        const int count = m_filter.GetSize();
        m_stack.clear();
        m_stack.push_back(kBottom);
        int i = 0;
        for (;;) {
            if (i == -1 || i == count) i = -1;
            if (m_stack.back() == kBottom && i == -1) return true;

            const std::size_t opAt = TopmostOperator();
            const int row = OperatorClass(m_stack[opAt]);
            const int column = i == -1 ? kClassEnd : CAReport::GetTokenClass(m_filter[i].m_token);
            if (i != -1 && column == kClassEnd) {
                // A token no filter can hold (only a damaged file brings one):
                // taking it for the end of the input would never advance.
                return Fail(CAReport::kErrorUnexpectedOperator, i, errorId, errorPos);
            }
            switch (kActions[row][column]) {
                case kShift:
                    m_stack.push_back(i);
                    ++i;
                    break;
                case kError:
                    if (column == kClassEnd)
                        return Fail(CAReport::kErrorUnexpectedEnd, m_stack[opAt], errorId, errorPos);
                    return Fail(CAReport::kErrorUnexpectedOperator, i, errorId, errorPos);
                case kAccept:
                    if (m_stack.size() > 2)
                        return Fail(CAReport::kErrorUnexpectedEnd, count - 1, errorId, errorPos);
                    if (m_stack.size() == 2) {
                        const std::int32_t entry = m_stack[1];
                        m_stack.pop_back();
                        if (entry >= 0) Append(m_filter[entry].m_token, entry, -1);
                    }
                    break;
                case kReduce:
                    if (!Reduce(errorId, errorPos)) return false;
                    break;
            }
        }
    }

private:
    bool IsOperand(std::int32_t entry) const {
        return entry <= -2 || (entry >= 0 && CAReport::GetTokenClass(m_filter[entry].m_token) == kClassComparison);
    }
    int OperatorClass(std::int32_t entry) const {
        return entry == kBottom ? kClassEnd : CAReport::GetTokenClass(m_filter[entry].m_token);
    }
    int TokenClass(std::int32_t entry) const {
        return entry < 0 ? -1 : CAReport::GetTokenClass(m_filter[entry].m_token);
    }
    // Index in the stack of the topmost operator; the bottom mark counts as
    // one, so there always is one.
    std::size_t TopmostOperator() const {
        std::size_t at = m_stack.size() - 1;
        while (at > 0 && IsOperand(m_stack[at])) --at;
        return at;
    }
    std::int32_t Pop() {
        const std::int32_t entry = m_stack.back();
        m_stack.pop_back();
        return entry;
    }
    void Append(std::int32_t op, std::int32_t left, std::int32_t right) {
        m_triples->push_back(op);
        m_triples->push_back(left);
        m_triples->push_back(right);
    }
    bool Fail(int id, std::int32_t position, int& errorId, int& errorPos) {
        errorId = id;
        errorPos = DecodePosition(position);
        return false;
    }

    bool Reduce(int& errorId, int& errorPos) {
        for (;;) {
            // The bottom mark is never reduced: a reduce needs an operator
            // other than the bottom on top of the stack.
            if (m_stack.size() < 2) return Fail(CAReport::kErrorUnexpectedOperator, 0, errorId, errorPos);
            const std::int32_t x = Pop();
            std::int32_t reduced;  // the operator just reduced
            if (IsOperand(x)) {
                const std::int32_t y = Pop();
                if (IsOperand(y)) return Fail(CAReport::kErrorUnexpectedOperator, y, errorId, errorPos);
                if (TokenClass(y) != kClassLogical) {
                    // Not reachable from the action table; refuse rather than
                    // guess.
                    return Fail(CAReport::kErrorUnexpectedOperator, y == kBottom ? x : y, errorId, errorPos);
                }
                const std::int32_t z = Pop();
                if (z == kBottom) return Fail(CAReport::kErrorUnexpectedOperator, y, errorId, errorPos);
                if (!IsOperand(z)) return Fail(CAReport::kErrorUnexpectedOperator, z, errorId, errorPos);
                Append(m_filter[y].m_token, z, x);
                m_stack.push_back(z <= -2 ? z : Encode(z));
                reduced = y;
            } else if (x != kBottom && TokenClass(x) == kClassClose) {
                const std::int32_t y = Pop();
                if (!IsOperand(y)) return Fail(CAReport::kErrorUnexpectedOperator, x, errorId, errorPos);
                const std::int32_t z = Pop();
                if (z == kBottom || TokenClass(z) != kClassOpen)
                    return Fail(CAReport::kErrorMissingOpen, x, errorId, errorPos);
                m_stack.push_back(y);
                reduced = z;
            } else {
                // AND, OR or "(" on top: nothing to its right.
                return Fail(CAReport::kErrorUnexpectedOperator, x == kBottom ? 0 : x, errorId, errorPos);
            }
            const int row = OperatorClass(m_stack[TopmostOperator()]);
            if (kActions[row][TokenClass(reduced)] == kShift) return true;
        }
    }

    const CAArray<CACondition, CACondition&>& m_filter;
    std::vector<std::int32_t> m_stack;
    std::vector<std::int32_t>* m_triples = nullptr;
};

// How a field's values compare: integers for integer and check-box fields,
// numbers for currency, texts byte by byte for the others.
enum class SortKind { kInt, kDouble, kText };

SortKind SortKindOf(const CAField& field) {
    switch (field.m_type.m_type) {
        case CAFieldType::kInteger:
        case CAFieldType::kCheckBox: return SortKind::kInt;
        case CAFieldType::kCurrency: return SortKind::kDouble;
        default: return SortKind::kText;
    }
}

template <typename T>
int CompareNumbers(T a, T b) {
    return a < b ? -1 : (a > b ? 1 : 0);
}

// A value that is not a number sorts before every number, so that the order
// stays a strict weak one.
int CompareDoubles(double a, double b) {
    const bool na = std::isnan(a);
    const bool nb = std::isnan(b);
    if (na || nb) return na == nb ? 0 : (na ? -1 : 1);
    return CompareNumbers(a, b);
}

// Byte-wise: std::string compares its chars as unsigned.
int CompareTexts(const std::string& a, const std::string& b) {
    const int c = a.compare(b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// The values of one sort key for every item of a list, read once so that a
// long list costs one field read per item and key rather than one per
// comparison. Each value is also given as one 64-bit word that orders as
// the value does (for a text: its first eight bytes), so that the sort
// mostly compares words held next to each other.
struct SortColumn {
    SortKind kind = SortKind::kText;
    bool descending = false;
    std::int32_t fieldId = 0;
    std::vector<std::string> texts;  // text keys: the whole values

    // Integers with the sign bit flipped order as unsigned words.
    static std::uint64_t IntWord(std::int32_t v) {
        return static_cast<std::uint32_t>(v) ^ 0x80000000u;
    }
    // Numbers by their bits, negative ones inverted; every NaN is 0, below
    // every number (minus infinity is 0x000FFFFFFFFFFFFF).
    static std::uint64_t DoubleWord(double v) {
        if (std::isnan(v)) return 0;
        if (v == 0) v = 0;  // -0 equals +0
        std::uint64_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        return (bits & 0x8000000000000000ull) ? ~bits : (bits | 0x8000000000000000ull);
    }
    // The first eight bytes, big-endian, zero-padded.
    static std::uint64_t TextWord(const std::string& text) {
        std::uint64_t word = 0;
        for (std::size_t i = 0; i < 8; ++i)
            word = (word << 8) | (i < text.size() ? static_cast<unsigned char>(text[i]) : 0u);
        return word;
    }

    void Prepare(const CAField& field, bool desc, std::size_t count) {
        kind = SortKindOf(field);
        descending = desc;
        fieldId = field.GetId();
        if (kind == SortKind::kText) texts.reserve(count);
    }

    // Fills word `key` of an item's record. Items are read in list order,
    // so that a text key finds its whole value by the item's index.
    template <typename Record>
    void Read(const CAIdObject& item, int key, Record& record) {
        switch (kind) {
            case SortKind::kInt: record.words[key] = IntWord(item.GetFieldInt(fieldId)); break;
            case SortKind::kDouble: record.words[key] = DoubleWord(item.GetFieldDouble(fieldId)); break;
            case SortKind::kText:
                texts.push_back(item.GetFieldText(fieldId));
                record.words[key] = TextWord(texts.back());
                record.shortText[key] = texts.back().size() <= 8 ? static_cast<std::uint8_t>(texts.back().size()) : 9;
                break;
        }
    }

    template <typename Record>
    int Compare(const Record& a, const Record& b, int key) const {
        int result;
        if (a.words[key] != b.words[key]) {
            result = a.words[key] < b.words[key] ? -1 : 1;
        } else if (kind != SortKind::kText) {
            result = 0;
        } else if (a.shortText[key] <= 8 && b.shortText[key] <= 8) {
            // Equal first bytes and nothing after them: the shorter text
            // is the start of the longer one.
            result = CompareNumbers(a.shortText[key], b.shortText[key]);
        } else {
            result = CompareTexts(texts[a.index], texts[b.index]);
        }
        return descending ? -result : result;
    }
};

struct SortRecord {
    std::uint64_t words[CAReport::kSortKeysPerSlot] = {};
    std::uint32_t index = 0;
    std::uint8_t shortText[CAReport::kSortKeysPerSlot] = {};  // text length, 9 for more than 8
};

bool IsValidSlot(int slot) { return slot >= 0 && slot < CAReport::kSortSlots; }
bool IsValidKey(int key) { return key >= 0 && key < CAReport::kSortKeysPerSlot; }

}  // namespace

CAReport::CAReport() : m_name(LoadResString(790)) {}

CAReport::CAReport(const CAReport& other)
    : CAIdObject(other),
      m_name(other.m_name),
      m_text2(other.m_text2),
      m_view(other.m_view),
      m_sheet(other.m_sheet),
      m_addTotals(other.m_addTotals),
      m_filter(other.m_filter),
      m_sortKeys(other.m_sortKeys),
      m_sortDescending(other.m_sortDescending),
      m_fontSize(other.m_fontSize) {}

CAReport& CAReport::operator=(const CAReport& other) {
    if (this == &other) return *this;
    CAIdObject::operator=(other);
    m_name = other.m_name;
    m_text2 = other.m_text2;
    m_view = other.m_view;
    m_sheet = other.m_sheet;
    m_addTotals = other.m_addTotals;
    m_filter = other.m_filter;
    m_sortKeys = other.m_sortKeys;
    m_sortDescending = other.m_sortDescending;
    m_fontSize = other.m_fontSize;
    return *this;
}

CAReport::~CAReport() = default;

bool CAReport::operator==(const CAReport& other) const {
    return GetId() == other.GetId() && m_name == other.m_name && m_text2 == other.m_text2 &&
           m_view == other.m_view && m_sheet == other.m_sheet && m_addTotals == other.m_addTotals &&
           m_filter == other.m_filter && m_sortKeys == other.m_sortKeys &&
           m_sortDescending == other.m_sortDescending && m_fontSize == other.m_fontSize;
}

void CAReport::Serialize(bq::Archive& ar) {
    std::int32_t id = GetId();
    ar.Exchange(id);
    if (ar.IsLoading()) SetId(id);
    ar.Exchange(m_name);
    ar.Exchange(m_text2);
    ar.Exchange(m_view);
    ar.Exchange(m_sheet);
    ar.Exchange(m_addTotals);
    const bool storing = ar.IsStoring();
    if (storing || ar.FileVersion() >= 3) {
        for (std::int32_t& key : m_sortKeys) ar.Exchange(key);
        for (std::int32_t& flag : m_sortDescending) ar.Exchange(flag);
    } else {
        m_sortKeys.fill(0);
        m_sortDescending.fill(0);
    }
    if (storing || ar.FileVersion() >= 8) {
        ar.Exchange(m_fontSize);
    } else {
        m_fontSize = kReportFontMedium;
    }
    m_filter.Serialize(ar);
}

CAIdObject* CAReport::Clone() const { return new CAReport(*this); }

bool CAReport::HasGuestLevel() const {
    return m_view == kReportGroupsAndGuests || m_view == kReportSeatersAndGuests;
}

int CAReport::GetSortLevel(bool guestLevel) const {
    switch (m_view) {
        case kReportGuests: return 1;
        case kReportGroups: return 2;
        case kReportGroupsAndGuests: return guestLevel ? 4 : 2;
        case kReportSeaters: return 3;
        case kReportSeatersAndGuests: return guestLevel ? 5 : 3;
        default: return 0;
    }
}

bool CAReport::IsSorted(bool guestLevel) const {
    if (guestLevel && !HasGuestLevel()) return false;
    return GetSortKey(GetSortLevel(guestLevel), 0) != 0;
}

std::int32_t CAReport::GetSortKey(int slot, int key) const {
    if (!IsValidSlot(slot) || !IsValidKey(key)) return 0;
    return m_sortKeys[slot * kSortKeysPerSlot + key];
}

bool CAReport::IsSortDescending(int slot, int key) const {
    if (!IsValidSlot(slot) || !IsValidKey(key)) return false;
    return m_sortDescending[slot * kSortKeysPerSlot + key] != 0;
}

void CAReport::SetSortKey(int slot, int key, std::int32_t fieldId, bool descending) {
    if (!IsValidSlot(slot) || !IsValidKey(key)) return;
    m_sortKeys[slot * kSortKeysPerSlot + key] = fieldId;
    m_sortDescending[slot * kSortKeysPerSlot + key] = descending ? 1 : 0;
}

std::string CAReport::GetKindName(int kind) { return GetToken(LoadResString(820), kind, ";"); }

std::string CAReport::GetFilterText() const {
    std::string text;
    for (const CACondition& condition : m_filter) {
        text += condition.GetText();
        text += ' ';
    }
    if (text.empty()) return std::string("-");
    return text;
}

std::string CAReport::GetDescription() const {
    std::string text = GetKindName(m_view);
    text += "; ";
    if (m_sheet == -1) {
        text += LoadResString(821);
    } else {
        int viewKind = 0;
        switch (m_view) {
            case kReportGuests: viewKind = 1; break;
            case kReportGroups:
            case kReportGroupsAndGuests: viewKind = 2; break;
            case kReportSeaters:
            case kReportSeatersAndGuests: viewKind = 3; break;
            default: break;
        }
        // A sheet that is gone (or a report kind without sheets) is named
        // as an unknown field is.
        std::string name("????");
        if (const CAEvent* event = GetCurrentEvent(); event && viewKind != 0) {
            const CASheetArray& sheets = event->GetSheets(viewKind);
            if (m_sheet >= 0 && m_sheet < sheets.GetSize()) name = sheets[m_sheet].m_name;
        }
        std::string part;
        text += FormatResString(part, 822, name.c_str());
    }
    auto appendKeys = [&](int slot, int label) {
        if (GetSortKey(slot, 0) == 0) return;
        text += "; ";
        text += LoadResString(label);
        text += '(';
        for (int key = 0; key < kSortKeysPerSlot; ++key) {
            const std::int32_t fieldId = GetSortKey(slot, key);
            if (fieldId == 0) break;
            if (key > 0) text += ", ";
            const CAField* field = CACondition::FindEventField(fieldId);
            text += field ? field->m_name : std::string("????");
        }
        text += ')';
    };
    appendKeys(GetSortLevel(false), 824);
    if (HasGuestLevel()) appendKeys(GetSortLevel(true), 825);
    if (m_addTotals) {
        text += "; ";
        text += LoadResString(823);
    }
    return text;
}

int CAReport::GetTokenClass(std::int32_t token) {
    switch (token) {
        case kTokenOpen: return kClassOpen;
        case kTokenClose: return kClassClose;
        case kTokenAnd:
        case kTokenOr: return kClassLogical;
        case kTokenEqual:
        case kTokenNotEqual:
        case kTokenGreaterEqual:
        case kTokenGreater:
        case kTokenLessEqual:
        case kTokenLess: return kClassComparison;
        default: return kClassEnd;
    }
}

bool CAReport::CheckFields() {
    for (int i = 0; i < m_filter.GetSize(); ++i) {
        const CACondition& condition = m_filter[i];
        if (GetTokenClass(condition.m_token) != kClassComparison) continue;
        if (!condition.HasField()) return SetCompileError(kErrorUnknownField, i);
    }
    return true;
}

bool CAReport::SetCompileError(int id, int position) {
    m_errorId = id;
    m_errorPos = position;
    FormatResString(m_errorText, id, position);
    m_compiled.clear();
    return false;
}

bool CAReport::CompileFilter() {
    m_errorId = -1;
    m_compiled.clear();
    if (!CheckFields()) return false;
    int errorId = -1;
    int errorPos = -1;
    FilterCompiler compiler(m_filter);
    if (compiler.Run(m_compiled, errorId, errorPos)) return true;
    // Half a filter must never be evaluated.
    return SetCompileError(errorId, errorPos);
}

int CAReport::CompareByField(const CAField& field, bool descending, const CAIdObject& a,
                             const CAIdObject& b) {
    const std::int32_t id = field.GetId();
    int result;
    switch (SortKindOf(field)) {
        case SortKind::kInt: result = CompareNumbers(a.GetFieldInt(id), b.GetFieldInt(id)); break;
        case SortKind::kDouble: result = CompareDoubles(a.GetFieldDouble(id), b.GetFieldDouble(id)); break;
        default: result = CompareTexts(a.GetFieldText(id), b.GetFieldText(id)); break;
    }
    return descending ? -result : result;
}

void CAReport::SortItems(int slot, std::vector<const CAIdObject*>& items) const {
    if (!IsValidSlot(slot) || GetSortKey(slot, 0) == 0) return;
    const CAField* fields[kSortKeysPerSlot] = {};
    bool descending[kSortKeysPerSlot] = {};
    int keys = 0;
    for (; keys < kSortKeysPerSlot; ++keys) {
        const std::int32_t fieldId = GetSortKey(slot, keys);
        if (fieldId == 0) break;
        fields[keys] = CACondition::FindEventField(fieldId);
        // A key whose field is gone ends the sort there.
        if (!fields[keys]) break;
        descending[keys] = IsSortDescending(slot, keys);
    }
    if (keys == 0) return;

    // Sorting by key 1, then the runs equal under key 1 by key 2, then the
    // stretches equal under key 2 by key 3 orders the list by the three keys
    // taken together. Each item's values are read once, not in every
    // comparison, so a long list costs one field read per item and key.
    const std::size_t count = items.size();
    std::vector<SortRecord> records(count);
    for (std::size_t i = 0; i < count; ++i) records[i].index = static_cast<std::uint32_t>(i);
    SortColumn columns[kSortKeysPerSlot];
    for (int key = 0; key < keys; ++key) columns[key].Prepare(*fields[key], descending[key], count);
    // All keys of an item at once, while its values are at hand.
    for (std::size_t i = 0; i < count; ++i)
        for (int key = 0; key < keys; ++key) columns[key].Read(*items[i], key, records[i]);
    std::sort(records.begin(), records.end(), [&](const SortRecord& a, const SortRecord& b) {
        for (int key = 0; key < keys; ++key) {
            const int result = columns[key].Compare(a, b, key);
            if (result != 0) return result < 0;
        }
        return false;
    });
    std::vector<const CAIdObject*> sorted(count);
    for (std::size_t i = 0; i < count; ++i) sorted[i] = items[records[i].index];
    items.swap(sorted);
}
