#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "model/CAContainers.h"
#include "model/CACondition.h"
#include "model/CAIdObject.h"

namespace bq {
class Archive;
}

class CAField;

// What a report lists.
enum CAReportKind : std::int32_t {
    kReportNothing = 0,
    kReportGuests = 1,
    kReportGroups = 2,
    kReportGroupsAndGuests = 3,
    kReportSeaters = 4,
    kReportSeatersAndGuests = 5,
};

// Font size of the page, largest first.
enum CAReportFontSize : std::int32_t {
    kReportFontLargest = 0,
    kReportFontLarger = 1,
    kReportFontMedium = 2,
    kReportFontSmaller = 3,
    kReportFontSmallest = 4,
};

// One report definition: which items an HTML report lists, from which sheet,
// sorted how, filtered how, with or without totals.
//
// Sort keys come in six slots of three field ids, one slot per view kind
// (1 guests, 2 groups, 3 seaters, 4 guests of a group, 5 guests of a seater;
// slot 0 serves only the empty report). Both blocks keep all six slots, so
// changing the report kind keeps the keys of the other levels.
class CAReport : public CAIdObject {
public:
    static constexpr int kSortSlots = 6;
    static constexpr int kSortKeysPerSlot = 3;
    static constexpr int kSortWords = kSortSlots * kSortKeysPerSlot;
    // The smallest stored record (a file before version 3 with an empty
    // filter): id, two empty texts, three ints and the filter's count.
    static constexpr std::size_t kMinRecordBytes = 20;

    // Error ids of a failed check or compilation (string-table ids).
    static constexpr int kErrorUnknownField = 791;
    static constexpr int kErrorUnexpectedOperator = 792;
    static constexpr int kErrorMissingOpen = 793;
    static constexpr int kErrorUnexpectedEnd = 794;

    // Id -1, name "Untitled", Seaters and Guests over all sheets with totals,
    // no sort keys, medium font, empty filter.
    CAReport();
    // Copies the definition; the last error and the compiled filter stay
    // behind (a copy is compiled again before use).
    CAReport(const CAReport& other);
    CAReport& operator=(const CAReport& other);
    ~CAReport() override;

    // Compares the definition only (not the error or the compiled filter);
    // texts case-sensitively.
    bool operator==(const CAReport& other) const;
    bool operator!=(const CAReport& other) const { return !(*this == other); }

    // Id, name, second text, kind, sheet, totals flag; the two sort blocks
    // (files from version 3 on; older ones leave every key 0); the font size
    // (from version 8 on; older files: medium); the filter.
    void Serialize(bq::Archive& ar) override;
    CAIdObject* Clone() const override;

    // --- Levels and sort keys ---

    // Report kinds 3 and 5 list the guests of each group or seater.
    bool HasGuestLevel() const;
    // The slot (view kind) of the outer level or of the guest level.
    int GetSortLevel(bool guestLevel) const;
    // False for the guest level of a report without one; else whether the
    // level's slot has a first key.
    bool IsSorted(bool guestLevel) const;
    std::int32_t GetSortKey(int slot, int key) const;
    bool IsSortDescending(int slot, int key) const;
    void SetSortKey(int slot, int key, std::int32_t fieldId, bool descending);

    // --- Texts ---

    // One line naming kind, sheet, sort keys and totals, e.g.
    // "Groups and Guests; All Sheets; Primary(Name, Company); Totals".
    std::string GetDescription() const;
    // Every token's text followed by a blank; "-" for an empty filter.
    std::string GetFilterText() const;
    // The name of a report kind; empty for an unknown kind.
    static std::string GetKindName(int kind);

    // --- Filter ---

    // The compiler's class of a token: 0 comparison, 1 AND or OR, 2 "(",
    // 3 ")", 4 none (also every value outside 0 to 9).
    static int GetTokenClass(std::int32_t token);

    // True when every comparison names a field of the event; otherwise
    // records error 791 at the first one that does not.
    bool CheckFields();
    // Compiles the filter into triples (operator token, left operand, right
    // operand; an operand 0 or more is a comparison's index, below -1 the
    // result of an earlier triple whose leftmost comparison is -operand-2).
    // On failure returns false with the error id, position and text set and
    // no triples.
    bool CompileFilter();

    const std::vector<std::int32_t>& GetCompiledFilter() const { return m_compiled; }
    int GetErrorId() const { return m_errorId; }
    int GetErrorPosition() const { return m_errorPos; }
    const std::string& GetErrorText() const { return m_errorText; }

    // --- Sorting ---

    // Reorders the items by the keys of a slot: by key 1, runs equal under
    // key 1 by key 2, stretches equal under key 2 by key 3. A slot without a
    // first key leaves the list as it is; a key whose field no longer exists
    // ends the sort at that key.
    void SortItems(int slot, std::vector<const CAIdObject*>& items) const;

    // Compares two items by a field's value: numerically for integer, check
    // box and currency fields, byte-wise for the others. -1, 0 or 1, the sign
    // reversed when descending.
    static int CompareByField(const CAField& field, bool descending, const CAIdObject& a,
                              const CAIdObject& b);

    // --- The definition ---
    std::string m_name;
    std::string m_text2;  // not shown anywhere; kept, compared and stored
    std::int32_t m_view = kReportSeatersAndGuests;
    std::int32_t m_sheet = -1;  // -1 all sheets
    std::int32_t m_addTotals = 1;
    CAArray<CACondition, CACondition&> m_filter;
    std::array<std::int32_t, kSortWords> m_sortKeys{};
    std::array<std::int32_t, kSortWords> m_sortDescending{};
    std::int32_t m_fontSize = kReportFontMedium;

private:
    bool SetCompileError(int id, int position);

    // Run-time state, never copied, compared or stored.
    int m_errorId = -1;
    int m_errorPos = -1;
    std::string m_errorText;
    std::vector<std::int32_t> m_compiled;
};
