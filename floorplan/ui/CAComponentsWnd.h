#pragma once
#include <QToolBox>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "floorplan/CAComponentsPalette.h"
#include "floorplan/CAFloorplanViewport.h"

class CAEventDoc;
class QListWidget;
class QTabWidget;
class QTreeView;
class CASeaterTreeModel;

// The component palette beside the canvas of a floor-plan window: the
// Drawing, Building, Office and Misc bars, whose items start a drawing tool
// or put a symbol on the plan, and the Seaters bar with one tree of
// seaters per seater sheet. A seater not yet on the plan is shown in bold;
// clicking it starts placing it, clicking one on the plan selects it there.
class CAComponentsWnd : public QToolBox, public CAFloorplanPaletteSink, private CASeaterPalette::Listener {
    Q_OBJECT
public:
    // `runItem` runs a command bar item; `placeSeater` places or shows a seater.
    using RunItem = std::function<void(int command)>;
    using PlaceSeater = std::function<void(std::int32_t seaterId)>;

    CAComponentsWnd(CAEventDoc& doc, RunItem runItem, PlaceSeater placeSeater, QWidget* parent = nullptr);
    ~CAComponentsWnd() override;

    // Lets go of the event (the window is closing and may outlive it).
    void Detach();

    // The bars: 0 Drawing, 1 Building, 2 Office, 3 Misc, 4 Seaters.
    static constexpr int kSeatersBar = 4;
    QListWidget* GetBarList(int bar) const;
    QTabWidget* GetSeaterTabs() const { return m_tabs; }
    QTreeView* GetSeaterTree(int sheet) const;
    const CASeaterPalette* GetSeaterPalette() const { return m_seaters.get(); }

    // --- What the floor plan and the change dispatch tell the palette ---
    void OnSeaterChanged(int code, std::int32_t seaterId) override;
    void RepaintPalette() override;
    void OnPlacementsChanged() override;

private:
    void OnTreeInserted(int tree) override;
    void OnTreeRemoving(int tree) override;
    void OnTreeRenamed(int tree) override;
    void OnItemInserting(int tree, int row) override;
    void OnItemInserted(int tree, int row) override;
    void OnItemRemoving(int tree, int row) override;
    void OnItemRemoved(int tree, int row) override;
    void OnItemChanged(int tree, int row) override;
    void NumberTrees();
    CASeaterTreeModel* ModelOf(int tree) const;

    RunItem m_runItem;
    PlaceSeater m_placeSeater;
    std::unique_ptr<CASeaterPalette> m_seaters;
    std::vector<QListWidget*> m_bars;
    QTabWidget* m_tabs = nullptr;
    std::vector<QTreeView*> m_trees;
};
