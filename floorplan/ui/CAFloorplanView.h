#pragma once
#include <QAbstractScrollArea>
#include <QPixmap>

#include <memory>

#include "floorplan/CAFloorplanController.h"
#include "floorplan/CAFloorplanViewport.h"
#include "platform/core/Document.h"

class CAEventDoc;
class CAFloorplanEditRecorder;
class CAFloorplanModel;
class CAFloorplanRuler;
class CASeater;
class QPrinter;

// The canvas of the floor-plan window: the event's floor plan drawn to
// scale with rulers in the floor's unit, scroll bars, zoom and the grid,
// edited with the mouse and keys through the floor plan's controller. It
// paints only what is visible and repaints only what changed; while
// components are dragged the rest of the plan is kept in a picture, so
// that each step draws only what moves.
class CAFloorplanView : public QAbstractScrollArea,
                        public bq::View,
                        public dg::ViewportDisplay,
                        public CAFloorplanDialogs {
    Q_OBJECT
public:
    // A view of the document's floor plan inside `frame` (the window).
    CAFloorplanView(CAEventDoc& doc, bq::Frame* frame, QWidget* parent = nullptr);
    ~CAFloorplanView() override;

    CAFloorplanViewport& GetViewport() { return m_viewport; }
    // The controller, which the palette uses to place seaters and symbols.
    CAFloorplanController& GetController() { return m_viewport.GetFloorplanController(); }
    CAFloorplanModel& GetModel();
    // Lets go of the plan and the document at once (the window is closing
    // and may outlive them); the view then shows nothing and takes no input.
    void Detach();
    bool IsAttached() const { return m_attached; }

    // --- The document's view ---
    bq::Frame* GetParentFrame() const override { return m_frame; }
    bool IsVisible() const override { return isVisible(); }
    int GetKind() const override;
    void OnInitialUpdate() override;
    // The seater notice of the change dispatch: the plan itself follows
    // seaters through the model; the view only finds the seater's component.
    void OnSeaterChanged(int code, CASeater* seater, int fieldId);

    // --- Printing ---
    // With the print dialog; straight to the default printer; in the preview.
    void Print();
    void PrintDirect();
    void PrintPreview();
    // Prints the plan at its scale on the plan's page settings, across
    // pages when it does not fit; false when the printer refused.
    bool PrintTo(QPrinter& printer);

    // Paints the display's area `rect` (pixels) as the widget shows it.
    void PaintCanvas(QPainter& p, const QRect& rect);

    // --- What the viewport and controller ask of the window ---
    void InvalidateArea(const dg::BoundsF& area) override;
    void InvalidateAll() override;
    void OnViewChanged() override;
    void SetCursorShape(dg::CursorShape shape) override;
    bool AskZoomPercent(double& percent) override;
    bool RunGridProperties(CAGridPropertiesModel& page) override;
    bool RunMeasurements(CAMeasurementsModel& page) override;
    bool CanAskText() const override { return true; }
    bool AskText(std::string& text) override;
    bool CanAskImage() const override { return true; }
    std::unique_ptr<dg::CODImageComponent> AskImage() override;
    bool RunComponentProperties(CAComponentPropertiesSheet& sheet, const std::function<void()>& apply) override;
    bool RunDefaultProperties(dg::DrawDefaults& defaults) override;
    void RunComponents(CAComponentsList& list, CAFloorplanController& controller) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool focusNextPrevChild(bool next) override;

private:
    void LayOutRulers();
    void UpdateScrollBars();
    void PaintBackground(QPainter& p, const dg::BoundsF& area);
    void PaintFeedback(QPainter& p);
    void PaintDrawingFeedback(QPainter& p);
    bool IsDraggingComponents() const;
    // Paints the plan without `moving` into the drag background.
    void PaintDragBackground(const std::vector<dg::CODComponent*>& moving);
    void SetMarkers(QPointF device);

    CAEventDoc& m_doc;
    bq::Frame* m_frame;
    bool m_attached = true;
    CAFloorplanViewport m_viewport;
    std::unique_ptr<CAFloorplanEditRecorder> m_recorder;
    CAFloorplanRuler* m_hRuler = nullptr;
    CAFloorplanRuler* m_vRuler = nullptr;
    QWidget* m_corner = nullptr;
    bool m_settingBars = false;
    QPointF m_pointer{-1, -1};
    // The plan without the components being dragged, while they are, and
    // which components those are.
    QPixmap m_dragBackground;
    std::vector<dg::CODComponent*> m_dragBackgroundSkips;
};
