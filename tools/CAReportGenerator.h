#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CAEvent;
class CAIdObject;
class CAReport;

// The texts of a generated report page, as Windows-1252 bytes like every
// model text: the HTML that goes into the page's body and the style sheet
// with the report's font sizes filled in.
struct CAReportPage {
    std::string body;
    std::string style;
};

// What the page header shows besides the event and the report.
struct CAReportContext {
    // The event document's full path; empty for an event never saved.
    std::string documentPath;
    // When the report was made, as the user's desktop writes a date and time;
    // empty: the local time now, written by the core's own format.
    std::string generatedText;
};

// Turns a report definition into an HTML page over the current event.
//
// Each comparison of the filter is evaluated once over the items of its own
// item kind (guests, groups or seaters) into a mask, one entry per item of
// the kind's scope (the report's sheet, or all items in display order);
// the compiled AND/OR triples combine the masks separately per kind. A mask
// of the single entry -1 (the all-true marker) restricts nothing and is the
// identity of both AND and OR, so a comparison restricts only the items of
// its own kind. The page is then written from the HTML templates: header,
// one heading and table per sheet (with nested guest tables for the two-level
// kinds), optional totals and the footer.
//
// Every text that comes from the event is HTML-escaped. Reading the event
// changes nothing in it.
class CAReportGenerator {
public:
    using Mask = std::vector<std::int32_t>;

    CAReportGenerator();

    // Compiles the report's filter and builds the page. False when there is
    // no current event or the filter does not compile; the report then
    // holds the error (CAReport::GetErrorId and friends) and no page is made.
    bool Generate(CAReport& report, const CAReportContext& context, CAReportPage& page);

    // The whole page as one HTML document in UTF-8, declaring that charset:
    // the skeleton template with its style element holding the page's style
    // and the body inserted before its closing body tag.
    static std::string ComposeDocument(const CAReportPage& page);

    // The style sheet template sized for a font size (0 largest to 4
    // smallest); the table width becomes 100%.
    static std::string BuildStyleText(int fontSize);

    // The table header and the row template of a view kind's shown columns,
    // every element of class `className`. Returns the number of columns; 0
    // leaves both outputs as they were (no column has a width).
    static int BuildTableHeader(int viewKind, const char* className, std::string& header, std::string& row);

    // & < > and " as character references. Event texts only ever go into
    // element content, never into attributes.
    static std::string EscapeHtml(std::string_view text);
    static void AppendEscaped(std::string& out, std::string_view text);

    // --- The steps, public for tests ---

    // Fills `mask` over the scope of the comparison's field's item kind and
    // returns that kind (0 for a field that is no column of any list; such
    // a comparison restricts nothing).
    int EvaluateCondition(const CAReport& report, int operand, Mask& mask) const;
    // `mask` sized to the kind's scope, every entry -1.
    void InitMask(int itemKind, Mask& mask) const;
    // After Generate: the filter's result per item kind 1 to 3.
    const Mask& GetResultMask(int itemKind) const;
    static bool IsAllTrue(const Mask& mask) { return mask.size() == 1 && mask[0] == -1; }

private:
    bool EvaluateFilter(const CAReport& report);
    void PushMask(int itemKind, Mask mask);
    Mask PopMask(int itemKind);
    void BuildReportHtml(const CAReport& report, const CAReportContext& context, CAReportPage& page);
    // The items a kind's mask covers, in scope order; made on first use.
    struct Scope {
        bool built = false;
        std::vector<std::int32_t> ids;
        std::vector<const CAIdObject*> items;  // null for an id without an item
    };
    const Scope& GetScope(int itemKind) const;

    const CAEvent* m_event = nullptr;
    int m_sheet = -1;
    std::vector<Mask> m_stacks[4];  // by item kind; 0 unused
    mutable Scope m_scopes[4];      // by item kind; 0 unused
};
