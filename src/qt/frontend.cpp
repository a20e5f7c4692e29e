#include "qt/frontend.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <unordered_map>

#include <QAction>
#include <QAbstractButton>
#include <QApplication>
#include <QBitmap>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>
#include <QWindow>

#include "qt/convert.h"
#include "qt/grid.h"
#include "ui/application.h"

namespace qtfront {

namespace {

using ui::Kind;

// What the front end keeps per drawn control, with the values it last wrote
// where Qt cannot be asked cheaply.
struct Node {
    ui::Control* control = nullptr;
    QWidget* widget = nullptr;     // at the control's geometry; a form's client area
    QWidget* container = nullptr;  // parent of the children's widgets
    std::uint64_t revision = 0;
    bool fontSet = false;
    ui::Font font;
    bool colorSet = false;
    std::uint32_t color = 0;
    int visible = -1, enabled = -1;  // -1: not written yet
    int wheelRest = 0;               // scroll boxes and grids: delta short of a notch
    // Grids: the selection and top row last written.
    int selTop = -1, selBottom = -1, selCol = -1, topRow = -1, topRowRows = -1;
    bool rowSelect = false;

    // Forms.
    QWidget* window = nullptr;
    QMenuBar* menuBar = nullptr;
    ui::MainMenu* menuOf = nullptr;
    bool shown = false;
    QPoint pos;
    QSize size;
    int borderIcons = -1;
    // Until then (front-end clock), an activation of the window is the system
    // answering the program's own show, raise or hide, not a person's move.
    std::int64_t echoUntil = -1;

    // Menu items.
    QAction* action = nullptr;
    QMenu* menu = nullptr;
    QWidget* menuParent = nullptr;
};

bool hasMenuChildren(const ui::Control& c) {
    return std::any_of(c.children().begin(), c.children().end(),
                       [](const ui::Control* k) { return k->kind() == Kind::MenuItem; });
}

// Button pictures: the colour of the bottom-left pixel is transparent.
QPixmap glyph(const std::string& path) {
    QImage img(qs(path));
    if (img.isNull()) return {};
    QPixmap pm = QPixmap::fromImage(img);
    pm.setMask(QBitmap::fromImage(img.createMaskFromColor(img.pixel(0, img.height() - 1), Qt::MaskInColor)));
    return pm;
}

// How long the system may take to activate a window the program showed.
constexpr std::int64_t kActivationEchoMs = 500;

}  // namespace

class FrontEnd::Impl : public QObject {
public:
    explicit Impl(ui::Application& a) : app(a) {
        clock.start();
        base = app.now();
        // The model centres windows on this desktop.
        if (QScreen* s = QGuiApplication::primaryScreen()) {
            app.ScreenWidth = s->geometry().width();
            app.ScreenHeight = s->geometry().height();
        }
        timer.setSingleShot(true);
        timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer, &QTimer::timeout, this, [this] { onTimeout(); });
        app.OnIdle = [this] {
            if (suppressIdle) return;
            sync();
        };
    }

    ~Impl() override {
        dying = true;
        app.OnIdle = nullptr;
        timer.stop();
        for (auto& [c, n] : nodes)
            if (n.window) delete n.window;
    }

    ui::Application& app;
    QElapsedTimer clock;
    std::int64_t base = 0;
    QTimer timer;
    std::unordered_map<const ui::Control*, Node> nodes;
    std::unordered_map<const QObject*, ui::Control*> watched;  // event filter targets
    bool inSync = false, again = false, suppressIdle = false, dying = false, quitPosted = false;
    bool windowsChanged = false;  // this sync showed, raised or hid a window
    bool tabOrderStale = false;   // widgets were created since the tab order was set
    std::uint64_t syncs = 0;

    Node* find(const ui::Control* c) {
        auto it = nodes.find(c);
        return it == nodes.end() ? nullptr : &it->second;
    }

    std::int64_t nowMs() const { return std::max<std::int64_t>(app.now(), base + clock.elapsed()); }

    void arm() {
        auto due = app.nextDue();
        if (!due || app.terminated()) {
            timer.stop();
            return;
        }
        std::int64_t ms = std::clamp<std::int64_t>(*due - nowMs(), 0, INT_MAX);
        timer.start(static_cast<int>(ms));
    }

    void onTimeout() {
        // Timers firing inside a modal box opened by an earlier step must redraw.
        bool saved = suppressIdle;
        suppressIdle = false;
        app.runDue(nowMs());
        suppressIdle = saved;
        arm();
    }

    // A person's action: the clock is brought up to date first (timers that
    // fell due wait for the next turn, as input comes first), then the action
    // runs; the widgets are always resynced so that whatever the model refused
    // is put back.
    void act(std::function<void()> fn) {
        if (dying) return;
        if (inSync) {
            QMetaObject::invokeMethod(this, [this, fn] { act(fn); }, Qt::QueuedConnection);
            return;
        }
        app.setClock(nowMs());
        std::uint64_t before = syncs;
        if (fn) fn();
        if (syncs == before) sync();
    }

    void sync() {
        if (dying) return;
        if (inSync) {
            again = true;
            return;
        }
        inSync = true;
        do {
            again = false;
            for (const auto& f : app.forms()) syncForm(*f);
        } while (again);
        inSync = false;
        if (windowsChanged) {
            windowsChanged = false;
            activateModelWindow();
        }
        ++syncs;
        arm();
        if (app.terminated() && !quitPosted) {
            // exit, not quit: quit would first try to close every window, which
            // the model answers. Queued so that it also ends a loop not yet started.
            quitPosted = true;
            QMetaObject::invokeMethod(qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
        }
    }

    // --- Creation

    Node& createForm(ui::Form& f) {
        Node& n = nodes[&f];
        n.control = &f;
        n.window = new QWidget(nullptr, Qt::Window);
        n.window->setObjectName(qs(f.name()));
        n.window->setProperty(kFormProperty, QVariant::fromValue(reinterpret_cast<quintptr>(&f)));
        n.window->setAutoFillBackground(true);
        n.widget = n.container = new QWidget(n.window);
        n.widget->setAutoFillBackground(true);
        n.revision = f.revision();
        watched[n.window] = &f;
        n.window->installEventFilter(this);
        return n;
    }

    Node* create(ui::Control* c, QWidget* parent) {
        QWidget* w = nullptr;
        QWidget* container = nullptr;
        switch (c->kind()) {
        case Kind::Panel:
        case Kind::ToolBar:
            w = new QFrame(parent);
            w->setAutoFillBackground(true);
            break;
        case Kind::GroupBox:
            w = new QGroupBox(parent);
            break;
        case Kind::ScrollBox: {
            auto* area = new QScrollArea(parent);
            area->setFrameShape(QFrame::NoFrame);
            area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            area->setWidgetResizable(false);
            area->setFocusPolicy(Qt::NoFocus);  // a scroll box is no tab stop; its controls are
            container = new QWidget;
            area->setWidget(container);
            auto* box = static_cast<ui::ScrollBox*>(c);
            for (QObject* o : {static_cast<QObject*>(area->viewport()), static_cast<QObject*>(area->verticalScrollBar())}) {
                watched[o] = c;
                o->installEventFilter(this);
            }
            // Dragging the bar, keys, focus moves: the model learns the new position.
            QObject::connect(area->verticalScrollBar(), &QScrollBar::valueChanged, area, [this, box](int v) {
                if (inSync || v == box->scrollPos()) return;
                act([this, box, v] { app.dispatch([box, v] { box->setScrollPos(v); }); });
            });
            w = area;
            break;
        }
        case Kind::Label: {
            auto* l = new QLabel(parent);
            l->setTextFormat(Qt::PlainText);
            l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            w = l;
            break;
        }
        case Kind::Edit: {
            auto* e = new QLineEdit(parent);
            auto* m = static_cast<ui::Edit*>(c);
            QObject::connect(e, &QLineEdit::textEdited, e,
                             [this, m](const QString& t) { act([m, s = ss(t)] { m->userSetText(s); }); });
            watched[e] = c;
            e->installEventFilter(this);
            w = e;
            break;
        }
        case Kind::Memo:
        case Kind::RichEdit: {
            auto* p = new QPlainTextEdit(parent);
            auto* m = static_cast<ui::Memo*>(c);
            QObject::connect(p, &QPlainTextEdit::textChanged, p, [this, m, p] {
                if (inSync) return;
                act([m, s = ss(p->toPlainText())] { m->userSetText(s); });
            });
            w = p;
            break;
        }
        case Kind::ComboBox: {
            auto* cb = new QComboBox(parent);
            cb->setEditable(true);
            cb->setCompleter(nullptr);
            cb->setInsertPolicy(QComboBox::NoInsert);
            auto* m = static_cast<ui::ComboBox*>(c);
            QObject::connect(cb, &QComboBox::activated, cb, [this, m, cb](int i) {
                if (inSync) return;
                // Leaving the edit field re-announces a typed item: not a pick.
                if (i < 0 || i >= m->Items.count() || m->text() == m->Items[i]) return;
                act([m, i] { m->userPick(i); });
            });
            QObject::connect(cb->lineEdit(), &QLineEdit::textEdited, cb,
                             [this, m](const QString& t) { act([m, s = ss(t)] { m->userSetText(s); }); });
            watched[cb] = c;
            cb->installEventFilter(this);
            w = cb;
            break;
        }
        case Kind::CheckBox: {
            auto* b = new QCheckBox(parent);
            auto* m = static_cast<ui::CheckBox*>(c);
            QObject::connect(b, &QCheckBox::clicked, b, [this, m] { act([m] { m->userClick(); }); });
            w = b;
            break;
        }
        case Kind::Button:
        case Kind::SpeedButton: {
            QAbstractButton* b = nullptr;
            if (c->kind() == Kind::Button) {
                auto* push = new QPushButton(parent);
                push->setAutoDefault(false);
                b = push;
            } else {
                b = new QToolButton(parent);
            }
            auto* m = static_cast<ui::Button*>(c);
            QObject::connect(b, &QAbstractButton::clicked, b, [this, m] { act([m] { m->userClick(); }); });
            w = b;
            break;
        }
        case Kind::StringGrid: {
            auto* t = new QTableWidget(parent);
            t->horizontalHeader()->hide();
            t->verticalHeader()->hide();
            t->horizontalHeader()->setMinimumSectionSize(1);
            t->verticalHeader()->setMinimumSectionSize(1);
            t->setSelectionMode(QAbstractItemView::SingleSelection);
            t->setSelectionBehavior(QAbstractItemView::SelectItems);
            auto* g = static_cast<ui::StringGrid*>(c);
            watched[t->viewport()] = c;
            t->viewport()->installEventFilter(this);
            QObject::connect(t, &QTableWidget::currentCellChanged, t, [this, g](int r, int col, int, int) {
                if (inSync || r < 0 || col < 0) return;
                // Fixed cells cannot be selected; sync puts the current cell back.
                if (r < g->FixedRows || col < g->FixedCols) return act(nullptr);
                if (QGuiApplication::keyboardModifiers() & Qt::ShiftModifier)
                    act([g, r, col] { g->userSelectRange(col, r); });
                else
                    act([g, r, col] { g->userSelectCell(col, r); });
            });
            QObject::connect(t, &QTableWidget::itemChanged, t, [this, g, t](QTableWidgetItem* item) {
                if (inSync) return;
                act([g, r = t->row(item), col = t->column(item), s = ss(item->text())] {
                    g->userEditCell(col, r, s);
                });
            });
            setUpGridEditing(t, g, [this](std::function<void()> fn) { act(std::move(fn)); });
            w = t;
            break;
        }
        default:
            return nullptr;
        }
        w->setObjectName(qs(c->name()));
        Node& n = nodes[c];
        n.control = c;
        n.widget = w;
        n.container = container ? container : w;
        return &n;
    }

    // --- Updating

    void applyFont(Node& n) {
        const ui::Font& f = n.control->font;
        if (n.fontSet && n.font == f) return;
        n.widget->setFont(toQFont(f));
        // Every widget gets its own text colour so that none inherits a parent's.
        QPalette p = n.widget->palette();
        QColor col = toQColor(f.color);
        for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) p.setColor(role, col);
        n.widget->setPalette(p);
        n.font = f;
        n.fontSet = true;
    }

    void applyColor(Node& n, QWidget* w, QPalette::ColorRole role) {
        std::uint32_t c = n.control->Color;
        if (n.colorSet && n.color == c) return;
        QPalette p = w->palette();
        p.setColor(role, toQColor(c));
        w->setPalette(p);
        n.color = c;
        n.colorSet = true;
    }

    void applyCommon(Node& n) {
        ui::Control& c = *n.control;
        QWidget* w = n.widget;
        QRect r(c.Left, c.Top, std::max(0, c.Width), std::max(0, c.Height));
        if (w->geometry() != r) w->setGeometry(r);
        if (n.enabled != int(c.Enabled)) {
            if (!c.Enabled) dropFocusWithin(w);
            w->setEnabled(c.Enabled);
            n.enabled = c.Enabled;
        }
        if (n.visible != int(c.Visible)) {
            if (!c.Visible) dropFocusWithin(w);
            w->setVisible(c.Visible);
            n.visible = c.Visible;
        }
        QString hint = c.ShowHint ? qs(c.Hint) : QString();
        if (w->toolTip() != hint) w->setToolTip(hint);
        applyFont(n);
    }

    // A control the model takes away loses the focus, as in the original
    // toolkit; Qt would pass it to the next control and scroll a scroll box
    // to that one behind the model's back.
    static void dropFocusWithin(QWidget* w) {
        QWidget* f = w->window()->focusWidget();
        if (f && (f == w || w->isAncestorOf(f))) f->clearFocus();
    }

    void update(Node& n) {
        ui::Control& c = *n.control;
        applyCommon(n);
        switch (c.kind()) {
        case Kind::Panel: {
            auto* f = static_cast<QFrame*>(n.widget);
            int style = static_cast<ui::Panel&>(c).Border ? (QFrame::Panel | QFrame::Raised) : QFrame::NoFrame;
            if (f->frameStyle() != style) f->setFrameStyle(style);
            applyColor(n, f, QPalette::Window);
            break;
        }
        case Kind::ToolBar:
            applyColor(n, n.widget, QPalette::Window);
            break;
        case Kind::GroupBox: {
            auto* g = static_cast<QGroupBox*>(n.widget);
            QString t = qs(c.caption());
            if (g->title() != t) g->setTitle(t);
            g->setAutoFillBackground(c.Color != ui::kBtnFaceColor);
            applyColor(n, g, QPalette::Window);
            break;
        }
        case Kind::ScrollBox: updateScrollBox(n, static_cast<ui::ScrollBox&>(c)); break;
        case Kind::Label: {
            auto* l = static_cast<QLabel*>(n.widget);
            QString t = qs(c.caption());
            if (l->text() != t) l->setText(t);
            // Labels show their parent through unless given a colour of their own.
            l->setAutoFillBackground(c.Color != ui::kBtnFaceColor);
            applyColor(n, l, QPalette::Window);
            break;
        }
        case Kind::Edit: updateEdit(n, static_cast<ui::Edit&>(c)); break;
        case Kind::Memo:
        case Kind::RichEdit: updateMemo(n, static_cast<ui::Memo&>(c)); break;
        case Kind::ComboBox: updateCombo(n, static_cast<ui::ComboBox&>(c)); break;
        case Kind::CheckBox: {
            auto* b = static_cast<QCheckBox*>(n.widget);
            auto& m = static_cast<ui::CheckBox&>(c);
            QSignalBlocker block(b);
            QString t = qs(m.caption());
            if (b->text() != t) b->setText(t);
            if (b->isChecked() != m.checked()) b->setChecked(m.checked());
            break;
        }
        case Kind::Button: {
            auto* b = static_cast<QPushButton*>(n.widget);
            QString t = qs(c.caption());
            if (b->text() != t) b->setText(t);
            break;
        }
        case Kind::SpeedButton: updateSpeedButton(n, static_cast<ui::SpeedButton&>(c)); break;
        case Kind::StringGrid: updateGrid(n, static_cast<ui::StringGrid&>(c)); break;
        default: break;
        }
        if (c.kind() != Kind::SpeedButton && c.revision() != n.revision) {
            n.revision = c.revision();
            n.widget->raise();  // bringToFront
        }
    }

    void updateScrollBox(Node& n, ui::ScrollBox& box) {
        auto* area = static_cast<QScrollArea*>(n.widget);
        applyColor(n, n.container, QPalette::Window);
        // Children sit in content coordinates; the bar range is the model's.
        QSize content(std::max(0, box.Width), std::max(box.Height, box.contentHeight()));
        if (n.container->size() != content) n.container->resize(content);
        QScrollBar* bar = area->verticalScrollBar();
        if (bar->minimum() != 0 || bar->maximum() != box.maxScroll()) bar->setRange(0, box.maxScroll());
        if (bar->value() != box.scrollPos()) bar->setValue(box.scrollPos());
    }

    void updateEdit(Node& n, ui::Edit& m) {
        auto* e = static_cast<QLineEdit*>(n.widget);
        QSignalBlocker block(e);
        QString t = qs(m.text());
        if (e->text() != t) e->setText(t);
        if (e->isReadOnly() != m.ReadOnly) e->setReadOnly(m.ReadOnly);
        auto echo = m.PasswordChar.empty() ? QLineEdit::Normal : QLineEdit::Password;
        if (e->echoMode() != echo) e->setEchoMode(echo);
        Qt::Alignment align = (m.Centered ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter;
        if (e->alignment() != align) e->setAlignment(align);
        if (e->hasFrame() != m.Border) e->setFrame(m.Border);
        applyColor(n, e, QPalette::Base);
    }

    void updateMemo(Node& n, ui::Memo& m) {
        auto* p = static_cast<QPlainTextEdit*>(n.widget);
        QSignalBlocker block(p);
        // Compared as lines: a line break just typed at the end is no change.
        ui::StringList shown;
        shown.setText(ss(p->toPlainText()));
        if (!(shown == m.Lines)) {
            QStringList lines;
            for (const std::string& l : m.Lines.items()) lines << qs(l);
            p->setPlainText(lines.join('\n'));
        }
        if (p->isReadOnly() != m.ReadOnly) p->setReadOnly(m.ReadOnly);
        auto wrap = m.WordWrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap;
        if (p->lineWrapMode() != wrap) p->setLineWrapMode(wrap);
        applyColor(n, p, QPalette::Base);
    }

    void updateCombo(Node& n, ui::ComboBox& m) {
        auto* cb = static_cast<QComboBox*>(n.widget);
        QLineEdit* le = cb->lineEdit();
        QSignalBlocker block(cb), blockEdit(le);
        QString t = qs(m.text());
        // Rebuilding the list empties the field; a person typing keeps the cursor.
        const QString before = le->text();
        const int cursor = le->cursorPosition(), selStart = le->selectionStart(), selLength = le->selectionLength();
        bool same = cb->count() == m.Items.count();
        for (int i = 0; same && i < m.Items.count(); ++i) same = cb->itemText(i) == qs(m.Items[i]);
        if (!same) {
            QStringList items;
            for (const std::string& s : m.Items.items()) items << qs(s);
            cb->clear();
            cb->addItems(items);
        }
        if (le->text() != t) {
            int i = m.itemIndex();
            if (i >= 0 && cb->currentIndex() != i) cb->setCurrentIndex(i);
            if (le->text() != t) cb->setEditText(t);
            if (t == before) {
                if (selLength > 0 && cursor == selStart) le->setSelection(selStart + selLength, -selLength);
                else if (selLength > 0) le->setSelection(selStart, selLength);
                else le->setCursorPosition(cursor);
            }
        }
        if (cb->maxVisibleItems() != std::max(1, m.DropDownCount)) cb->setMaxVisibleItems(std::max(1, m.DropDownCount));
        applyColor(n, cb, QPalette::Base);
    }

    void updateSpeedButton(Node& n, ui::SpeedButton& m) {
        auto* b = static_cast<QToolButton*>(n.widget);
        QString t = qs(m.caption());
        if (b->text() != t) b->setText(t);
        if (b->autoRaise() != m.Flat) b->setAutoRaise(m.Flat);
        if (n.revision != m.revision()) {
            n.revision = m.revision();
            QPixmap pm = m.picture().empty() ? QPixmap() : glyph(m.picture());
            b->setIcon(pm.isNull() ? QIcon() : QIcon(pm));
            if (!pm.isNull()) b->setIconSize(pm.size());
        }
        auto style = b->icon().isNull() ? Qt::ToolButtonTextOnly
                     : t.isEmpty()      ? Qt::ToolButtonIconOnly
                                        : Qt::ToolButtonTextBesideIcon;
        if (b->toolButtonStyle() != style) b->setToolButtonStyle(style);
    }

    void updateGrid(Node& n, ui::StringGrid& g) {
        auto* t = static_cast<QTableWidget*>(n.widget);
        QSignalBlocker block(t);
        if (t->columnCount() != g.colCount()) t->setColumnCount(g.colCount());
        if (t->rowCount() != g.rowCount()) t->setRowCount(g.rowCount());
        auto triggers = g.Editing ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                        QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked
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
        // The rows above the top row are out of view; past the last row none shows.
        if (n.topRow != g.TopRow || n.topRowRows != g.rowCount()) {
            for (int r = g.FixedRows; r < g.rowCount(); ++r)
                if (t->isRowHidden(r) != (r < g.TopRow)) t->setRowHidden(r, r < g.TopRow);
            n.topRow = g.TopRow;
            n.topRowRows = g.rowCount();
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
        syncGridEditor(t, g);
        applyColor(n, t, QPalette::Base);
    }

    // --- Menus

    void dropMenu(Node& fn) {
        if (fn.menuOf) {
            std::function<void(const ui::Control&)> forget = [&](const ui::Control& c) {
                for (const ui::Control* k : c.children()) {
                    forget(*k);
                    nodes.erase(k);
                }
            };
            forget(*fn.menuOf);
        }
        delete fn.menuBar;
        fn.menuBar = nullptr;
        fn.menuOf = nullptr;
    }

    void syncMenu(Node& fn, ui::Form& f) {
        if (f.Menu != fn.menuOf) {
            dropMenu(fn);
            if (f.Menu) {
                fn.menuBar = new QMenuBar(fn.window);
                fn.menuBar->setNativeMenuBar(false);
                fn.menuBar->setObjectName(qs(f.Menu->name()));
                fn.menuOf = f.Menu;
            }
        }
        if (!f.Menu) return;
        fn.menuBar->setVisible(f.Menu->Visible);
        syncMenuItems(*f.Menu, fn.menuBar);
    }

    void syncMenuItems(ui::Control& parent, QWidget* into) {
        for (ui::Control* c : parent.children()) {
            if (c->kind() != Kind::MenuItem) continue;
            auto* item = static_cast<ui::MenuItem*>(c);
            Node* n = find(c);
            if (!n) {
                n = &nodes[c];
                n->control = c;
                n->menuParent = into;
                n->action = new QAction(into);
                n->action->setObjectName(qs(c->name()));
                QObject::connect(n->action, &QAction::triggered, n->action,
                                 [this, item] { act([item] { item->userClick(); }); });
                into->addAction(n->action);
            }
            if (!n->menu && hasMenuChildren(*c)) {
                n->menu = new QMenu(into);
                n->menu->setObjectName(qs(c->name()) + "_menu");
                // An item that opens a submenu is clicked as it opens.
                QObject::connect(n->menu, &QMenu::aboutToShow, n->menu,
                                 [this, item] { act([item] { item->userClick(); }); });
                n->action->setMenu(n->menu);
            }
            QAction* a = n->action;
            bool separator = c->caption() == "-";
            if (a->isSeparator() != separator) a->setSeparator(separator);
            QString t = qs(c->caption());
            if (a->text() != t) a->setText(t);
            if (a->isVisible() != c->Visible) a->setVisible(c->Visible);
            if (a->isEnabled() != c->Enabled) a->setEnabled(c->Enabled);
            if (n->menu) syncMenuItems(*c, n->menu);
        }
    }

    // --- Forms and trees

    // A control gets its widget when it is first visible; until then neither
    // it nor anything inside it costs a widget.
    void syncChildren(ui::Control& parent, QWidget* container) {
        const auto& kids = parent.children();
        for (std::size_t i = 0; i < kids.size(); ++i) {
            ui::Control* c = kids[i];
            Node* n = find(c);
            if (!n) {
                if (!c->Visible) continue;
                switch (c->kind()) {
                case Kind::MainMenu:
                case Kind::MenuItem:
                case Kind::Timer:
                case Kind::WebBrowser:
                case Kind::Form: continue;
                default: n = create(c, container);
                }
                if (!n) continue;
                stackInPlace(*n, kids, i);
                tabOrderStale = true;
            }
            update(*n);
            syncChildren(*c, n->container);
        }
    }

    // Tab goes through a window's controls in reading order: by rows from the
    // top, then from the left; a container's controls take its place.
    // Hidden and disabled widgets are skipped by Qt itself.
    void setReadingTabOrder(ui::Form& f) {
        std::vector<QWidget*> chain;
        collectTabStops(f, chain);
        for (std::size_t i = 1; i < chain.size(); ++i) QWidget::setTabOrder(chain[i - 1], chain[i]);
    }

    void collectTabStops(const ui::Control& parent, std::vector<QWidget*>& chain) {
        std::vector<ui::Control*> kids;
        for (ui::Control* c : parent.children())
            if (Node* n = find(c); n && n->widget) kids.push_back(c);
        std::stable_sort(kids.begin(), kids.end(), [](const ui::Control* a, const ui::Control* b) {
            return a->Top != b->Top ? a->Top < b->Top : a->Left < b->Left;
        });
        // A control that starts above the middle of a row's first one belongs to that row.
        for (std::size_t start = 0; start < kids.size();) {
            std::size_t end = start + 1;
            const int rowMiddle = kids[start]->Top + std::max(1, kids[start]->Height) / 2;
            while (end < kids.size() && kids[end]->Top < rowMiddle) ++end;
            std::stable_sort(kids.begin() + static_cast<std::ptrdiff_t>(start), kids.begin() + static_cast<std::ptrdiff_t>(end),
                             [](const ui::Control* a, const ui::Control* b) { return a->Left < b->Left; });
            start = end;
        }
        for (ui::Control* c : kids) {
            QWidget* w = find(c)->widget;
            if (w->focusPolicy() & Qt::TabFocus) chain.push_back(w);
            collectTabStops(*c, chain);
        }
    }

    // A widget created late goes under its later siblings, as if it had been
    // created in its place.
    void stackInPlace(Node& n, const std::vector<ui::Control*>& kids, std::size_t i) {
        for (std::size_t j = i + 1; j < kids.size(); ++j)
            if (Node* later = find(kids[j]); later && later->widget && later->widget->parentWidget() == n.widget->parentWidget()) {
                n.widget->stackUnder(later->widget);
                return;
            }
    }

    void syncForm(ui::Form& f) {
        Node* n = find(&f);
        if (!n) {
            if (!f.Visible) return;
            n = &createForm(f);
        }
        QWidget* win = n->window;
        if (!f.Visible) {
            if (n->visible != 0) {
                bool wasActive = QApplication::activeWindow() == win;
                win->hide();
                windowsChanged = true;
                // The system activates some other window in its place.
                if (wasActive) expectActivationOfAll();
            }
            n->visible = 0;
            return;
        }
        QString title = qs(f.caption());
        if (win->windowTitle() != title) win->setWindowTitle(title);
        if (n->enabled != int(f.Enabled)) {
            win->setEnabled(f.Enabled);
            n->enabled = f.Enabled;
        }
        if (n->borderIcons != int(f.BorderIcons)) {
            Qt::WindowFlags flags = Qt::Window;
            if (!f.BorderIcons) flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
            win->setWindowFlags(flags);  // hides the window
            n->borderIcons = f.BorderIcons;
            n->visible = -1;
        }
        applyFont(*n);
        applyColor(*n, n->widget, QPalette::Window);
        {
            QPalette p = win->palette();
            p.setColor(QPalette::Window, toQColor(f.Color));
            if (win->palette().color(QPalette::Window) != p.color(QPalette::Window)) win->setPalette(p);
        }
        syncMenu(*n, f);

        int cw = std::max(0, f.clientWidth()), ch = std::max(0, f.clientHeight());
        int menuH = n->menuBar && f.Menu->Visible ? n->menuBar->sizeHint().height() : 0;
        if (n->menuBar && n->menuBar->geometry() != QRect(0, 0, cw, menuH)) n->menuBar->setGeometry(0, 0, cw, menuH);
        QRect client(0, menuH, cw, ch);
        if (n->widget->geometry() != client) n->widget->setGeometry(client);
        QSize size(std::max(1, cw), std::max(1, menuH + ch));
        if (size != n->size) {
            n->size = size;
            win->resize(size);
        }

        tabOrderStale = false;
        syncChildren(f, n->widget);
        if (tabOrderStale) setReadingTabOrder(f);

        // Only the model's moves are applied, so a person's stay.
        QPoint pos(f.Left, f.Top);
        if (!n->shown || pos != n->pos) {
            win->move(pos);
            n->pos = pos;
        }

        bool wasShown = n->visible == 1;
        if (!wasShown) {
            keepAboveMainWindow(f, *win);
            if (!n->shown && f.State == ui::WindowState::Maximized) win->showMaximized();
            else win->show();
            n->visible = 1;
            n->shown = true;
            expectActivation(*n);
        }
        if (f.revision() != n->revision) {
            n->revision = f.revision();
            if (wasShown) {
                win->raise();
                windowsChanged = true;
                if (QApplication::activeWindow() != win) {
                    win->activateWindow();
                    expectActivation(*n);
                }
            }
        }
    }

    // Secondary windows stay above the main window, so that one closing never
    // leaves another behind it. Set at every show: a change of window flags
    // makes a new native window.
    void keepAboveMainWindow(ui::Form& f, QWidget& win) {
        ui::Form* main = app.mainForm();
        Node* m = main && main != &f ? find(main) : nullptr;
        if (!m || !m->window) return;
        m->window->winId();
        win.winId();
        if (QWindow* h = win.windowHandle()) h->setTransientParent(m->window->windowHandle());
    }

    // --- Activation: the model decides which window is active

    void expectActivation(Node& n) {
        n.echoUntil = clock.elapsed() + kActivationEchoMs;
        windowsChanged = true;
    }

    void expectActivationOfAll() {
        for (auto& [c, n] : nodes)
            if (n.window && n.visible == 1) expectActivation(n);
    }

    // Puts the system's activation on the model's active window, so that of
    // several windows shown in one turn the last one shown stays in front.
    void activateModelWindow() {
        if (QApplication::activeModalWidget()) return;  // the box stays in front; its end reactivates
        ui::Form* f = app.activeForm();
        Node* n = f ? find(f) : nullptr;
        if (!n || !n->window || n->visible != 1 || QApplication::activeWindow() == n->window) return;
        n->echoUntil = clock.elapsed() + kActivationEchoMs;
        n->window->raise();
        n->window->activateWindow();
    }

    void windowActivated(ui::Form& f) {
        Node* n = find(&f);
        bool echo = n && n->echoUntil >= clock.elapsed();
        if (n) n->echoUntil = -1;
        if (&f == app.activeForm()) return;
        if (QApplication::activeModalWidget()) return;  // a box holds the program; its end reactivates
        // Neither the system's answer to the program's own window changes nor
        // a window a person cannot reach moves the model's activation.
        if (echo || !f.Visible || !f.Enabled) {
            activateModelWindow();
            return;
        }
        act([this, &f] { app.dispatch([this, &f] { app.activate(&f); }); });
    }

    // --- Events a person causes on windows, combo boxes and scroll boxes

    bool eventFilter(QObject* o, QEvent* e) override {
        if (dying) return false;
        auto it = watched.find(o);
        if (it == watched.end()) return false;
        ui::Control* c = it->second;
        switch (e->type()) {
        case QEvent::Wheel:
            if (c->kind() == Kind::ComboBox) {
                if (!static_cast<ui::ComboBox*>(c)->IgnoreWheel) return false;
                e->accept();  // swallowed: no pick, and the parent does not scroll
                return true;
            }
            if (c->kind() == Kind::ScrollBox) {
                wheel(*static_cast<ui::ScrollBox*>(c), static_cast<QWheelEvent*>(e)->angleDelta().y());
                e->accept();
                return true;
            }
            if (c->kind() == Kind::StringGrid) {
                // A grid with wheel handlers scrolls by the model's top row; others as Qt does.
                auto* g = static_cast<ui::StringGrid*>(c);
                if (!g->OnMouseWheelDown && !g->OnMouseWheelUp) return false;
                wheel(*g, static_cast<QWheelEvent*>(e)->angleDelta().y());
                e->accept();
                return true;
            }
            return false;
        case QEvent::Resize:
            if (c->kind() == Kind::Form && o == find(c)->window) windowResized(*static_cast<ui::Form*>(c));
            return false;
        case QEvent::WindowActivate:
            if (c->kind() == Kind::Form) windowActivated(*static_cast<ui::Form*>(c));
            return false;
        case QEvent::KeyPress:
            if (c->kind() == Kind::Edit)
                return refusesKey(*static_cast<ui::Edit*>(c), *static_cast<QLineEdit*>(o), *static_cast<QKeyEvent*>(e));
            return false;
        case QEvent::Close:
            if (c->kind() == Kind::Form) {
                auto* f = static_cast<ui::Form*>(c);
                // The model decides; it hides the window through sync.
                e->ignore();
                if (f == app.mainForm() && !f->Enabled) return true;
                act([f] { f->application().dispatch([f] { f->close(); }); });
                return true;
            }
            return false;
        default:
            return false;
        }
    }

    // A person (or the system) resized the window: the model takes the new
    // client size and its docked regions follow at the end of the turn.
    void windowResized(ui::Form& f) {
        Node* n = find(&f);
        if (inSync || !n || !n->window || n->window->size() == n->size) return;
        const QSize now = n->window->size();
        n->size = now;
        int menuH = n->menuBar && f.Menu && f.Menu->Visible ? n->menuBar->sizeHint().height() : 0;
        act([this, &f, cw = now.width(), ch = std::max(0, now.height() - menuH)] {
            app.dispatch([&f, cw, ch] {
                f.setClientWidth(cw);
                f.setClientHeight(ch);
            });
        });
    }

    // Digits-only and the length limit stop keys typed, not a paste (which
    // Qt's validator and maximum length would also cut).
    static bool refusesKey(const ui::Edit& m, const QLineEdit& e, const QKeyEvent& k) {
        const QString typed = k.text();
        if (typed.isEmpty() || !typed.at(0).isPrint()) return false;
        // Shortcuts (Ctrl+V pastes); Ctrl+Alt is AltGr typing a character.
        auto mods = k.modifiers();
        if ((mods & (Qt::ControlModifier | Qt::MetaModifier)) && !(mods & Qt::AltModifier)) return false;
        if (m.NumbersOnly && std::any_of(typed.begin(), typed.end(), [](QChar ch) { return ch < u'0' || ch > u'9'; }))
            return true;
        return m.MaxLength > 0 && e.text().size() - e.selectedText().size() + typed.size() > m.MaxLength;
    }

    // ScrollBox1MouseWheelDown and the other wheel handlers of scroll boxes and grids.
    template <class C>
    void wheel(C& box, int angleY) {
        Node* n = find(&box);
        if (!n) return;
        // Positive notches go down; angleDelta is positive away from the person.
        n->wheelRest -= angleY;
        int notches = n->wheelRest / 120;
        n->wheelRest -= notches * 120;
        if (notches == 0) return;
        if constexpr (std::is_same_v<C, ui::ScrollBox>) {
            // A box whose window has no wheel rules scrolls as the platform's
            // do: some lines a notch.
            if (!box.OnMouseWheelDown && !box.OnMouseWheelUp) {
                if (!box.reachable()) return;
                int step = static_cast<QScrollArea*>(n->widget)->verticalScrollBar()->singleStep();
                int dy = notches * QApplication::wheelScrollLines() * step;
                act([this, &box, dy] { app.dispatch([&box, dy] { box.scrollBy(dy); }); });
                return;
            }
        }
        act([&box, notches] { box.userWheel(notches); });
    }
};

FrontEnd::FrontEnd(ui::Application& app) : d_(std::make_unique<Impl>(app)) {}

FrontEnd::~FrontEnd() = default;

void FrontEnd::start() {
    // Windows hide and close only as the model says; the program ends when it terminates.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    d_->sync();
    ui::Form* main = d_->app.mainForm();
    if (main && !d_->app.terminated())
        d_->act([this, main] { d_->app.dispatch([main] { main->showForm(); }); });
    else
        d_->sync();
}

void FrontEnd::sync() { d_->sync(); }

QWidget* FrontEnd::beginModal() {
    d_->sync();
    ui::Form* f = d_->app.activeForm();
    Node* n = f ? d_->find(f) : nullptr;
    if (n && n->window && n->visible == 1) return n->window;
    return QApplication::activeWindow();
}

void FrontEnd::endModal() {
    d_->expectActivationOfAll();
    d_->activateModelWindow();
}

QWidget* FrontEnd::widgetFor(const ui::Control* c) const {
    Node* n = d_->find(c);
    return n ? n->widget : nullptr;
}

QWidget* FrontEnd::windowFor(const ui::Form* f) const {
    Node* n = d_->find(f);
    return n ? n->window : nullptr;
}

}  // namespace qtfront
