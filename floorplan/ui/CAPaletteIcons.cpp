#include "floorplan/ui/CAPaletteIcons.h"

#include <QPainter>

#include <algorithm>
#include <map>

#include "floorplan/CAFloorplanController.h"
#include "floorplan/CAFloorplanSymbols.h"
#include "floorplan/ui/CAFloorplanRenderer.h"
#include "platform/core/diagram/DgArrange.h"
#include "platform/core/diagram/DgHitTest.h"
#include "platform/ui/CommandIcons.h"

QPixmap SymbolPixmap(int symbolId, int rotationTenths, int size) {
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    std::unique_ptr<dg::CODSymbolComponent> symbol = CAFloorplanSymbols::Build(symbolId);
    if (!symbol) return pm;
    if (rotationTenths % 900 == 0 && rotationTenths != 0)
        symbol->SetTransform(dg::QuarterTurn(rotationTenths / 900, dg::CentreOf(symbol->GetBoundsF())));
    const dg::BoundsF b = symbol->GetBoundsF();
    const double w = dg::WidthOf(b), h = dg::HeightOf(b);
    if (!(w > 0) || !(h > 0)) return pm;
    // A pixel of room on each side; long thin symbols (walls) keep their
    // proportions and lie across the middle.
    const double scale = (size - 2) / std::max(w, h);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(size / 2.0, size / 2.0);
    p.scale(scale, scale);
    p.translate(-(b.left + b.right) / 2, -(b.top + b.bottom) / 2);
    CAFloorplanRenderer(scale).PaintComponent(p, *symbol);
    return pm;
}

namespace {

QIcon SymbolIcon(int symbolId, int rotationTenths) {
    QIcon icon;
    for (int size : {16, 24, 32, 48}) icon.addPixmap(SymbolPixmap(symbolId, rotationTenths, size));
    return icon;
}

}  // namespace

QIcon PaletteItemIcon(int command) {
    static std::map<int, QIcon> cache;
    auto it = cache.find(command);
    if (it != cache.end()) return it->second;
    QIcon icon;
    if (const CAPaletteItem* item = CAFloorplanController::FindPaletteItem(command))
        icon = SymbolIcon(item->symbolId, item->rotation);
    else
        // The program's own drawing of the tool, which fills the bar's large
        // pictures as the symbols do; the desktop theme's toolbar pictures
        // come out small there.
        icon = bq::DrawnCommandIcon(command);
    cache.emplace(command, icon);
    return icon;
}

QIcon SeaterShapeIcon(int image) {
    static std::map<int, QIcon> cache;
    const int symbolId = 200 + std::clamp(image, 0, 6);
    auto it = cache.find(symbolId);
    if (it != cache.end()) return it->second;
    QIcon icon = SymbolIcon(symbolId, 0);
    cache.emplace(symbolId, icon);
    return icon;
}
