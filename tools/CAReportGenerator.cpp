#include "tools/CAReportGenerator.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ctime>
#include <limits>
#include <unordered_map>

#include "common/CAUIState.h"
#include "common/DateFormat.h"
#include "common/TextUtil.h"
#include "model/CAAccessors.h"
#include "model/CAEvent.h"
#include "model/CAField.h"
#include "model/CAGroup.h"
#include "model/CAReport.h"
#include "model/CASeater.h"
#include "platform/core/Cp1252.h"
#include "resources/ResourceText.h"

namespace {

constexpr std::uint16_t kSkeletonId = 190;
constexpr std::uint16_t kStyleId = 191;
constexpr std::uint16_t kSheetHeadingId = 193;
constexpr std::uint16_t kHeaderId = 195;
constexpr std::uint16_t kFooterId = 198;
constexpr std::uint16_t kTotalsId = 199;

// Around a nested guest table: an empty tenth, then the table.
constexpr const char* kNestedIndentStart =
    "<table width=100% cellspacing=0 cellpadding=0>\r\n<tr>\r\n<td width=10%></td>\r\n<td width=90%>\r\n";
constexpr const char* kNestedIndentEnd = "</td>\r\n</tr>\r\n</table>";

std::string LoadHtml(std::uint16_t id) {
    std::string text;
    LoadResourceText(text, id, kResourceTypeHtml);
    return text;
}

void AppendInt(std::string& out, long long value) {
    char buffer[24];
    auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    out.append(buffer, result.ptr);
}

// Fills a template's placeholders in order: %s takes the next text, %i and
// %d the next number, %% gives a per cent sign. The template is ours, but
// its texts are filled without printf so that nothing in them can read
// arguments that are not there.
struct TemplateArg {
    TemplateArg(const std::string& t) : text(&t) {}
    TemplateArg(long long n) : number(n) {}
    TemplateArg(int n) : number(n) {}
    const std::string* text = nullptr;
    long long number = 0;
};

void AppendTemplate(std::string& out, std::string_view tmpl, std::initializer_list<TemplateArg> args) {
    auto arg = args.begin();
    for (std::size_t i = 0; i < tmpl.size(); ++i) {
        const char c = tmpl[i];
        if (c != '%' || i + 1 >= tmpl.size()) {
            out += c;
            continue;
        }
        const char conv = tmpl[i + 1];
        if (conv == '%') {
            out += '%';
            ++i;
        } else if (conv == 's' || conv == 'i' || conv == 'd') {
            ++i;
            if (arg == args.end()) continue;
            if (conv == 's') {
                if (arg->text) out += *arg->text;
            } else {
                AppendInt(out, arg->text ? 0 : arg->number);
            }
            ++arg;
        } else {
            out += c;
        }
    }
}

// The compared values of a comparison token.
template <typename T>
bool Compare(std::int32_t token, const T& a, const T& b) {
    switch (token) {
        case kTokenEqual: return a == b;
        case kTokenNotEqual: return a != b;
        case kTokenGreaterEqual: return a >= b;
        case kTokenGreater: return a > b;
        case kTokenLessEqual: return a <= b;
        case kTokenLess: return a < b;
        default: return false;
    }
}

// The parsers record a pending error for every text that is no number; a
// report reads many such texts (every empty cell) and must not leave an
// error behind that has nothing to do with it.
class PendingErrorGuard {
public:
    PendingErrorGuard() : m_id(GetUIState().GetErrorId()), m_text(GetUIState().GetErrorText()) {}
    ~PendingErrorGuard() { GetUIState().SetError(m_id, m_id == 0 ? nullptr : m_text.c_str()); }

private:
    int m_id;
    std::string m_text;
};

std::int32_t ParseIntOrZero(const std::string& text) {
    std::int32_t value = 0;
    if (!ParseInt(text, value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()))
        return 0;
    return value;
}

double ParseDoubleOrZero(const std::string& text) {
    double value = 0;
    if (!ParseDouble(text, value, -std::numeric_limits<double>::max(), std::numeric_limits<double>::max()))
        return 0;
    // Not a number compares as nothing at all; count it as 0 like any other
    // text that is no number.
    return std::isnan(value) ? 0 : value;
}

// The fields of a view kind's column list that are shown in that kind, in
// column order; ids without a definition show nothing.
std::vector<const CAField*> ShownColumns(const CAEvent& event, int viewKind) {
    std::vector<const CAField*> fields;
    for (std::int32_t fieldId : event.GetColumns(viewKind)) {
        const CAField* field = event.m_fields.Find(fieldId);
        if (field && field->IsVisibleIn(viewKind)) fields.push_back(field);
    }
    return fields;
}

// A row template cut at its "%s</td>" places, so that filling a row is
// appending: piece 0, value 0, piece 1, value 1, ...
struct RowTemplate {
    std::vector<std::string> pieces;

    void Build(const std::string& row) {
        pieces.clear();
        static const std::string kCell = "%s</td>";
        std::size_t from = 0;
        for (;;) {
            const std::size_t at = row.find(kCell, from);
            if (at == std::string::npos) break;
            pieces.push_back(row.substr(from, at - from));
            from = at + 2;  // keep "</td>" for the next piece
        }
        pieces.push_back(row.substr(from));
    }

    void Append(std::string& out, const CAIdObject& item, const std::vector<const CAField*>& fields) const {
        if (pieces.empty()) return;
        std::size_t i = 0;
        for (; i + 1 < pieces.size(); ++i) {
            out += pieces[i];
            if (i < fields.size()) {
                CAReportGenerator::AppendEscaped(out, item.GetFieldText(fields[i]->GetId()));
            } else {
                out += "%s";
            }
        }
        out += pieces[i];
    }
};

bool IsComparisonToken(std::int32_t token) { return token >= kTokenEqual && token <= kTokenLess; }

}  // namespace

CAReportGenerator::CAReportGenerator() = default;

void CAReportGenerator::AppendEscaped(std::string& out, std::string_view text) {
    // Most texts hold nothing to escape: copy the stretches between the
    // special characters whole.
    std::size_t from = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char* entity;
        switch (text[i]) {
            case '&': entity = "&amp;"; break;
            case '<': entity = "&lt;"; break;
            case '>': entity = "&gt;"; break;
            case '"': entity = "&quot;"; break;
            default: continue;
        }
        out.append(text.data() + from, i - from);
        out += entity;
        from = i + 1;
    }
    out.append(text.data() + from, text.size() - from);
}

std::string CAReportGenerator::EscapeHtml(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    AppendEscaped(out, text);
    return out;
}

std::string CAReportGenerator::BuildStyleText(int fontSize) {
    const int v = 2 - std::clamp(fontSize, 0, 4);
    const int sizes[5] = {13 + v, 11 + v, 10 + v, 7 + v, 9 + v};
    const std::string sheet = LoadHtml(kStyleId);
    std::string out;
    out.reserve(sheet.size() + 8);
    int next = 0;
    for (std::size_t i = 0; i < sheet.size();) {
        if (sheet.compare(i, 4, "100;") == 0) {
            out += "100%";
            i += 4;
        } else if (next < 5 && sheet.compare(i, 2, "11") == 0) {
            AppendInt(out, sizes[next++]);
            i += 2;
        } else {
            out += sheet[i++];
        }
    }
    return out;
}

int CAReportGenerator::BuildTableHeader(int viewKind, const char* className, std::string& header,
                                        std::string& row) {
    const CAEvent* event = GetCurrentEvent();
    if (!event) return 0;
    const std::int32_t width = event->GetColumnsWidth(viewKind);
    if (width <= 0) return 0;
    const std::string c(className);
    header = "<table class=\"" + c + "\">\r\n" + "<thead class=\"" + c + "\">\r\n" + "<tr class=\"" + c + "\">\r\n";
    row = "<tr class=\"" + c + "\">\r\n";
    int columns = 0;
    for (const CAField* field : ShownColumns(*event, viewKind)) {
        const long long w = static_cast<long long>(field->GetWidthIn(viewKind)) * 100 / width;
        header += "\t<th class=\"" + c + "\" width=";
        AppendInt(header, w);
        header += "%>\r\n";
        AppendEscaped(header, field->m_name);
        header += "</th>\r\n";
        row += "\t<td class=\"" + c + "\" width=";
        AppendInt(row, w);
        row += "%>\r\n%s</td>\r\n";
        ++columns;
    }
    header += "</tr>\r\n</thead>\r\n<tbody>\r\n";
    row += "</tr>\r\n";
    return columns;
}

const CAReportGenerator::Scope& CAReportGenerator::GetScope(int itemKind) const {
    static const Scope kEmpty;
    if (!m_event || itemKind < 1 || itemKind > 3) return kEmpty;
    Scope& scope = m_scopes[itemKind];
    if (scope.built) return scope;
    scope.built = true;
    if (m_sheet == -1) {
        const auto& order = m_event->GetOrder(itemKind);
        scope.ids.assign(order.begin(), order.end());
    } else if (m_sheet >= 0 && m_sheet < m_event->GetSheets(itemKind).GetSize()) {
        // A sheet index that is no sheet of this kind covers nothing.
        const int count = m_event->GetSheetItemCount(itemKind, m_sheet);
        scope.ids.reserve(static_cast<std::size_t>(std::max(count, 0)));
        for (int position = 0; position < count; ++position)
            scope.ids.push_back(m_event->GetSheetItemId(itemKind, m_sheet, position));
    }
    // Every comparison reads the same items: look them up once.
    scope.items.reserve(scope.ids.size());
    for (std::int32_t id : scope.ids) scope.items.push_back(m_event->GetItem(itemKind, id));
    return scope;
}

void CAReportGenerator::InitMask(int itemKind, Mask& mask) const { mask.assign(GetScope(itemKind).ids.size(), -1); }

int CAReportGenerator::EvaluateCondition(const CAReport& report, int operand, Mask& mask) const {
    mask.assign(1, -1);
    if (!m_event || operand < 0 || operand >= report.m_filter.GetSize()) return 0;
    const CACondition& condition = report.m_filter[operand];
    const CAField* field = m_event->m_fields.Find(condition.m_fieldId);
    if (!field) return 0;
    const int kind = field->GetItemKind();
    // A field that is no column of any list has no items to test.
    if (kind < 1 || kind > 3) return 0;

    const Scope& scope = GetScope(kind);
    mask.assign(scope.ids.size(), -1);

    std::string value = condition.m_value;
    UpperCase(value);
    const int type = field->m_type.m_type;
    const std::int32_t token = condition.m_token;
    std::int32_t valueInt = 0;
    double valueDouble = 0;
    if (type == 1) valueInt = ParseIntOrZero(value);
    if (type == 5) valueDouble = ParseDoubleOrZero(value);
    const bool valueChecked = value == "CHECKED";
    const int fieldId = field->GetId();

    std::string text;
    for (std::size_t i = 0; i < scope.items.size(); ++i) {
        const CAIdObject* item = scope.items[i];
        text = item ? item->GetFieldText(fieldId) : std::string();
        UpperCase(text);
        bool pass;
        switch (type) {
            case 1: pass = Compare(token, ParseIntOrZero(text), valueInt); break;
            case 5: pass = Compare(token, ParseDoubleOrZero(text), valueDouble); break;
            case 2: {
                const bool checked = ParseIntOrZero(text) != 0;
                pass = token == kTokenEqual ? checked == valueChecked : checked != valueChecked;
                break;
            }
            case 0:
            case 3:
            case 4: {
                // Byte-wise, as unsigned characters.
                const int c = text.compare(value);
                pass = Compare(token, c, 0);
                break;
            }
            default: continue;  // stays -1
        }
        mask[i] = pass ? -1 : 0;
    }
    return kind;
}

void CAReportGenerator::PushMask(int itemKind, Mask mask) {
    for (int k = 1; k <= 3; ++k) {
        if (k == itemKind) m_stacks[k].push_back(std::move(mask));
        else m_stacks[k].push_back(Mask{-1});
    }
}

CAReportGenerator::Mask CAReportGenerator::PopMask(int itemKind) {
    // The triples of a compiled filter never refer to a result that is not
    // there; an empty stack restricts nothing all the same.
    if (m_stacks[itemKind].empty()) return Mask{-1};
    Mask mask = std::move(m_stacks[itemKind].back());
    m_stacks[itemKind].pop_back();
    return mask;
}

const CAReportGenerator::Mask& CAReportGenerator::GetResultMask(int itemKind) const {
    static const Mask kAllTrue{-1};
    if (itemKind < 1 || itemKind > 3 || m_stacks[itemKind].empty()) return kAllTrue;
    return m_stacks[itemKind].back();
}

bool CAReportGenerator::EvaluateFilter(const CAReport& report) {
    for (auto& stack : m_stacks) stack.clear();
    const std::vector<std::int32_t>& triples = report.GetCompiledFilter();
    if (triples.empty()) {
        // Nothing restricts any kind. The marker rather than a full mask
        // also keeps a one-sheet report's member guests from other sheets.
        for (int k = 1; k <= 3; ++k) m_stacks[k].push_back(Mask{-1});
        return true;
    }
    for (std::size_t t = 0; t + 2 < triples.size(); t += 3) {
        const std::int32_t op = triples[t];
        const std::int32_t left = triples[t + 1];
        const std::int32_t right = triples[t + 2];
        if (IsComparisonToken(op)) {
            Mask mask;
            const int kind = EvaluateCondition(report, left, mask);
            PushMask(kind, std::move(mask));
            continue;
        }
        if (op != kTokenAnd && op != kTokenOr) continue;
        Mask leftMask, rightMask;
        int leftKind = 0, rightKind = 0;
        if (left >= 0) leftKind = EvaluateCondition(report, left, leftMask);
        if (right >= 0) rightKind = EvaluateCondition(report, right, rightMask);
        for (int k = 1; k <= 3; ++k) {
            Mask x = left >= 0 ? (k == leftKind ? leftMask : Mask{-1}) : PopMask(k);
            Mask y = right >= 0 ? (k == rightKind ? rightMask : Mask{-1}) : PopMask(k);
            if (IsAllTrue(y)) {
                m_stacks[k].push_back(std::move(x));
            } else if (IsAllTrue(x)) {
                m_stacks[k].push_back(std::move(y));
            } else {
                Mask result(std::max(x.size(), y.size()));
                for (std::size_t i = 0; i < result.size(); ++i) {
                    const std::int32_t a = i < x.size() ? x[i] : -1;
                    const std::int32_t b = i < y.size() ? y[i] : -1;
                    result[i] = op == kTokenAnd ? ((a != 0 && b != 0) ? 1 : 0) : (a | b);
                }
                m_stacks[k].push_back(std::move(result));
            }
        }
    }
    return true;
}

bool CAReportGenerator::Generate(CAReport& report, const CAReportContext& context, CAReportPage& page) {
    page.body.clear();
    page.style.clear();
    m_event = GetCurrentEvent();
    for (Scope& scope : m_scopes) scope = Scope();
    if (!m_event) return false;
    if (!report.CompileFilter()) return false;
    m_sheet = report.m_sheet;
    PendingErrorGuard keepError;
    EvaluateFilter(report);
    BuildReportHtml(report, context, page);
    return true;
}

void CAReportGenerator::BuildReportHtml(const CAReport& report, const CAReportContext& context, CAReportPage& page) {
    const CAEvent& event = *m_event;
    std::string& body = page.body;
    body.clear();
    page.style = BuildStyleText(report.m_fontSize);

    // Header.
    std::string generated = context.generatedText;
    if (generated.empty()) {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        if (localtime_r(&now, &local)) generated = FormatTm(local, "%m/%d/%Y %H:%M:%S");
    }
    const std::string eventName = EscapeHtml(event.m_name);
    AppendTemplate(body, LoadHtml(kHeaderId),
                   {eventName, eventName, EscapeHtml(context.documentPath), EscapeHtml(report.m_name),
                    EscapeHtml(report.GetDescription()), EscapeHtml(report.GetFilterText()), EscapeHtml(generated)});

    int written = 0;        // outer items
    int guestsWritten = 0;  // nested guests
    const int kind = report.m_view;
    if (kind >= kReportGuests && kind <= kReportSeatersAndGuests) {
        const int outer = report.GetSortLevel(false);
        const int inner = report.GetSortLevel(true);
        const int sheetCount = event.GetSheets(outer).GetSize();
        int firstSheet = 0;
        int lastSheet = sheetCount - 1;
        if (report.m_sheet != -1) {
            firstSheet = lastSheet = report.m_sheet;
            // A sheet that is gone lists nothing.
            if (report.m_sheet < 0 || report.m_sheet >= sheetCount) lastSheet = firstSheet - 1;
        }

        std::string outerHeader, outerRow, innerHeader, innerRow;
        const int columns = BuildTableHeader(outer, "Pri", outerHeader, outerRow);
        BuildTableHeader(inner, "Sec", innerHeader, innerRow);
        // An item's guests go in a row of their own under the item's row:
        // one cell across all of the outer table's columns, and in it the
        // guest table indented by a tenth of the width. The indent is a
        // table of its own, so that the guest table keeps nine tenths of the
        // width whatever the outer columns are (with the indent cell in the
        // first outer column, a wide first column would squeeze the guests
        // into the others, and one outer column would leave them none).
        std::string nestedStart = "<tr class=\"Pri\">\r\n<td class=\"Pri\" colspan=";
        AppendInt(nestedStart, std::max(columns, 1));
        nestedStart += ">\r\n" + std::string(kNestedIndentStart) + innerHeader + "\r\n";

        RowTemplate outerCells, innerCells;
        outerCells.Build(outerRow);
        innerCells.Build(innerRow);
        // The page grows to about one row template per item: make room for
        // that at once rather than by repeated doubling of a long buffer.
        std::size_t rowBytes = outerRow.size() * static_cast<std::size_t>(std::max(event.GetItemCount(outer), 0));
        if (inner != outer) {
            rowBytes += nestedStart.size() * static_cast<std::size_t>(std::max(event.GetItemCount(outer), 0));
            rowBytes += innerRow.size() * static_cast<std::size_t>(std::max(event.GetItemCount(1), 0));
        }
        body.reserve(body.size() + rowBytes);
        const std::vector<const CAField*> outerFields = ShownColumns(event, outer);
        const std::vector<const CAField*> innerFields = ShownColumns(event, inner);

        const Mask& outerMask = GetResultMask(outer);
        const bool outerAll = IsAllTrue(outerMask);
        const Mask& guestMask = GetResultMask(1);
        const bool guestsAll = IsAllTrue(guestMask);
        // Where each guest of the guest scope has its mask entry.
        std::unordered_map<std::int32_t, std::size_t> guestEntry;
        if (inner != outer && !guestsAll) {
            const std::vector<std::int32_t>& ids = GetScope(1).ids;
            guestEntry.reserve(ids.size());
            for (std::size_t i = 0; i < ids.size(); ++i) guestEntry.emplace(ids[i], i);
        }

        std::size_t f = 0;
        std::vector<const CAIdObject*> items;
        std::vector<const CAIdObject*> members;
        for (int sheet = firstSheet; sheet <= lastSheet; ++sheet) {
            items.clear();
            const int count = event.GetSheetItemCount(outer, sheet);
            for (int position = 0; position < count; ++position) {
                bool taken = outerAll;
                if (!outerAll) {
                    taken = f < outerMask.size() && outerMask[f] != 0;
                    ++f;
                }
                if (!taken) continue;
                if (const CAIdObject* item = event.GetItem(outer, event.GetSheetItemId(outer, sheet, position)))
                    items.push_back(item);
            }
            report.SortItems(outer, items);
            if (!items.empty()) {
                const CASheet& sheetInfo = event.GetSheet(outer, sheet);
                AppendTemplate(body, LoadHtml(kSheetHeadingId), {sheet + 1, EscapeHtml(sheetInfo.m_name)});
                body += outerHeader;
            }
            for (const CAIdObject* item : items) {
                outerCells.Append(body, *item, outerFields);
                if (inner != outer) {
                    body += nestedStart;
                    members.clear();
                    const CAArray<int, int>& ids = inner == 4 ? static_cast<const CAGroup*>(item)->m_members
                                                              : static_cast<const CASeater*>(item)->m_seated;
                    for (std::int32_t id : ids) {
                        bool taken = guestsAll;
                        if (!taken) {
                            auto at = guestEntry.find(id);
                            // A guest outside the report's scope was never
                            // tested, so it does not pass.
                            taken = at != guestEntry.end() && at->second < guestMask.size() &&
                                    guestMask[at->second] != 0;
                        }
                        if (!taken) continue;
                        if (const CAIdObject* member = event.GetItem(inner, id)) members.push_back(member);
                    }
                    report.SortItems(inner, members);
                    for (const CAIdObject* member : members) {
                        innerCells.Append(body, *member, innerFields);
                        ++guestsWritten;
                    }
                    body += "</tbody>\r\n</table>";
                    body += kNestedIndentEnd;
                    body += "</td>\r\n</tr>\r\n";
                }
                ++written;
            }
            body += "</tbody>\r\n</table>";
        }
    }

    if (report.m_addTotals) {
        int guests = 0, groups = 0, seaters = 0;
        switch (kind) {
            case kReportGuests: guests = written; break;
            case kReportGroups: groups = written; break;
            case kReportGroupsAndGuests: guests = guestsWritten; groups = written; break;
            case kReportSeaters: seaters = written; break;
            case kReportSeatersAndGuests: guests = guestsWritten; seaters = written; break;
            default: break;
        }
        AppendTemplate(body, LoadHtml(kTotalsId),
                       {guests, event.GetItemCount(1), groups, event.GetItemCount(2), seaters, event.GetItemCount(3)});
    }
    body += LoadHtml(kFooterId);
}

std::string CAReportGenerator::ComposeDocument(const CAReportPage& page) {
    std::string doc = LoadHtml(kSkeletonId);
    // The style element's rules become the page's own.
    const std::size_t styleOpen = doc.find("<style");
    if (styleOpen != std::string::npos) {
        const std::size_t contentStart = doc.find('>', styleOpen);
        const std::size_t styleClose = doc.find("</style>", styleOpen);
        if (contentStart != std::string::npos && styleClose != std::string::npos && contentStart < styleClose)
            doc.replace(contentStart + 1, styleClose - contentStart - 1, "\n" + page.style);
    }
    int bodyClose = FindNoCase(doc, "</body>");
    if (bodyClose < 0) bodyClose = static_cast<int>(doc.size());
    doc.insert(static_cast<std::size_t>(bodyClose), page.body);
    return bq::Cp1252ToUtf8(doc);
}
