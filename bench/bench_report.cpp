// Report generation over large events: a guest list with a filter, three
// sort keys and totals, and the same guests nested in their seaters.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "model/CAAccessors.h"
#include "model/CAEvent.h"
#include "model/CAReport.h"
#include "tools/CAReportGenerator.h"

namespace {

// Builds a synthetic event in memory, makes it the current event, and times turning it into one
// report page, either as a flat guest list or grouped by seater. Names, companies and ages come
// from arithmetic on the guest index, so each run of a given size gets the same data. Event and
// report are built once per run, outside the timed loop; the current event must stay set until the
// loop ends.
constexpr int kFirst = 452;
constexpr int kLast = 454;
constexpr int kCompany = 457;
constexpr int kSeaterName = 401;
constexpr int kAge = 1024;

const char* const kLastNames[] = {"Smith", "Jones", "Taylor", "Brown", "Williams", "Wilson", "Johnson",
                                  "Davies", "Robinson", "Wright", "Thompson", "Evans", "Walker", "White"};
const char* const kFirstNames[] = {"Ann", "Bob", "Cy", "Dee", "Eve", "Finn", "Gus", "Hal", "Ida", "Jo", "Kim"};

// An event of `guests` guests on one sheet, ten to a table.
std::unique_ptr<CAEvent> MakeEvent(int guests) {
    auto event = std::make_unique<CAEvent>();
    SetCurrentEvent(event.get());
    event->InitForEventType(CAEvent::kFirstTypeNameId);
    CAField age;
    age.SetId(kAge);
    age.m_name = "Age";
    age.m_type.m_type = CAFieldType::kInteger;
    age.m_width = 4;
    age.m_flags = 0x1119;
    event->m_fields[kAge] = age;
    event->m_fields[kCompany] = GetBuiltInField(kCompany, 0x1119);
    for (int kind : {1, 4, 5}) {
        // The lookup keeps a column list that already holds the field from getting it twice.
        for (int id : {kCompany, kAge})
            if (event->GetColumns(kind).Find(id) < 0) event->GetColumns(kind).Add(id);
    }

    event->InsertSheet(2, -1, "Guests");
    event->InsertSheet(3, -1, "Guests");
    event->InsertSheetAt(1, 0, CASheet("Guests", -1, -1));
    int seater = -1;
    for (int i = 0; i < guests; ++i) {
        if (i % 10 == 0) {
            // Guest 23, for example, lands in the seater opened at guest 20, "Table 3", at
            // position 3.
            seater = event->NewSeater(0, -1, ("Table " + std::to_string(i / 10 + 1)).c_str())->GetId();
        }
        CAGuest* guest = event->NewGuestInSeater(0, seater, i % 10);
        // The multipliers share no factor with the array lengths, so every name is used and a
        // first and last name pair repeats only after 154 guests.
        guest->SetFieldText(kFirst, kFirstNames[(i * 7) % 11]);
        guest->SetFieldText(kLast, kLastNames[(i * 5) % 14]);
        guest->SetFieldText(kCompany, "Company " + std::to_string(i % 97));
        // Ages run from 5 to 84: guest 0 is 5, guest 1 is 18, guest 2 is 31.
        guest->SetFieldText(kAge, std::to_string(5 + (i * 13) % 80));
    }
    return event;
}

// (Last <> Smith AND Age >= 18) OR Company = "Company 3", sorted by Last,
// First and Age descending, with totals.
CAReport MakeReport(int kind) {
    CAReport report;
    report.m_view = kind;
    report.m_addTotals = 1;
    // Tokens go in reading order; brackets and connectives carry -1 and an empty text in place of
    // a field and value. Guest 294, a Smith of Company 3, passes only through the OR.
    report.m_filter.Add(CACondition(kTokenOpen, -1, ""));
    report.m_filter.Add(CACondition(kTokenNotEqual, kLast, "Smith"));
    report.m_filter.Add(CACondition(kTokenAnd, -1, ""));
    report.m_filter.Add(CACondition(kTokenGreaterEqual, kAge, "18"));
    report.m_filter.Add(CACondition(kTokenClose, -1, ""));
    report.m_filter.Add(CACondition(kTokenOr, -1, ""));
    report.m_filter.Add(CACondition(kTokenEqual, kCompany, "Company 3"));
    const int slot = report.GetSortLevel(true);
    report.SetSortKey(slot, 0, kLast, false);
    report.SetSortKey(slot, 1, kFirst, false);
    report.SetSortKey(slot, 2, kAge, true);
    // Seaters are sorted at their own level, apart from the guest keys above.
    if (kind == kReportSeatersAndGuests) report.SetSortKey(report.GetSortLevel(false), 0, kSeaterName, false);
    return report;
}

void RunReport(benchmark::State& state, int kind) {
    const std::unique_ptr<CAEvent> event = MakeEvent(static_cast<int>(state.range(0)));
    CAReport report = MakeReport(kind);
    // Kept outside the loop because each page dies with its iteration.
    std::size_t bytes = 0;
    for (auto _ : state) {
        CAReportGenerator generator;
        CAReportPage page;
        if (!generator.Generate(report, {"/tmp/bench.event", "now"}, page)) {
            state.SkipWithError(report.GetErrorText().c_str());
            break;
        }
        bytes = page.body.size();
        benchmark::DoNotOptimize(page.body.data());
    }
    state.counters["page_bytes"] = static_cast<double>(bytes);
    // The event is freed on return, so the global pointer is cleared first, also after a failed
    // report.
    SetCurrentEvent(nullptr);
}

void BM_GuestsReport(benchmark::State& state) { RunReport(state, kReportGuests); }
void BM_SeatersAndGuestsReport(benchmark::State& state) { RunReport(state, kReportSeatersAndGuests); }

}  // namespace

BENCHMARK(BM_GuestsReport)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SeatersAndGuestsReport)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
