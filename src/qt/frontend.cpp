#include "qt/frontend.h"

#include <algorithm>
#include <climits>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>

#include "qt/buttons_boxes.h"
#include "qt/convert.h"
#include "qt/edits_lists.h"
#include "qt/frontend_core.h"
#include "qt/grid.h"
#include "qt/scroll_areas.h"
#include "qt/windows_activation.h"

namespace qtfront {

using ui::Kind;

Core::Core(ui::Application& a) : app(a) {
    clock.start();
    base = app.now();
    // The model centres windows on this desktop.
    if (QScreen* s = QGuiApplication::primaryScreen()) {
        app.ScreenWidth = s->geometry().width();
        app.ScreenHeight = s->geometry().height();
    }
    app.ScrollBarSize = QScrollBar(Qt::Vertical).sizeHint().width();
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, this, [this] { onTimeout(); });
    app.OnIdle = [this] {
        if (suppressIdle) return;
        sync();
    };
}

Core::~Core() {
    dying = true;
    app.OnIdle = nullptr;
    timer.stop();
    for (auto& [c, n] : nodes)
        if (n.window) delete n.window;
}

Node* Core::find(const ui::Control* c) {
    auto it = nodes.find(c);
    return it == nodes.end() ? nullptr : &it->second;
}

std::int64_t Core::nowMs() const { return std::max<std::int64_t>(app.now(), base + clock.elapsed()); }

void Core::arm() {
    auto due = app.nextDue();
    if (!due || app.terminated()) {
        timer.stop();
        return;
    }
    std::int64_t ms = std::clamp<std::int64_t>(*due - nowMs(), 0, INT_MAX);
    timer.start(static_cast<int>(ms));
}

void Core::onTimeout() {
    // Timers firing inside a modal box opened by an earlier step must redraw.
    bool saved = suppressIdle;
    suppressIdle = false;
    app.runDue(nowMs());
    suppressIdle = saved;
    arm();
}

void Core::act(std::function<void()> fn) {
    if (dying) return;
    if (inSync) {
        QMetaObject::invokeMethod(
            this, [this, fn] { act(fn); }, Qt::QueuedConnection);
        return;
    }
    app.setClock(nowMs());
    std::uint64_t before = syncs;
    if (fn) fn();
    if (syncs == before) sync();
}

void Core::sync() {
    if (dying) return;
    if (inSync) {
        again = true;
        return;
    }
    inSync = true;
    do {
        again = false;
        for (const auto& f : app.forms()) syncForm(*this, *f);
    } while (again);
    inSync = false;
    if (windowsChanged) {
        windowsChanged = false;
        activateModelWindow(*this);
    }
    ++syncs;
    arm();
    if (app.terminated() && !quitPosted) {
        // exit, not quit: quit would first try to close every window, which
        // the model answers. Queued so that it also ends a loop not yet started.
        quitPosted = true;
        QMetaObject::invokeMethod(
            qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
    }
}

void Core::watch(QObject* o, ui::Control* c) {
    watched[o] = c;
    o->installEventFilter(this);
}

// --- Creation

Node* Core::create(ui::Control* c, QWidget* parent) {
    QWidget* w = nullptr;
    QWidget* container = nullptr;
    switch (c->kind()) {
    case Kind::Panel:
    case Kind::ToolBar: w = createPanel(parent); break;
    case Kind::GroupBox: w = createGroupBox(parent); break;
    case Kind::ScrollBox: w = createScrollArea(*this, static_cast<ui::ScrollBox*>(c), parent, container); break;
    case Kind::Label: w = createLabel(parent); break;
    case Kind::Edit: w = createEdit(*this, static_cast<ui::Edit*>(c), parent); break;
    case Kind::Memo:
    case Kind::RichEdit: w = createMemo(*this, static_cast<ui::Memo*>(c), parent); break;
    case Kind::ComboBox: w = createComboBox(*this, static_cast<ui::ComboBox*>(c), parent); break;
    case Kind::CheckBox: w = createCheckBox(*this, static_cast<ui::CheckBox*>(c), parent); break;
    case Kind::Button:
    case Kind::SpeedButton: w = createButton(*this, static_cast<ui::Button*>(c), parent); break;
    case Kind::StringGrid: w = createGrid(*this, static_cast<ui::StringGrid*>(c), parent); break;
    default: return nullptr;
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
    // Every widget gets its own text colour so that none inherits a parent's;
    // a disabled control takes the platform's disabled colours.
    QPalette p = n.widget->palette();
    QColor col = toQColor(f.color);
    for (auto group : {QPalette::Active, QPalette::Inactive})
        for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) p.setColor(group, role, col);
    n.widget->setPalette(p);
    n.font = f;
    n.fontSet = true;
}

void applyColor(Node& n, QWidget* w, QPalette::ColorRole role) {
    std::uint32_t c = n.control->Color;
    if (n.colorSet && n.color == c) return;
    QPalette p = w->palette();
    // A disabled field shows the platform's disabled ground, as its text the
    // disabled text colour. A window, panel or box keeps its colour: the main
    // window is disabled under its own modal steps and must not turn grey.
    for (auto group : {QPalette::Active, QPalette::Inactive}) p.setColor(group, role, toQColor(c));
    if (role != QPalette::Base) p.setColor(QPalette::Disabled, role, toQColor(c));
    w->setPalette(p);
    n.color = c;
    n.colorSet = true;
}

namespace {

// A control the model hides or disables loses the focus, and no other
// control takes it: passing it on (as Qt would) could scroll a scroll box to
// that control behind the model's back.
void dropFocusWithin(QWidget* w) {
    QWidget* f = w->window()->focusWidget();
    if (f && (f == w || w->isAncestorOf(f))) f->clearFocus();
}

}  // namespace

void Core::applyCommon(Node& n) {
    ui::Control& c = *n.control;
    QWidget* w = n.widget;
    QRect r(c.Left, c.Top, std::max(0, c.Width), std::max(0, c.Height));
    if (w->geometry() != r) {
        w->setGeometry(r);
        tabOrderStale = true;  // reading order follows every move
    }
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

void Core::update(Node& n) {
    ui::Control& c = *n.control;
    applyCommon(n);
    switch (c.kind()) {
    case Kind::Panel: updatePanel(n); break;
    case Kind::ToolBar: updateToolBar(n); break;
    case Kind::GroupBox: updateGroupBox(n); break;
    case Kind::ScrollBox: updateScrollBox(n, static_cast<ui::ScrollBox&>(c)); break;
    case Kind::Label: updateLabel(n); break;
    case Kind::Edit: updateEdit(*this, n, static_cast<ui::Edit&>(c)); break;
    case Kind::Memo:
    case Kind::RichEdit: updateMemo(n, static_cast<ui::Memo&>(c)); break;
    case Kind::ComboBox: updateCombo(n, static_cast<ui::ComboBox&>(c)); break;
    case Kind::CheckBox: updateCheckBox(n, static_cast<ui::CheckBox&>(c)); break;
    case Kind::Button: updateButton(n); break;
    case Kind::SpeedButton: updateSpeedButton(n, static_cast<ui::SpeedButton&>(c)); break;
    case Kind::StringGrid: updateGrid(n, static_cast<ui::StringGrid&>(c)); break;
    default: break;
    }
    if (c.kind() != Kind::SpeedButton && c.revision() != n.revision) {
        n.revision = c.revision();
        n.widget->raise();  // bringToFront
    }
}

// --- Trees

void Core::syncChildren(ui::Control& parent, QWidget* container) {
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

// A widget created late goes under its later siblings, as if it had been
// created in its place.
void Core::stackInPlace(Node& n, const std::vector<ui::Control*>& kids, std::size_t i) {
    for (std::size_t j = i + 1; j < kids.size(); ++j)
        if (Node* later = find(kids[j]);
            later && later->widget && later->widget->parentWidget() == n.widget->parentWidget()) {
            n.widget->stackUnder(later->widget);
            return;
        }
}

// --- Events a person causes on windows, combo boxes and scroll boxes

bool Core::eventFilter(QObject* o, QEvent* e) {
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
            // A sideways wheel moves the bar across, which is the area's own.
            if (static_cast<QWheelEvent*>(e)->angleDelta().y() == 0) return false;
            wheel(*this, *static_cast<ui::ScrollBox*>(c), static_cast<QWheelEvent*>(e)->angleDelta().y());
            e->accept();
            return true;
        }
        if (c->kind() == Kind::StringGrid) {
            // A grid with wheel handlers scrolls by the model's top row; others as Qt does.
            auto* g = static_cast<ui::StringGrid*>(c);
            if (!g->OnMouseWheelDown && !g->OnMouseWheelUp) return false;
            wheel(*this, *g, static_cast<QWheelEvent*>(e)->angleDelta().y());
            e->accept();
            return true;
        }
        return false;
    case QEvent::Resize:
        if (c->kind() == Kind::Form && o == find(c)->window) windowResized(*this, *static_cast<ui::Form*>(c));
        return false;
    case QEvent::WindowActivate:
        if (c->kind() == Kind::Form) windowActivated(*this, *static_cast<ui::Form*>(c));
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
    default: return false;
    }
}

// --- The front end

FrontEnd::FrontEnd(ui::Application& app) : d_(std::make_unique<Core>(app)) {}

FrontEnd::~FrontEnd() = default;

void FrontEnd::start() {
    // Windows hide and close only as the model says; the program ends when it terminates.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    d_->sync();
    ui::Form* main = d_->app.mainForm();
    if (main && !d_->app.terminated()) d_->act([this, main] { d_->app.dispatch([main] { main->showForm(); }); });
    else d_->sync();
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
    // Real time ran on while the window was open: a step the handler starts
    // next counts from now, not from the click that opened the window.
    d_->app.setClock(d_->nowMs());
    expectActivationOfAll(*d_);
    activateModelWindow(*d_);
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
