#pragma once
#include <QIcon>

// Pictures of the palette, drawn from the floor-plan symbols' own geometry
// with the canvas's renderer, so that an item looks like what it puts on
// the plan. Each is made once and shared by every palette of the run.

// The picture of a palette item: the symbol it inserts (turned as it is
// inserted), or the drawing tool's icon.
QIcon PaletteItemIcon(int command);
// The picture of a seater in the Seaters trees: image 0 for no shape, n + 1
// for shape n.
QIcon SeaterShapeIcon(int image);
// A symbol drawn to fit a square of `size` pixels.
QPixmap SymbolPixmap(int symbolId, int rotationTenths, int size);
