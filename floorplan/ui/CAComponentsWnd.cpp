/*
 * Fills the toolbox with icon lists for the palette bars and a last page of tabs holding one tree
 * per seater sheet. A click in a list or a press in a tree goes out through the callbacks given to
 * the constructor. The trees keep no items of their own: CASeaterPalette holds them, and its
 * listener notices make this window add, remove, rename or refresh tabs and rows. A sheet has the
 * same index in the palette, in m_trees and in m_tabs, so each insertion or removal must update
 * both containers and then renumber. The models refer to the palette directly, so they have to be
 * destroyed before it.
 */
#include "floorplan/ui/CAComponentsWnd.h"

#include <QAbstractListModel>
#include <QHeaderView>
#include <QListWidget>
#include <QTabWidget>
#include <QTreeView>

#include <exception>

#include "app/options/CAOptionValues.h"
#include "common/CAUIState.h"
#include "common/TextUtil.h"
#include "floorplan/ui/CAPaletteIcons.h"
#include "model/CAEventDoc.h"
#include "platform/ui/QtText.h"

// The items of one Seaters tree, asked for their texts, pictures and bold
// state whenever they are shown.
class CASeaterTreeModel : public QAbstractListModel {
public:
    // Keeps a reference to the palette, which must outlive this model; the tree index is only a
    // position and goes stale when sheets are inserted or removed before it.
    CASeaterTreeModel(const CASeaterPalette& palette, int tree, QObject* parent)
        : QAbstractListModel(parent), m_palette(palette), m_tree(tree) {}
    // Sends no model signal, because the view's rows stay the same items; only the position at
    // which the palette holds their tree has moved.
    void SetTree(int tree) { m_tree = tree; }

    int rowCount(const QModelIndex& parent) const override {
        // The list is flat, so a valid parent has no children. A tree index outside the palette
        // gives zero rows instead of reading past its trees.
        if (parent.isValid() || m_tree < 0 || m_tree >= m_palette.GetTreeCount()) return 0;
        return static_cast<int>(m_palette.GetTree(m_tree).items.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        // An index kept from before a removal can point past the end, so the row is checked
        // against the current count before the item is fetched.
        if (!index.isValid() || index.row() >= rowCount({})) return {};
        const CASeaterPalette::Item& item = m_palette.GetTree(m_tree).items[static_cast<std::size_t>(index.row())];
        switch (role) {
            case Qt::DisplayRole:
            case Qt::ToolTipRole: return bq::ToQString(m_palette.GetLabel(item.seaterId));
            case Qt::DecorationRole: return SeaterShapeIcon(m_palette.GetImage(item.seaterId));
            case Qt::FontRole: {
                QFont f;
                f.setBold(item.bold);
                return f;
            }
            // The press handler set up in OnTreeInserted reads the seater id from this role.
            case Qt::UserRole: return item.seaterId;
            default: return {};
        }
    }
    // Qt wants the begin call before the rows change and the end call after, so the palette's own
    // item list has to change between the two.
    void BeginInsert(int row) { beginInsertRows({}, row, row); }
    void EndInsert() { endInsertRows(); }
    void BeginRemove(int row) { beginRemoveRows({}, row, row); }
    void EndRemove() { endRemoveRows(); }
    void Changed(int row) { emit dataChanged(index(row), index(row)); }
    void ChangedAll() {
        // With no rows there is no first or last index to report, so nothing is emitted.
        if (const int n = rowCount({})) emit dataChanged(index(0), index(n - 1));
    }

private:
    const CASeaterPalette& m_palette;
    int m_tree;
};

namespace {

// Object names are the controls' ids: the Seaters tab window and its trees.
constexpr int kTabWindowId = 1118;
// Tree i is named kFirstTreeId + i, so the third tree is "1121".
constexpr int kFirstTreeId = 1119;

// The callbacks run from Qt signal handlers, and an exception must not travel back through Qt's
// event delivery; it is reported here instead.
void Guarded(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        GetUIState().ReportError(CAUIState::kUnknownErrorId, e.what());
    }
}

QListWidget* MakeBarList(const CAPaletteBar& bar, QWidget* parent) {
    auto* list = new QListWidget(parent);
    list->setObjectName(QStringLiteral("bar%1").arg(bar.captionId));
    // Large pictures over their names, one under the other, as a shortcut
    // bar shows them.
    list->setViewMode(QListView::IconMode);
    list->setFlow(QListView::LeftToRight);
    list->setWrapping(true);
    list->setMovement(QListView::Static);
    list->setResizeMode(QListView::Adjust);
    list->setWordWrap(true);
    list->setTextElideMode(Qt::ElideNone);
    list->setIconSize(QSize(32, 32));
    list->setGridSize(QSize(96, 78));
    list->setSpacing(0);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setFrameShape(QFrame::NoFrame);
    // Items act like buttons: without selection or focus a click still emits itemClicked, but
    // leaves no highlight and does not take the keyboard from the canvas.
    list->setSelectionMode(QAbstractItemView::NoSelection);
    list->setFocusPolicy(Qt::NoFocus);
    QPalette pal = list->palette();
    // Painting the list's base in the window colour makes it blend with the toolbox around it.
    pal.setColor(QPalette::Base, pal.color(QPalette::Window));
    list->setPalette(pal);
    for (int command : bar.commands) {
        auto* item = new QListWidgetItem(PaletteItemIcon(command), bq::ToQString(PaletteItemLabel(command)), list);
        // The click handler in the constructor gets the command back from this role.
        item->setData(Qt::UserRole, command);
        item->setToolTip(item->text());
        item->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
    }
    return list;
}

}  // namespace

// The order matters: the bars come first so that Seaters is the last page, and m_tabs exists
// before the palette is built because OnTreeInserted puts its views there.
CAComponentsWnd::CAComponentsWnd(CAEventDoc& doc, RunItem runItem, PlaceSeater placeSeater, QWidget* parent)
    : QToolBox(parent), m_runItem(std::move(runItem)), m_placeSeater(std::move(placeSeater)) {
    setObjectName(QStringLiteral("componentsWnd"));
    setFrameShape(QFrame::StyledPanel);
    for (const CAPaletteBar& bar : PaletteBars()) {
        QListWidget* list = MakeBarList(bar, this);
        connect(list, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
            const int command = item->data(Qt::UserRole).toInt();
            if (m_runItem) Guarded([&] { m_runItem(command); });
        });
        m_bars.push_back(list);
        addItem(list, bq::ToQString(LoadResString(bar.captionId)));
    }

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QString::number(kTabWindowId));
    m_tabs->setTabPosition(QTabWidget::South);
    m_tabs->setDocumentMode(true);
    m_tabs->setUsesScrollButtons(true);
    m_tabs->setElideMode(Qt::ElideRight);
    // The pane is narrow: long sheet names and labels are cut short with
    // an ellipsis (their tips show them whole), never widened past it.
    m_tabs->setMinimumWidth(10);
    addItem(m_tabs, bq::ToQString(LoadResString(kSeatersBarCaption)));

    // The palette is stored in m_seaters and given its listener before Build, since the notices
    // read the trees back through m_seaters.
    m_seaters = std::make_unique<CASeaterPalette>(doc.GetEvent(), doc.GetFloorplanModel());
    m_seaters->SetLabelSource(&CAOptions::GetSeatersBarLabel);
    m_seaters->SetListener(this);
    m_seaters->Build();
    // Inserting a tab at or before the current one moves the current index along, so the first
    // sheet is chosen explicitly.
    if (m_tabs->count() > 0) m_tabs->setCurrentIndex(0);
    // The building symbols are what a new plan needs first.
    setCurrentIndex(1);
}

// Without this, m_seaters would be destroyed as a member while the views, deleted later as child
// widgets, still had models referring to it.
CAComponentsWnd::~CAComponentsWnd() { Detach(); }

// Can be called more than once: the first call leaves m_seaters null and later ones return at
// once. The listener is cleared first so that no notice arrives while the tabs are being taken
// down.
void CAComponentsWnd::Detach() {
    if (!m_seaters) return;
    m_seaters->SetListener(nullptr);
    // The trees' models read the palette: they go first.
    while (m_tabs->count()) {
        QWidget* w = m_tabs->widget(0);
        // removeTab only takes the page out of the tab widget and does not delete it, hence the
        // explicit delete, which takes the model along as the view's child.
        m_tabs->removeTab(0);
        delete w;
    }
    m_trees.clear();
    m_seaters.reset();
}

QListWidget* CAComponentsWnd::GetBarList(int bar) const {
    return bar >= 0 && bar < static_cast<int>(m_bars.size()) ? m_bars[static_cast<std::size_t>(bar)] : nullptr;
}

QTreeView* CAComponentsWnd::GetSeaterTree(int sheet) const {
    return sheet >= 0 && sheet < static_cast<int>(m_trees.size()) ? m_trees[static_cast<std::size_t>(sheet)] : nullptr;
}

// The cast holds because OnTreeInserted gives every view in m_trees a CASeaterTreeModel. An index
// out of range gives null, which the item notices test for.
CASeaterTreeModel* CAComponentsWnd::ModelOf(int tree) const {
    QTreeView* view = GetSeaterTree(tree);
    return view ? static_cast<CASeaterTreeModel*>(view->model()) : nullptr;
}

// Brings object names and model positions back in line with m_trees. After an insertion at 1, the
// tree that was 1 becomes 2, is renamed from "1120" to "1121" and reads the palette's tree 2.
void CAComponentsWnd::NumberTrees() {
    for (std::size_t i = 0; i < m_trees.size(); ++i) {
        m_trees[i]->setObjectName(QString::number(kFirstTreeId + static_cast<int>(i)));
        static_cast<CASeaterTreeModel*>(m_trees[i]->model())->SetTree(static_cast<int>(i));
    }
}

// --- Notices ---

void CAComponentsWnd::OnSeaterChanged(int code, std::int32_t seaterId) {
    // Notices may still come after Detach, when there is no palette left to update.
    if (m_seaters) m_seaters->OnSeaterChanged(code, seaterId);
}

void CAComponentsWnd::RepaintPalette() {
    // Reporting all rows as changed makes the views ask again for labels, pictures and bold state;
    // the rows themselves stay.
    for (std::size_t i = 0; i < m_trees.size(); ++i) ModelOf(static_cast<int>(i))->ChangedAll();
    update();
}

void CAComponentsWnd::OnPlacementsChanged() {
    if (m_seaters) m_seaters->RefreshPlacement();
}

// --- The trees follow the palette model ---

void CAComponentsWnd::OnTreeInserted(int tree) {
    // Created without a parent; insertTab below hands it to the tab widget. The palette must
    // already hold the tree, as its name and items are read here.
    auto* view = new QTreeView;
    view->setHeaderHidden(true);
    view->setRootIsDecorated(false);
    view->setUniformRowHeights(true);
    view->setIconSize(QSize(16, 16));
    view->setFrameShape(QFrame::NoFrame);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setTextElideMode(Qt::ElideRight);
    view->header()->setStretchLastSection(true);
    view->header()->setSectionResizeMode(QHeaderView::Stretch);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* model = new CASeaterTreeModel(*m_seaters, tree, view);
    view->setModel(model);
    // The press places the seater; the tree still takes the focus and the
    // selection as it does for any click.
    connect(view, &QTreeView::pressed, this, [this](const QModelIndex& index) {
        // The id is read at press time, so it is that of the item then in the row. A missing value
        // converts to 0 and is ignored.
        const std::int32_t id = index.data(Qt::UserRole).toInt();
        if (id > 0 && m_placeSeater) Guarded([&] { m_placeSeater(id); });
    });
    m_trees.insert(m_trees.begin() + tree, view);
    m_tabs->insertTab(tree, view, bq::ToQString(m_seaters->GetTree(tree).name));
    m_tabs->setTabToolTip(tree, m_tabs->tabText(tree));
    NumberTrees();
}

// Takes the view out of both containers before deleting it, then moves the later sheets down: once
// tree 1 is gone, the former tree 2 becomes tree 1.
void CAComponentsWnd::OnTreeRemoving(int tree) {
    QTreeView* view = GetSeaterTree(tree);
    if (!view) return;
    m_tabs->removeTab(tree);
    m_trees.erase(m_trees.begin() + tree);
    delete view;
    NumberTrees();
}

void CAComponentsWnd::OnTreeRenamed(int tree) {
    if (tree < m_tabs->count()) {
        m_tabs->setTabText(tree, bq::ToQString(m_seaters->GetTree(tree).name));
        m_tabs->setTabToolTip(tree, m_tabs->tabText(tree));
    }
}

// Only opens the insertion; OnItemInserted must follow for the same tree once the palette has the
// row. Removal is paired in the same way, and the closing calls ignore the row because Qt
// remembers it from the opening one.
void CAComponentsWnd::OnItemInserting(int tree, int row) {
    if (auto* m = ModelOf(tree)) m->BeginInsert(row);
}
void CAComponentsWnd::OnItemInserted(int tree, int) {
    if (auto* m = ModelOf(tree)) m->EndInsert();
}
void CAComponentsWnd::OnItemRemoving(int tree, int row) {
    if (auto* m = ModelOf(tree)) m->BeginRemove(row);
}
void CAComponentsWnd::OnItemRemoved(int tree, int) {
    if (auto* m = ModelOf(tree)) m->EndRemove();
}
void CAComponentsWnd::OnItemChanged(int tree, int row) {
    if (auto* m = ModelOf(tree)) m->Changed(row);
}
