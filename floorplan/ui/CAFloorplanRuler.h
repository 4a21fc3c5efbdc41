#pragma once
#include <QWidget>

class CAFloorplanViewport;

// A ruler along the canvas, in the floor's unit at the plan's scale, with a
// mark where the pointer is.
class CAFloorplanRuler : public QWidget {
    Q_OBJECT
public:
    CAFloorplanRuler(CAFloorplanViewport& viewport, Qt::Orientation orientation, QWidget* parent);
    // Thickness of a ruler, in pixels.
    static int Thickness();
    // The pointer's place along the ruler in display pixels (-1: none).
    void SetMarker(double at);

    // Real lengths between labelled ticks: the smallest of 1, 2, 5 times a
    // power of ten that leaves at least `minPixels` between them.
    static double TickStep(double pixelsPerUnit, double minPixels);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CAFloorplanViewport& m_viewport;
    Qt::Orientation m_orientation;
    double m_marker = -1;
};
