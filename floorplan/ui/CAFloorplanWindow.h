#pragma once
#include <QWidget>

#include <utility>
#include <vector>

#include "app/CAViewTargets.h"
#include "platform/core/diagram/DgController.h"
#include "platform/ui/ChildFrame.h"

class CAComponentsWnd;
class CAEventDoc;
class CAFloorplanPaletteSink;
class CAFloorplanView;
class QSplitter;

// The floor-plan window, a worksheet of the application's workbook: the
// canvas and, at its right, the 120-pixel pane of the component palette,
// which keeps its width when the window is resized. It carries the floor
// plan's accelerators and answers the canvas's commands through one table
// (CommandIds, GetCommandState, RunCommand), also on the command route
// while it is the active worksheet.
class CAFloorplanWindow : public bq::ChildFrame, public CAFloorplanFrameTarget {
    Q_OBJECT
public:
    static constexpr int kPaletteWidth = 120;
    static constexpr int kMinColumnWidth = 10;

    explicit CAFloorplanWindow(CAEventDoc& doc, QWidget* parent = nullptr);
    ~CAFloorplanWindow() override;

    CAFloorplanView* GetFloorplanView() const { return m_view; }
    QWidget* GetPalettePane() const { return m_palette; }
    // The component palette the window made for its pane (null once
    // another palette took the pane).
    CAComponentsWnd* GetComponentsWnd() const { return m_components; }
    // A palette item: the symbols (3020-3048) go to the insertion tool,
    // the drawing tools are commands of the canvas.
    void RunPaletteItem(int command);
    // A seater of the palette's trees: placed, or shown where it is.
    void ShowOrPlaceSeater(std::int32_t seaterId);
    // Puts the palette in the pane (the window takes it over) and lets it
    // hear of seaters placed on the plan and removed from it.
    void SetPalette(QWidget* palette, CAFloorplanPaletteSink* sink);
    // The canvas's and the palette's widths for a window of `width` pixels.
    static std::pair<int, int> ColumnWidths(int width);

    // --- Commands ---
    // Every id the window answers: the canvas's editing, arranging, zoom
    // and grid commands, and printing.
    static const std::vector<int>& CommandIds();
    dg::CommandState GetCommandState(int id);
    // Runs the command when it is enabled; false for an id that is not the
    // window's. Failures are reported, never passed on.
    bool RunCommand(int id);
    // The commands that are on or off (tools, zooms, the grid toggles):
    // their menu items and buttons show a check.
    static bool IsToggleCommand(int id);

    // --- The document's frame ---
    bq::View* GetActiveView() const override;
    int GetKind() const override;
    void InitialUpdateFrame(bq::Document* doc, bool makeVisible) override;
    // "Floor Plan", with " : n" when the event has more than one.
    QString GetFrameTitle() const override;

    // --- The change dispatch ---
    void OnSeaterChangedInView(int code, CASeater* seater, int fieldId) override;
    void OnSeaterChangedInPalette(int code, CASeater* seater, int fieldId) override;

protected:
    // The canvas leaves the document at once: the window may outlive it.
    void DetachViews() override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void AddAccelerators();
    void AddCommandHandlers();

    CAEventDoc& m_doc;
    QSplitter* m_splitter;
    CAFloorplanView* m_view;
    QWidget* m_palette;
    CAFloorplanPaletteSink* m_paletteSink = nullptr;
    CAComponentsWnd* m_components = nullptr;
    bool m_initialised = false;
};
