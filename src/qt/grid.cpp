#include "qt/grid.h"

#include <algorithm>
#include <cstdlib>

#include <QEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include "qt/convert.h"
#include "qt/edits_lists.h"
#include "qt/frontend_core.h"
#include "ui/controls.h"

namespace qtfront {
namespace {

ui::Rect toRect(const QRect& r) { return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}; }
QRect toQRect(const ui::Rect& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }

class PainterCanvas : public ui::GridCanvas {
public:
    PainterCanvas(QPainter& p, const ui::StringGrid& g) : p_(p), g_(g) {}
    void fillRect(const ui::Rect& r) override { p_.fillRect(toQRect(r), toQColor(g_.Color)); }
    void drawCentredText(const ui::Rect& r, const std::string& text) override {
        p_.setPen(toQColor(g_.font.color));
        p_.drawText(toQRect(r), Qt::AlignCenter | Qt::TextSingleLine, qs(text));
    }

private:
    QPainter& p_;
    const ui::StringGrid& g_;
};

class GridDelegate : public QStyledItemDelegate {
public:
    GridDelegate(QTableWidget* t, ui::StringGrid* g, ActFn act) : QStyledItemDelegate(t), g_(g), act_(std::move(act)) {
        // A person ends the edit (Enter, Escape, moving on): the model leaves
        // editor mode unless it has moved to another cell meanwhile.
        connect(this, &QAbstractItemDelegate::closeEditor, this, [this](QWidget* editor) {
            if (editor != editor_) return;
            const QPersistentModelIndex at = editing_;
            editor_ = nullptr;
            act_([g = g_, at] {
                if (at.isValid() && at.row() == g->row() && at.column() == g->col()) g->EditorMode = false;
            });
        });
    }

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        if (g_->DefaultDrawing || !g_->OnDrawCell) return QStyledItemDelegate::paint(p, option, index);
        p->save();
        p->setFont(toQFont(g_->font));
        PainterCanvas canvas(*p, *g_);
        g_->OnDrawCell(index.column(), index.row(), toRect(option.rect), canvas);
        p->restore();
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override {
        auto* e = new QLineEdit(parent);
        liftLengthLimit(e);
        e->setFrame(false);
        editor_ = e;
        editing_ = index;
        // Opened by Qt (typing, F2, a double click) rather than by the model's
        // editor mode: the model opens it too, so its edit-text hook has its say.
        if (!g_->EditorMode && index.row() == g_->row() && index.column() == g_->col())
            act_([g = g_] { g->userOpenEditor(); });
        e->setAlignment(g_->EditorCentred ? Qt::AlignCenter : (Qt::AlignLeft | Qt::AlignVCenter));
        return e;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        auto* e = static_cast<QLineEdit*>(editor);
        // The editor shows what the model's edit-text hook gave for its cell.
        const bool current = g_->EditorMode && index.row() == g_->row() && index.column() == g_->col();
        e->setText(current ? qs(g_->EditText) : index.data(Qt::EditRole).toString());
    }

    bool isEditing(const QModelIndex& index) const { return editor_ && editing_ == index; }
    QWidget* editor() const { return editor_; }

private:
    ui::StringGrid* g_;
    ActFn act_;
    mutable QPointer<QWidget> editor_;
    mutable QPersistentModelIndex editing_;
};

class FixedRowsBand;

// The table drawing a grid. Its fixed rows stand in a band above the rows
// that scroll and are hidden among them, so that the view's own scrolling
// (the wheel, the bar, the keys) covers every other row: the bar keeps their
// whole range and the last row stops at the bottom. The first scrolling row
// shown is the model's TopRow: a top row the model writes is scrolled to, and
// when the view moves by itself or cannot go as far, the model is told the
// row it shows.
class GridTable : public QTableWidget {
public:
    GridTable(ui::StringGrid* g, ActFn act, QWidget* parent);

    // Hides the fixed rows, sizes the band and scrolls to the model's top row
    // where the model changed them; at the end of a sync.
    void syncRows();
    // Paints one cell of a fixed row into the band as the view paints cells.
    void paintFixedCell(QPainter& p, const QRect& rect, int row, int col) const;
    int fixedRows() const { return fixed_; }
    FixedRowsBand* band() const { return band_; }

    using QTableWidget::edit;

protected:
    void updateGeometries() override;
    // Tab and Shift+Tab move on and then open the editor on the new cell;
    // by then the model has opened it there, and that editor is the one asked for.
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;

private:
    // The first scrolling row in view, and the one the model wants first.
    int shownTop() const { return verticalScrollBar()->value() + fixed_; }
    int wantedTop() const { return std::max(g_->TopRow, fixed_); }
    void showTopRow();
    // Tells the model the row shown, after the event that moved the view:
    // a key's move reaches the model's current cell first.
    void tellTopLater();

    ui::StringGrid* g_;
    ActFn act_;
    FixedRowsBand* band_;
    int fixed_ = -1, rows_ = -1, rowHeight_ = -1, topRow_ = 0;
    bool applying_ = false;  // the view scrolls to the model's top row
    bool telling_ = false;   // a tell waits in the loop
};

// The band above the scrolling rows: the fixed rows' cells, painted by the
// table's delegate with its grid lines, following its columns and its
// scrolling across.
class FixedRowsBand : public QHeaderView {
public:
    explicit FixedRowsBand(GridTable* t) : QHeaderView(Qt::Horizontal, t), t_(t) {
        setSectionsClickable(false);
        setHighlightSections(false);
        setSectionResizeMode(QHeaderView::Fixed);  // borders move by the model's rule (ColumnBorderDrag)
        setMinimumSectionSize(1);
    }

protected:
    void paintEvent(QPaintEvent* e) override {
        QPainter p(viewport());
        p.fillRect(e->rect(), t_->palette().brush(QPalette::Base));
        const int rowHeight = t_->verticalHeader()->defaultSectionSize();
        const int line = t_->showGrid() ? 1 : 0;
        QStyleOptionViewItem option;
        option.initFrom(t_);
        const QColor gridColor =
            QColor::fromRgba(static_cast<QRgb>(t_->style()->styleHint(QStyle::SH_Table_GridLineColor, &option, t_)));
        p.setPen(QPen(gridColor, 1, t_->gridStyle()));
        for (int c = 0; c < count(); ++c) {
            const int width = sectionSize(c);
            if (isSectionHidden(c) || width <= 0) continue;
            const int x = sectionViewportPosition(c);
            if (x > e->rect().right() || x + width <= e->rect().left()) continue;
            for (int r = 0; r < t_->fixedRows(); ++r) {
                const QRect cell(x, r * rowHeight, width - line, rowHeight - line);
                t_->paintFixedCell(p, cell, r, c);
                if (!line) continue;
                p.drawLine(cell.right() + 1, cell.top(), cell.right() + 1, cell.bottom() + 1);
                p.drawLine(cell.left(), cell.bottom() + 1, cell.right() + 1, cell.bottom() + 1);
            }
        }
    }

private:
    GridTable* t_;
};

GridTable::GridTable(ui::StringGrid* g, ActFn act, QWidget* parent)
    : QTableWidget(parent), g_(g), act_(std::move(act)), band_(new FixedRowsBand(this)) {
    setHorizontalHeader(band_);
    band_->hide();
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(1);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);  // a top row, not a pixel offset
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (!applying_) tellTopLater();
    });
    // The band shows model cells, which a header is not told of.
    connect(model(), &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& from) {
        if (from.row() < fixed_) band_->viewport()->update();
    });
}

void GridTable::syncRows() {
    const int fixed = std::clamp(g_->FixedRows, 0, rowCount());
    const int rowHeight = verticalHeader()->defaultSectionSize();
    const bool relay = fixed != fixed_ || rowCount() != rows_ || rowHeight != rowHeight_;
    if (relay) {
        for (int r = 0; r < rowCount(); ++r)
            if (isRowHidden(r) != (r < fixed)) setRowHidden(r, r < fixed);
        band_->setFixedHeight(fixed * rowHeight);
        band_->setVisible(fixed > 0);
        band_->viewport()->update();
        fixed_ = fixed;
        rows_ = rowCount();
        rowHeight_ = rowHeight;
        updateGeometries();  // the bar's range for the rows as they are now
    }
    if (relay || g_->TopRow != topRow_) {
        topRow_ = g_->TopRow;
        showTopRow();
    }
}

void GridTable::paintFixedCell(QPainter& p, const QRect& rect, int row, int col) const {
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = rect;
    itemDelegate()->paint(&p, option, model()->index(row, col));
}

void GridTable::updateGeometries() {
    QTableWidget::updateGeometries();
    // Grown, or come into view: as far towards the model's top row as rows fill it.
    if (!applying_ && !telling_ && fixed_ >= 0) showTopRow();
}

bool GridTable::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    if (auto* d = dynamic_cast<const GridDelegate*>(itemDelegate()); d && d->isEditing(index)) return true;
    return QTableWidget::edit(index, trigger, event);
}

void GridTable::showTopRow() {
    const int wanted = wantedTop() - fixed_;
    applying_ = true;
    if (verticalScrollBar()->value() != wanted) verticalScrollBar()->setValue(wanted);
    applying_ = false;
    // Beyond the last row standing at the bottom the bar stops; the model learns where.
    if (shownTop() != wantedTop()) tellTopLater();
}

void GridTable::tellTopLater() {
    if (telling_) return;
    telling_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            telling_ = false;
            // A hidden view has no true size yet; it scrolls to the model's row when shown.
            if (!isVisible() || fixed_ < 0) return;
            const int top = shownTop();
            if (top != wantedTop()) act_([g = g_, top] { g->userScroll(top); });
        },
        Qt::QueuedConnection);
}

// A press on the cell that is already current selects nothing new: its click
// is the grid's click all the same, and where that click leaves the editor
// closed it opens it, as a click on the selected cell of an editing grid
// does. The view's own trigger for that click stays off: its opening, put off
// for a possible double click, would come beside this one and fail.
class CurrentCellClick : public QObject {
public:
    CurrentCellClick(QTableWidget* t, ui::StringGrid* g, ActFn act) : QObject(t), t_(t), g_(g), act_(std::move(act)) {
        t->viewport()->installEventFilter(this);
        connect(t, &QTableWidget::cellClicked, this, [this](int r, int c) {
            if (!onCurrent_ || r != g_->row() || c != g_->col()) return;
            onCurrent_ = false;
            act_([g = g_] {
                g->userClick();
                if (!g->EditorMode) g->userOpenEditor();
            });
        });
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::MouseButtonPress) {
            const QModelIndex at = t_->indexAt(static_cast<QMouseEvent*>(e)->position().toPoint());
            onCurrent_ = at.isValid() && at.row() == g_->row() && at.column() == g_->col();
        }
        return false;
    }

private:
    QTableWidget* t_;
    ui::StringGrid* g_;
    ActFn act_;
    bool onCurrent_ = false;
};

// Column borders dragged in the fixed rows' band, where the model allows it:
// the model's width follows every move, and the sync draws it.
class ColumnBorderDrag : public QObject {
public:
    ColumnBorderDrag(GridTable* t, ui::StringGrid* g, ActFn act)
        : QObject(t), t_(t), port_(t->band()->viewport()), g_(g), act_(std::move(act)) {
        port_->setMouseTracking(true);
        port_->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        switch (e->type()) {
        case QEvent::MouseButtonPress: {
            auto* m = static_cast<QMouseEvent*>(e);
            const int c = m->button() == Qt::LeftButton ? borderAt(m->position().toPoint()) : -1;
            if (c < 0) return false;
            col_ = c;
            startX_ = m->position().toPoint().x();
            startWidth_ = t_->columnWidth(c);
            return true;
        }
        case QEvent::MouseMove: {
            auto* m = static_cast<QMouseEvent*>(e);
            const QPoint at = m->position().toPoint();
            if (col_ < 0) {
                if (borderAt(at) >= 0) port_->setCursor(Qt::SplitHCursor);
                else port_->unsetCursor();
                return false;
            }
            const int width = std::max(0, startWidth_ + at.x() - startX_);
            act_([g = g_, c = col_, width] { g->userResizeColumn(c, width); });
            return true;
        }
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            if (col_ < 0) return false;
            if (e->type() == QEvent::MouseButtonRelease) col_ = -1;
            return true;
        case QEvent::Leave:
            if (col_ < 0) port_->unsetCursor();
            return false;
        default: return false;
        }
    }

private:
    static constexpr int kReach = 3;  // pixels either side of a border that grab it

    // The column whose right border is under p; -1 if none.
    int borderAt(const QPoint& p) const {
        if (!g_->ColSizing || !g_->reachable()) return -1;
        int found = -1;
        for (int c = 0; c < t_->columnCount(); ++c) {
            const int w = t_->columnWidth(c);
            if (w <= 0 || t_->isColumnHidden(c)) continue;  // a hidden column stays hidden
            const int right = t_->columnViewportPosition(c) + w;
            if (std::abs(p.x() - right) <= kReach) found = c;
        }
        return found;
    }

    GridTable* t_;
    QWidget* port_;  // the band's
    ui::StringGrid* g_;
    ActFn act_;
    int col_ = -1;  // the column being dragged
    int startX_ = 0, startWidth_ = 0;
};

void setUpGridEditing(GridTable* t, ui::StringGrid* g, ActFn act) {
    t->setItemDelegate(new GridDelegate(t, g, act));
    new CurrentCellClick(t, g, act);
    new ColumnBorderDrag(t, g, std::move(act));
}

}  // namespace

void syncGridEditor(QTableWidget* t, const ui::StringGrid& g) {
    auto* d = dynamic_cast<GridDelegate*>(t->itemDelegate());
    if (!d) return;
    const QModelIndex at = t->model()->index(g.row(), g.col());
    const bool wanted = g.EditorMode && g.Editing && at.isValid();
    if (wanted && !d->isEditing(at)) {
        t->edit(at);
    } else if (!wanted && d->editor()) {
        emit d->closeEditor(d->editor(), QAbstractItemDelegate::NoHint);
    }
}

QWidget* createGrid(Core& fe, ui::StringGrid* g, QWidget* parent) {
    auto* t = new GridTable(
        g, [&fe](std::function<void()> fn) { fe.act(std::move(fn)); }, parent);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setSelectionBehavior(QAbstractItemView::SelectItems);
    // The wheel over the rows, the band and the bar goes by the grid's rules.
    for (QWidget* w : {t->viewport(), t->band()->viewport(), static_cast<QWidget*>(t->verticalScrollBar())})
        fe.watch(w, g);
    QObject::connect(t, &QTableWidget::currentCellChanged, t, [&fe, g](int r, int col, int, int) {
        if (fe.inSync || r < 0 || col < 0) return;
        // Fixed cells cannot be selected; sync puts the current cell back.
        if (r < g->FixedRows || col < g->FixedCols) return fe.act(nullptr);
        if (QGuiApplication::keyboardModifiers() & Qt::ShiftModifier)
            fe.act([g, r, col] { g->userSelectRange(col, r); });
        else fe.act([g, r, col] { g->userSelectCell(col, r); });
    });
    QObject::connect(t, &QTableWidget::itemChanged, t, [&fe, g, t](QTableWidgetItem* item) {
        if (fe.inSync) return;
        fe.act([g, r = t->row(item), col = t->column(item), s = ss(item->text())] { g->userEditCell(col, r, s); });
    });
    setUpGridEditing(t, g, [&fe](std::function<void()> fn) { fe.act(std::move(fn)); });
    return t;
}

void updateGrid(Node& n, ui::StringGrid& g) {
    auto* t = static_cast<QTableWidget*>(n.widget);
    QSignalBlocker block(t);
    if (t->columnCount() != g.colCount()) t->setColumnCount(g.colCount());
    if (t->rowCount() != g.rowCount()) t->setRowCount(g.rowCount());
    // A click on the selected cell opens the editor through the model (see
    // CurrentCellClick), not through the view as well.
    auto triggers = g.Editing ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                    QAbstractItemView::AnyKeyPressed
                              : QAbstractItemView::NoEditTriggers;
    if (t->editTriggers() != triggers) t->setEditTriggers(triggers);
    for (int c = 0; c < g.colCount(); ++c) {
        int w = c < static_cast<int>(g.ColWidths.size()) ? g.ColWidths[static_cast<std::size_t>(c)] : 64;
        if (t->columnWidth(c) != w) t->setColumnWidth(c, w);
    }
    if (t->verticalHeader()->defaultSectionSize() != g.DefaultRowHeight)
        t->verticalHeader()->setDefaultSectionSize(g.DefaultRowHeight);
    Qt::ItemFlags fixedFlags = Qt::ItemIsEnabled;
    Qt::ItemFlags cellFlags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (g.Editing) cellFlags |= Qt::ItemIsEditable;
    for (int r = 0; r < g.rowCount(); ++r) {
        for (int c = 0; c < g.colCount(); ++c) {
            QTableWidgetItem* item = t->item(r, c);
            if (!item) {
                item = new QTableWidgetItem;
                t->setItem(r, c, item);
            }
            bool fixed = r < g.FixedRows || c < g.FixedCols;
            Qt::ItemFlags flags = fixed ? fixedFlags : cellFlags;
            if (item->flags() != flags || item->data(Qt::UserRole).toBool() != fixed) {
                item->setFlags(flags);
                item->setData(Qt::UserRole, fixed);
                item->setBackground(fixed ? QBrush(toQColor(ui::kBtnFaceColor)) : QBrush());
            }
            QString v = qs(g.cell(c, r));
            if (item->text() != v) item->setText(v);
        }
    }
    auto mode = g.RangeSelect ? QAbstractItemView::ContiguousSelection : QAbstractItemView::SingleSelection;
    if (t->selectionMode() != mode) t->setSelectionMode(mode);
    auto behaviour = g.RowSelect ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems;
    if (t->selectionBehavior() != behaviour) t->setSelectionBehavior(behaviour);
    if (t->currentRow() != g.row() || t->currentColumn() != g.col()) {
        t->setCurrentCell(g.row(), g.col(), QItemSelectionModel::NoUpdate);
        n.selTop = -1;
    }
    if (n.selTop != g.selectionTop() || n.selBottom != g.selectionBottom() || n.selCol != g.col() ||
        n.rowSelect != g.RowSelect) {
        int left = g.RowSelect ? 0 : g.col(), right = g.RowSelect ? g.colCount() - 1 : g.col();
        QItemSelection sel(t->model()->index(g.selectionTop(), left), t->model()->index(g.selectionBottom(), right));
        t->selectionModel()->select(sel, QItemSelectionModel::ClearAndSelect);
        n.selTop = g.selectionTop();
        n.selBottom = g.selectionBottom();
        n.selCol = g.col();
        n.rowSelect = g.RowSelect;
    }
    // After the current cell, which scrolls into view: a top row the model wrote wins.
    static_cast<GridTable*>(t)->syncRows();
    syncGridEditor(t, g);
    applyColor(n, t, QPalette::Base);
}

}  // namespace qtfront
