#pragma once

// The whole model of one event: its description, the people behind it, menu
// and timeline, seater types, report and card definitions, the field
// definitions and column orders of the five grid views, and the guests,
// groups and seaters with their display orders and sheets.
//
// The event document owns one CAEvent by value; every model operation is a
// member of it, and the rest of the program reaches model objects through
// it. Items refer to each other by id, never by pointer.
//
// In this class: its constants; making, copying and storing an event; then
// the operations by subject (lists by kind, event kinds and the wizard's
// results, sheets and display order, columns, items, seating, placement
// cards); then the members in the order the file stores them.

#include <cstdint>
#include <string>
#include <vector>

#include "model/CAActivity.h"
#include "model/CACardPrint.h"
#include "model/CACardType.h"
#include "model/CAContainers.h"
#include "model/CAField.h"
#include "model/CAFood.h"
#include "model/CAGroup.h"
#include "model/CAGuest.h"
#include "model/CAKind.h"
#include "model/CAMeal.h"
#include "model/CAPerson.h"
#include "model/CAProgressSink.h"
#include "model/CAReport.h"
#include "model/CASeater.h"
#include "model/CASeaterType.h"
#include "model/CASheet.h"
#include "platform/core/DateTime.h"

namespace bq {
class Archive;
}

using CAIdList = CAArray<int, int>;
using CAPersonMap = CAMap<int, int, CAPerson, CAPerson&>;
using CAFieldMap = CAMap<int, int, CAField, CAField&>;
using CAGuestMap = CAMap<int, int, CAGuest, CAGuest&>;
using CAGroupMap = CAMap<int, int, CAGroup, CAGroup&>;
using CASeaterMap = CAMap<int, int, CASeater, CASeater&>;
using CAMealArray = CAObjectIdArray<CAMeal, CAMeal&>;
using CASeaterTypeArray = CAObjectIdArray<CASeaterType, CASeaterType&>;
using CAReportArray = CAObjectIdArray<CAReport, CAReport&>;

// Roles of the persons map.
namespace CARole {
constexpr int kFirstHonoured = 1;  // 1 to 9: the guests of honour in order
constexpr int kLastHonoured = 9;
constexpr int kRsvp = 10;
constexpr int kHost = 20;
}  // namespace CARole

class CAEvent {
public:
    // Event kinds: 0 Wedding to 11 Other. The kind's name is string 300 +
    // kind, the title format of a new event of the kind string 320 + kind.
    static constexpr int kEventTypeCount = 12;
    static constexpr int kFirstTypeNameId = 300;
    static constexpr int kFirstTitleFormatId = 320;
    // Custom value keys.
    static constexpr int kCustomAge = 1;    // Birthday: the age of the guest of honour
    static constexpr int kCustomYears = 2;  // Anniversary: the number of years
    // User field ids start here.
    static constexpr std::int32_t kFirstUserFieldId = 1024;
    // Progress notices of the seating operations: string ids of texts with
    // one "%i".
    static constexpr int kProgressCreatingSeater = 683;  // index within the call, from 0
    static constexpr int kProgressDeletingSeater = 684;  // count deleted so far, from 1
    static constexpr int kProgressEmptyingSeater = 685;  // position of the seater, from 1
    static constexpr int kProgressMovingGuest = 686;     // id of the guest just seated

    // Splitting modes of the passes.
    static constexpr int kSplitNever = 0;
    static constexpr int kSplitIfLargerThanSeaters = 1;
    static constexpr int kSplitWhenRequired = 2;

    // The figures the seating dialogs show.
    struct SeatingStats
    {
        int guests = 0;            // held by the sheet's seaters, unassigned included
        int unassignedGuests = 0;  // held by the sheet's unassigned seater
        int seats = 0;             // of the real seaters
        int availableSeats = 0;    // seats + unassigned - guests (negative when overfull)
        int seaters = 0;           // real seaters
        double occupancy = 100.0;  // percent; 100 without seats
    };

    // Every member at its default (today at 19:00, one "Unknown" seater
    // type, the built-in card types and card print, ...). While
    // NewEventTemplateIndex is not -1 the event then becomes a copy of that
    // built-in template (an index outside the list is an invalid argument).
    CAEvent();
    // A copy takes every member but the progress receiver.
    CAEvent(const CAEvent& other) = default;
    // Copies every member but the progress receiver, which stays.
    CAEvent& operator=(const CAEvent& other) = default;
    CAEvent(CAEvent&& other) = default;
    CAEvent& operator=(CAEvent&& other) = default;
    ~CAEvent() = default;

    // Writes or reads the event record (everything after the file header and
    // before the floor plan). Reading follows the file version set on the
    // archive, makes the repairs older files need and checks what it read:
    // what can be mended safely is mended, anything else is refused with an
    // archive exception. Defined in CAEventSerialize.cpp.
    void Serialize(bq::Archive& ar);
    // The same; a load adds a line to `repairs` (when given) for every
    // repair it made.
    void Serialize(bq::Archive& ar, std::vector<std::string>* repairs);
    // The checks and repairs of loading, on the event as it was read: the
    // links between items, sheets and orders must hold (else an archive
    // exception); id counters are raised past the ids present, columns
    // without a definition dropped, unknown choices and unusable lengths
    // and dates replaced by safe values.
    void CheckAfterLoad(std::vector<std::string>* repairs = nullptr);

    // The name of the event's kind.
    std::string GetTypeName() const;
    static std::string GetTypeName(int eventType);

    // --- Lists by kind ---

    // Size of the order list of an item kind (2 groups, 3 seaters, any other
    // value guests).
    int GetItemCount(int itemKind) const;
    // Column list of a view kind (1, 2, 3, 4; any other value kind 5).
    CAIdList& GetColumns(int viewKind);
    const CAIdList& GetColumns(int viewKind) const;
    // Display order of an item kind (2 groups, 3 seaters, any other guests).
    CAIdList& GetOrder(int itemKind);
    const CAIdList& GetOrder(int itemKind) const;
    // Sheets of a view kind (2 and 4 group sheets, 3 and 5 seater sheets,
    // any other guest sheets).
    CASheetArray& GetSheets(int viewKind);
    const CASheetArray& GetSheets(int viewKind) const;

    // The collections by name, for code that prefers calls to members.
    CAGuestMap& GetGuests() { return m_guests; }
    const CAGuestMap& GetGuests() const { return m_guests; }
    CAGroupMap& GetGroups() { return m_groups; }
    const CAGroupMap& GetGroups() const { return m_groups; }
    CASeaterMap& GetSeaters() { return m_seaters; }
    const CASeaterMap& GetSeaters() const { return m_seaters; }
    CASeaterTypeArray& GetSeaterTypes() { return m_seaterTypes; }
    const CASeaterTypeArray& GetSeaterTypes() const { return m_seaterTypes; }
    CAMealArray& GetMeals() { return m_meals; }
    const CAMealArray& GetMeals() const { return m_meals; }
    CAFieldMap& GetFields() { return m_fields; }
    const CAFieldMap& GetFields() const { return m_fields; }

    // The person of a role, null when none.
    CAPerson* FindPerson(int role) { return m_persons.Find(role); }
    const CAPerson* FindPerson(int role) const { return m_persons.Find(role); }

    CAProgressSink* GetProgressSink() const { return m_progress.Get(); }
    void SetProgressSink(CAProgressSink* sink) { m_progress.Set(sink); }

    // --- Event kinds and the Event Wizard's results ---

    // Gives the event the content of an event kind, given as the kind's name
    // string id (300 + kind): name, field definitions and column lists,
    // persons, custom values and the two seater types of a new event.
    void InitForEventType(int typeStringId);

    // Sheets by the wizard's choices, each inserted into all three kinds. A
    // single sheet, nothing chosen, or choices that name no sheet for the
    // event's kind give the one sheet "Sheet 1", so that the event always
    // has a sheet to put new guests in.
    void AddDefaultSheets(bool singleSheet, bool family, bool friends, bool associates, bool pair);
    // Takes the columns the wizard switched off out of the lists (keeping
    // their definitions) and adds the contact columns it switched on.
    void ApplyWizardFields(bool title, bool middleInitial, bool meal, bool address, bool phone,
                           bool email, bool fax, bool contactWithGroup, bool contactWithGuest);
    // Lists the person of a role as a new guest at the top of the first
    // sheet; nothing for a role without a person, or a person with neither
    // first nor last name.
    void AddPersonAsGuest(int role);
    // Inserts a sheet named with the text of a string id at the end of the
    // group, seater and guest sheets.
    void AddSheetToAllKinds(int nameStringId);

    // --- Sheets and display order; columns of the views ---

    // Sheet i of a kind covers the order indexes from its first index up to
    // the next sheet's first index (the last one up to the end of the list).
    // Group and seater sheets keep their unassigned item at position 0, named
    // by the sheet's default id. Sheet indexes, positions and order indexes
    // outside their lists are invalid arguments (bq::InvalidArgument).

    CASheet& GetSheet(int viewKind, int sheetIndex);
    const CASheet& GetSheet(int viewKind, int sheetIndex) const;
    // The first sheet whose name equals `name` without regard to case; -1.
    int FindSheet(int viewKind, const std::string& name) const;
    // Items in a sheet; the group and seater counts include the unassigned
    // item.
    int GetGuestSheetCount(int sheetIndex) const;
    int GetGroupSheetCount(int sheetIndex) const;
    int GetSeaterSheetCount(int sheetIndex) const;
    // The count for kind 1 (guests), 2 or 4 (groups), 3 or 5 (seaters); 0
    // for any other kind.
    int GetSheetItemCount(int viewKind, int sheetIndex) const;
    // The id at a position of a sheet.
    int GetSheetItemId(int viewKind, int sheetIndex, int position) const;
    // The seater at a position of a seater sheet; null when the order names
    // a seater the event does not hold.
    CASeater* GetSeaterAt(int sheetIndex, int position);
    // Index in the kind's order list; -1 when absent.
    int GetGuestOrderIndex(int id) const;
    int GetGroupOrderIndex(int id) const;
    int GetSeaterOrderIndex(int id) const;
    // Order index minus the sheet's first index (an absent id counts as
    // order index -1).
    int GetGuestPosInSheet(int sheetIndex, int id) const;
    int GetGroupPosInSheet(int sheetIndex, int id) const;
    int GetSeaterPosInSheet(int sheetIndex, int id) const;
    // The sheet that holds the id; -1 when the id is not in the order list.
    int GetGuestSheetIndex(int id) const;
    int GetGroupSheetIndex(int id) const;
    int GetSeaterSheetIndex(int id) const;
    // Index in the group's member list / the seater's seated list (the seat
    // number minus one); -1 when absent or when there is no such item.
    int GetGuestPosInGroup(int groupId, int guestId) const;
    int GetGuestSeatIndex(int seaterId, int guestId) const;
    // True when some group (seater) sheet has the id as its default id.
    bool IsUnassignedGroup(int id) const;
    bool IsUnassignedSeater(int id) const;
    // The first seater, in id-map order, whose name (field 401) equals the
    // text without regard to case; null when none.
    CASeater* FindSeaterByName(const std::string& name);
    // Kind 2 the group, 3 the seater, 1, 4 and 5 the guest; null for an id
    // without an item or another kind.
    CAIdObject* GetItem(int viewKind, int id);
    const CAIdObject* GetItem(int viewKind, int id) const;
    // The item's text of the field; empty when there is no such item.
    std::string GetItemFieldText(int viewKind, int id, int fieldId) const;
    // Guests seated in the seaters of a seater sheet, its unassigned seater
    // included.
    int GetSeaterSheetGuestCount(int sheetIndex) const;

    // The sheet operations record their undo units and announce their
    // changes while undo recording is on; otherwise they change the event
    // silently.

    // Inserts a sheet at `index` (-1: after the last) named `name` (null or
    // empty: "Sheet <index + 1>"), and gives it its first item: a new guest,
    // or the "Unassigned" group or seater that becomes its default id. One
    // undo step. Returns the sheet.
    CASheet& InsertSheet(int viewKind, int index, const char* name = nullptr);
    // Inserts a copy of a prepared (empty) sheet, keeping its name and
    // default id; its first index follows from its place. Returns the sheet.
    CASheet& InsertSheetAt(int viewKind, int index, const CASheet& sheet);
    void RenameSheet(int viewKind, int index, const std::string& name);
    // Moves the sheet with its items so that it ends at index `to`; both
    // indexes must be sheets of the kind. A move to its own place does
    // nothing.
    void MoveSheet(int viewKind, int from, int to);
    // Whether DeleteSheet would go ahead: a group or seater sheet that holds
    // items needs a neighbour sheet with an unassigned item to take its
    // guests. Sets no error.
    bool CanDeleteSheet(int viewKind, int index) const;
    // Deletes the sheet with its items, as one undo step: guests are
    // deleted; the guests of groups and seaters go to the unassigned item
    // of the neighbour sheet (the previous one, or the next for the first).
    // Refused, with a pending error and nothing changed, when CanDeleteSheet
    // says no.
    bool DeleteSheet(int viewKind, int index);
    // Adds delta to the first index of every sheet after `index`.
    static void ShiftSheetStarts(CASheetArray& sheets, int index, int delta);

    // Columns: the changing operations are not undoable. On the current
    // event they always announce the change and mark the document modified.

    // The sum of the widths of the listed fields shown in the view kind.
    int GetColumnsWidth(int viewKind) const;
    // The id of the first listed field whose name equals the text without
    // regard to case; -1 when none.
    int FindColumn(int viewKind, const std::string& text) const;
    // Lists the field in the view kind at `position` (-1: the end). A field
    // the event already defines only takes the given flags; any other is
    // stored as a copy. A guest field added to one guest view is appended to
    // the other guest views that lack it.
    void AddColumn(int viewKind, const CAField& field, int position = -1);
    // Moves the field within the view kind's list so that it lands just
    // before the column that was at index `to` (0 to the list size).
    void MoveColumn(int viewKind, const CAField& field, int to);
    // Removes the field's values from the items of its kind and its id from
    // every column list; then removes the definition, or keeps it shown
    // nowhere and belonging to no item kind.
    void DeleteField(const CAField& field, bool removeDefinition);

    // Tells the order lookups that the order list of an item kind (2 groups,
    // 3 seaters, any other guests) changed. Every operation that changes an
    // order list calls it after the change. The lookups check each answer
    // against the list, so code that changes a list without calling it (a
    // file being read, a test building an event) costs time, never a wrong
    // index.
    void OrderChanged(int itemKind) const;

    // --- Inserting, deleting and moving items ---

    // The only operations that make, remove or move guests, groups and
    // seaters. Each keeps the id map, the order list and its sheet ranges,
    // and for guests the group's member list and the seater's seated list in
    // step; while undo recording is on for this event it records its undo
    // unit and announces its changes.
    //
    // Positions: in the moves -1 keeps the current value and -2 appends at
    // the end; target positions count as if the moved item were still in its
    // old place. In the inserts -1 chooses the end. Invalid indexes, positions
    // or ids raise bq::InvalidArgument before anything changes.
    //
    // The paste flag marks an item from the clipboard or a drag: its id may
    // clash, its group, seater and sheets are resolved by sheet name, and a
    // pasted group or seater adopts only the listed guests that sit in an
    // unassigned group or seater. Without it the caller gives a free id (or
    // an item's own id when restoring it) and complete places. An id that is
    // kept raises the kind's last id to it, so later new items never take it.

    CAGuest* InsertGuest(int sheet, int sheetPos, int groupPos, int seatPos, const CAGuest& prototype, bool paste);
    CAGroup* InsertGroup(int sheet, int sheetPos, const CAGroup& prototype, bool paste);
    CASeater* InsertSeater(int sheet, int sheetPos, const CASeater& prototype, bool paste);

    void DeleteGuest(int id);
    // The members move to the end of the unassigned group of the group's
    // sheet. A sheet's unassigned group that still holds guests has nowhere
    // to send them: that call is refused (false, with a pending error).
    bool DeleteGroup(int id);
    // Empties the seater first (see EmptySeater); refused likewise.
    bool DeleteSeater(int id);
    // 2 a group, 3 a seater, 1, 4 and 5 a guest; other kinds nothing. False
    // when nothing was deleted.
    bool DeleteItem(int viewKind, int id);

    void MoveGuest(int id, int sheet, int sheetPos, int groupId, int groupPos, int seaterId, int seatPos);
    void MoveGroup(int id, int sheet, int sheetPos);
    void MoveSeater(int id, int sheet, int sheetPos);
    // Moves the seated guests, in seat order, to the end of the unassigned
    // seater of the seater's sheet; their groups stay. Refused (false, with a
    // pending error) for an unassigned seater that holds guests.
    bool EmptySeater(int id);

    CAGuest* CreateGuest(int sheet, int sheetPos, int groupId, int groupPos, int seaterId, int seatPos);
    // A new guest at the sheet position, in the unassigned group and seater
    // of the same-index sheets (sheet 0 of a kind without that sheet).
    CAGuest* NewGuest(int sheet, int sheetPos);
    // A new guest at a place in a group (a seater), listed in the guest sheet
    // just after its neighbour in that group (seater).
    CAGuest* NewGuestInGroup(int sheetIndex, int groupId, int groupPos);
    CAGuest* NewGuestInSeater(int sheetIndex, int seaterId, int seatPos);
    // Named "Unnamed" without a name.
    CAGroup* NewGroup(int sheet, int sheetPos, const char* name = nullptr);
    // Type 1 ("Unknown"); named "Seater" without a name, made unique by a
    // number (letter case ignored).
    CASeater* NewSeater(int sheet, int sheetPos, const char* name = nullptr);

    // Undo recording is on and this is the event it records for: an event
    // that is not the current one (a template, a scratch copy) changes
    // silently.
    bool IsRecordingItems() const;
    // Whether the item is this event's own guest, group or seater, not a
    // copy of one.
    bool HoldsItem(const CAIdObject& item) const;

    // --- Auto seating, seater insertion and statistics ---

    // Real seaters are those at positions 1 and up of a seater sheet (0 is
    // the sheet's unassigned seater); group sheet i is seated into seater
    // sheet i. A seater's seats come from its type in this event (0 for a
    // type id of 0 or less or one the event lacks); a guest is seated when
    // it stands in its seater's list at an index below those seats. Every
    // seat filled is a MoveGuest, so each step is recorded and announced as
    // it happens. Sheet and type indexes outside their lists are invalid
    // arguments, raised before anything changes.

    // Passes a notice to the progress receiver and returns its answer; 0
    // without one.
    int NotifyProgress(int stringId, int value);

    // Seats of a seater by its type in this event.
    int GetSeaterSeats(const CASeater& seater) const;
    // Total seats of the sheet's real seaters.
    int GetSheetSeats(int sheet) const;
    // The figures of one seater sheet, or with -1 the sums over every seater
    // sheet (the occupancy then computed from the sums).
    SeatingStats GetSeatingStats(int sheet) const;
    void GetSeatingStats(int sheet, int& guests, int& unassignedGuests, int& seats, int& availableSeats,
                         int& seaters, double& occupancy) const;
    // The group's guests that are not seated (one whose seater does not
    // exist is not seated; a listed id without a guest is not counted); 0
    // for no such group.
    int CountUnseatedMembers(int groupId) const;

    // The real seater of the sheet best suited to `n` guests, or -1. Fixed
    // seaters and seaters without a free seat are never chosen. One whose
    // free seats equal n wins at once; otherwise a seater qualifies when
    // min <= n * 100 / free <= max (integer division), and among those the
    // one taking the whole group with the fewest free seats wins, else the
    // one with the most free seats; the first in sheet order on a tie.
    int FindSeaterForGroup(int sheet, int n, int minPercent, int maxPercent) const;
    // Seats the group's unseated members at the seater, in member order,
    // while it has free seats (appended to its seated list; progress 686 for
    // each). One undo step. The sheet index is not used.
    void SeatGroup(int sheet, int groupId, int seaterId);
    // One pass over the groups of group sheet `sheet` (its unassigned group
    // too with `withUnassigned`), seating each into the seater sheet of the
    // same index by the splitting mode; outside the first sweep a group that
    // fits nowhere gets a new seater of the type at `typeIndex`. A type
    // without seats makes no new seater: such a group waits. One undo step.
    // Returns the number of groups of which at least one guest was seated.
    int AutoSeatPass(int sheet, int minPercent, int maxPercent, int split, bool firstSweep, int typeIndex,
                     bool withUnassigned);
    // Appends `count` new seaters of the type at `typeIndex` to the sheet,
    // named as NewSeater names them; with `progress` each sends 683 with its
    // index from 0. One undo step.
    void InsertSeaters(int sheet, int count, int typeIndex, bool progress = true);
    // Deletes the sheet's real seaters, always the one at position 1 (their
    // guests go to the unassigned seater), sending 684 with the running
    // count. One undo step. False when a delete was refused (the pending
    // error says why); the seaters before it are gone.
    bool DeleteSheetSeaters(int sheet);

    // --- Placement cards ---

    // Sets the card types to exactly six: 0 to 2 always to the built-in
    // stocks, 3 to 5 too unless `builtInsOnly`, in which case they keep what
    // they hold (entries the list did not have yet get the built-in values).
    void SetDefaultCardTypes(bool builtInsOnly);
    // Sets the card prints to exactly the default print.
    void SetDefaultCardPrint();
    // The card rebuild of loading, after items 19 and 20 were read (or
    // skipped, before version 5): six card types with 0 to 2 built in and 3
    // to 5 kept only from version 8 on, a custom stock that cannot be laid
    // out reset to its built-in values, and the default print when the event
    // has none. Returns true when a stored custom stock had to be reset.
    bool RepairCardsAfterLoad(std::uint16_t fileVersion);
    // The card type at an index; null when the event has none there.
    const CACardType* FindCardType(int index) const;
    // The Card Details and Placement Cards dialogs keep their changes with
    // these. Card definitions are not undoable: a change that makes a
    // difference is written and, on the current event, marks the document
    // modified. Each returns whether anything changed. An index outside the
    // card types is an invalid argument.
    bool SetCardType(int index, const CACardType& type);
    // Replaces the first card print, the one the dialog and printing use.
    bool SetCardPrint(const CACardPrint& print);

    // --- Members, in the order the file stores them ---

    std::string m_name;                                 // 1
    bq::DateTime m_date;                                // 2 start date and time
    bq::DateTimeSpan m_duration{bq::DateTime::Valid, 0.125};  // 3 three hours
    std::int32_t m_estimatedGuests = 100;               // 4
    std::string m_location;                             // 5
    float m_floorWidth = 100.0f;                        // 6 in the floor unit
    float m_floorLength = 80.0f;                        // 7
    std::int32_t m_floorUnit = 0;                       // 8 0 feet, 1 meter
    float m_drawingUnit = 1.0f;                         // 9 this length on paper ...
    float m_represents = 16.0f;                         // 10 ... is this on the floor
    std::string m_notes;                                // 11
    CAPersonMap m_persons;                              // 12 by role
    CAFoodArray m_courses;                              // 13
    CAMealArray m_meals;                                // 14
    CAActivityArray m_activities;                       // 15 in start order
    CAIntStringMap m_customValues;                      // 16
    CASeaterTypeArray m_seaterTypes;                    // 17 index 0: "Unknown"
    CAReportArray m_reports;                            // 18
    // The stocks cards are printed on (always six: three built in, three the
    // user's to change) and the card prints (at least one; the Placement
    // Cards dialog and printing use the first).
    CACardTypeArray m_cardTypes;                        // 19
    CACardPrintArray m_cardPrints;                      // 20
    std::int32_t m_showGrid = 1;                        // 21 floor-plan grid shown
    std::int32_t m_snapToGrid = 1;                      // 22
    std::int32_t m_angleSnap = 1;                       // 23 rotate in 15 degree steps
    float m_gridSpacingX = 1.0f;                        // 24 in the floor unit
    float m_gridSpacingY = 1.0f;                        // 25
    std::uint32_t m_gridColour = 0;                     // 26 0x00BBGGRR
    std::int32_t m_nextUserFieldId = kFirstUserFieldId;  // 27 never below 1024
    std::int32_t m_lastGuestId = 0;                     // 28 highest ids handed out
    std::int32_t m_lastGroupId = 0;                     // 29
    std::int32_t m_lastSeaterId = 0;                    // 30
    std::int32_t m_reserved = 1;                        // 31 stored and copied only
    std::int32_t m_eventType = 0;                       // 32 0 to 11
    CAFieldMap m_fields;                                // 33 by field id
    CAIdList m_guestColumns;                            // 34 view kind 1
    CAIdList m_groupColumns;                            // 35 view kind 2
    CAIdList m_groupGuestColumns;                       // 36 view kind 4
    CAIdList m_seaterColumns;                           // 37 view kind 3
    CAIdList m_seaterGuestColumns;                      // 38 view kind 5
    CAGuestMap m_guests;                                // 39 by id
    CAGroupMap m_groups;                                // 40
    CASeaterMap m_seaters;                              // 41
    CAIdList m_guestOrder;                              // 42 cut into the sheets
    CAIdList m_groupOrder;                              // 43
    CAIdList m_seaterOrder;                             // 44
    CASheetArray m_guestSheets;                         // 45 in tab order
    CASheetArray m_groupSheets;                         // 46
    CASheetArray m_seaterSheets;                        // 47

private:
    CAProgressLink m_progress;                          // 48 not stored, not copied

    // Where each id stands in one order list, so that a lookup by id need not
    // search the list: the Auto Seater asks several times for every seat it
    // fills. Rebuilt from the list in one sweep on the first lookup after a
    // change. An index is given only when the list holds the id there (ids
    // are unique in an order list); otherwise the list is searched as before.
    class OrderIndex
    {
    public:
        // The same answer as order.Find(id).
        int Find(const CAIdList& order, int id);
        void MarkStale() { m_stale = true; }

    private:
        void Rebuild(const CAIdList& order);
        int Lookup(int id) const;

        bool m_stale = true;
        // The storage and size it was built from: a list that differs in
        // either is certainly not the one indexed.
        const int* m_data = nullptr;
        int m_size = 0;
        // Ids close together: m_dense[id - m_base] is the id's index, -1
        // none. Ids spread far apart (as a file may hold): the entries
        // sorted by id, then index, in m_sparse.
        struct Entry
        {
            int id;
            int index;
        };
        bool m_isDense = true;
        int m_base = 0;
        std::vector<int> m_dense;
        std::vector<Entry> m_sparse;
    };
    OrderIndex& GetOrderIndex(int itemKind) const;

    mutable OrderIndex m_guestOrderIndex;
    mutable OrderIndex m_groupOrderIndex;
    mutable OrderIndex m_seaterOrderIndex;
    // Where GetGuestSeatIndex last found a guest. Guests that leave a seater
    // one after another (the Auto Seater taking a group from the unassigned
    // seater) are usually found at the same index, so it is tried first;
    // it is given only when the list holds the guest there (a guest is
    // listed once in a seater).
    mutable int m_seatIndexHint = 0;
};

// --- Built-in event templates ---

// The index of the built-in template that a new CAEvent copies; -1 except
// while File New creates a document.
extern int NewEventTemplateIndex;

// Sets NewEventTemplateIndex for the life of the guard and puts it back to -1
// afterwards, also when the creation fails.
class CANewEventTemplateScope {
public:
    explicit CANewEventTemplateScope(int index) { NewEventTemplateIndex = index; }
    ~CANewEventTemplateScope() { NewEventTemplateIndex = -1; }
    CANewEventTemplateScope(const CANewEventTemplateScope&) = delete;
    CANewEventTemplateScope& operator=(const CANewEventTemplateScope&) = delete;
};

// Builds the list of built-in templates, one per event kind in kind order
// (again, from scratch, when called a second time).
void BuildEventTemplates();
// The list; empty until BuildEventTemplates ran.
const std::vector<CAEvent>& GetEventTemplates();
