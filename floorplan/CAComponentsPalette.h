#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/CAAccessors.h"

class CAEvent;
class CAFloorplanModel;

// One command bar of the palette: its caption and its items, each a command.
struct CAPaletteBar {
    int captionId;
    std::vector<int> commands;
};

// What the palette shows besides the seaters: the Drawing, Building,
// Office and Misc bars, in order.
const std::vector<CAPaletteBar>& PaletteBars();
// The caption of the Seaters bar.
constexpr int kSeatersBarCaption = 174;
// An item's label: its command's text after the first line feed, or the
// whole text when it has none.
std::string PaletteItemLabel(int command);

// The Seaters bar of a floor-plan palette: one tree per seater sheet, in
// sheet order, listing the sheet's seaters from position 1 on (position 0
// is the sheet's unassigned seater). Items are named by seater id; texts
// and images are looked up from the event whenever they are shown, so a
// seater's label follows the "SeatersBarLabel" option and its icon its
// type. An item is bold while its seater is not on the floor plan.
//
// It follows the seater notices it is given (changed, inserted, deleted,
// placed on the plan, taken off it) and the seater sheet notices it hears
// itself, so that after a sheet was added, removed, renamed or moved each
// tree still lists its own sheet.
class CASeaterPalette : private CAModelChangeListener {
public:
    static constexpr int kSeaterPlaced = 0x141;
    static constexpr int kSeaterRemoved = 0x142;

    struct Item {
        std::int32_t seaterId = -1;
        bool bold = false;
    };
    struct Tree {
        std::string name;
        std::vector<Item> items;
    };

    // Told of every change, so that a widget can mirror the trees. Indexes
    // are those of the trees and rows at the time of the call.
    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void OnTreeInserted(int /*tree*/) {}
        virtual void OnTreeRemoving(int /*tree*/) {}
        virtual void OnTreeRenamed(int /*tree*/) {}
        virtual void OnItemInserting(int /*tree*/, int /*row*/) {}
        virtual void OnItemInserted(int /*tree*/, int /*row*/) {}
        virtual void OnItemRemoving(int /*tree*/, int /*row*/) {}
        virtual void OnItemRemoved(int /*tree*/, int /*row*/) {}
        virtual void OnItemChanged(int /*tree*/, int /*row*/) {}
    };

    CASeaterPalette(CAEvent& event, CAFloorplanModel& model);
    ~CASeaterPalette() override;
    CASeaterPalette(const CASeaterPalette&) = delete;
    CASeaterPalette& operator=(const CASeaterPalette&) = delete;

    void SetListener(Listener* listener) { m_listener = listener; }
    // The label mode of the trees (1 id, 2 name, 3 "name (id)"), asked at
    // each use; the palette window gives the option's reader. Without one,
    // 3.
    void SetLabelSource(std::function<int()> source) { m_labelMode = std::move(source); }
    int GetLabelMode() const;

    // Builds one tree per seater sheet of the event.
    void Build();

    int GetTreeCount() const { return static_cast<int>(m_trees.size()); }
    const Tree& GetTree(int index) const { return *m_trees.at(static_cast<std::size_t>(index)); }
    // The tree and row of a seater's item; false when it has none.
    bool FindItem(std::int32_t seaterId, int& tree, int& row) const;

    // The label of a seater for the current mode; empty for an id of 0 or
    // less or one that is not a seater of the event.
    std::string GetLabel(std::int32_t seaterId) const;
    // Its image: 0 for no or an unknown shape, shape + 1 otherwise.
    int GetImage(std::int32_t seaterId) const;

    // A seater notice: 0x130 changed, 0x131 inserted, 0x132 deleted, 0x141
    // placed on the floor plan, 0x142 taken off it; other codes do nothing.
    void OnSeaterChanged(int code, std::int32_t seaterId);
    // A seater sheet notice: 0x100 renamed, 0x101 inserted, 0x102 deleted
    // (a move is a deletion and an insertion).
    void OnSheetChanged(int code, int index);
    // Sets every item's bold state from the floor plan again (after a
    // component was given another seater).
    void RefreshPlacement();

private:
    void OnModelChange(int code, const CAModelChange& args) override;
    void FillTree(int index, Tree& tree);
    void InsertItem(std::int32_t seaterId);
    void SetBold(int tree, int row, bool bold);
    bool IsPlaced(std::int32_t seaterId) const;

    CAEvent& m_event;
    CAFloorplanModel& m_model;
    Listener* m_listener = nullptr;
    std::function<int()> m_labelMode;
    std::vector<std::unique_ptr<Tree>> m_trees;
};
