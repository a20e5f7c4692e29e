#include "qt/windows_activation.h"

#include <algorithm>
#include <vector>

#include <QApplication>
#include <QMenuBar>
#include <QWindow>

#include "qt/convert.h"
#include "qt/frontend_core.h"
#include "qt/menus.h"

namespace qtfront {

namespace {

// How long the system may take to activate a window the program showed.
constexpr std::int64_t kActivationEchoMs = 500;

void expectActivation(Core& fe, Node& n) {
    n.echoUntil = fe.clock.elapsed() + kActivationEchoMs;
    fe.windowsChanged = true;
}

void collectTabStops(Core& fe, const ui::Control& parent, std::vector<QWidget*>& chain) {
    std::vector<ui::Control*> kids;
    for (ui::Control* c : parent.children())
        if (Node* n = fe.find(c); n && n->widget) kids.push_back(c);
    std::stable_sort(kids.begin(), kids.end(), [](const ui::Control* a, const ui::Control* b) {
        return a->Top != b->Top ? a->Top < b->Top : a->Left < b->Left;
    });
    // A control that starts above the middle of a row's first one belongs to that row.
    for (std::size_t start = 0; start < kids.size();) {
        std::size_t end = start + 1;
        const int rowMiddle = kids[start]->Top + std::max(1, kids[start]->Height) / 2;
        while (end < kids.size() && kids[end]->Top < rowMiddle) ++end;
        std::stable_sort(kids.begin() + static_cast<std::ptrdiff_t>(start),
                         kids.begin() + static_cast<std::ptrdiff_t>(end),
                         [](const ui::Control* a, const ui::Control* b) { return a->Left < b->Left; });
        start = end;
    }
    for (ui::Control* c : kids) {
        QWidget* w = fe.find(c)->widget;
        if (w->focusPolicy() & Qt::TabFocus) chain.push_back(w);
        collectTabStops(fe, *c, chain);
    }
}

// Tab goes through a window's controls in reading order: by rows from the
// top, then from the left; a container's controls take its place.
// Hidden and disabled widgets are skipped by Qt itself.
void setReadingTabOrder(Core& fe, ui::Form& f) {
    std::vector<QWidget*> chain;
    collectTabStops(fe, f, chain);
    if (chain.empty()) return;
    // The first stop goes right after the client area, so that the window
    // starts there; Qt orders only widgets that take the focus, and takes the
    // chain for a ring, so the client area takes it for that moment.
    QWidget* client = fe.find(&f)->widget;
    const Qt::FocusPolicy policy = client->focusPolicy();
    client->setFocusPolicy(Qt::TabFocus);
    QWidget::setTabOrder(client, chain.front());
    client->setFocusPolicy(policy);
    for (std::size_t i = 1; i < chain.size(); ++i) QWidget::setTabOrder(chain[i - 1], chain[i]);
}

bool isSecondary(const Core& fe, const ui::Form& f) {
    const ui::Form* main = fe.app.mainForm();
    return main && main != &f;
}

// Secondary windows are dialogs to the window system: only a dialog's owner
// reaches it (as WM_TRANSIENT_FOR on X11), and the owner keeps them above
// itself. They keep the main window's title bar buttons.
Qt::WindowFlags windowFlagsOf(const Core& fe, const ui::Form& f) {
    if (!f.BorderIcons)
        return (isSecondary(fe, f) ? Qt::Dialog : Qt::Window) | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (!isSecondary(fe, f)) return Qt::Window;
    return Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
           Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;
}

// Secondary windows are owned by the main window, so that one closing never
// leaves another behind it. Set before every show, which is when the window
// system learns it: a change of window flags makes a new native window. The
// owner is no parent widget: disabling the main window leaves them usable.
void keepAboveMainWindow(Core& fe, ui::Form& f, QWidget& win) {
    if (!isSecondary(fe, f)) return;
    Node* m = fe.find(fe.app.mainForm());
    if (!m || !m->window) return;
    m->window->winId();
    win.winId();
    if (QWindow* h = win.windowHandle()) h->setTransientParent(m->window->windowHandle());
}

}  // namespace

Node& createForm(Core& fe, ui::Form& f) {
    Node& n = fe.nodes[&f];
    n.control = &f;
    n.window = new QWidget(nullptr, windowFlagsOf(fe, f));
    n.window->setObjectName(qs(f.name()));
    n.window->setProperty(kFormProperty, QVariant::fromValue(reinterpret_cast<quintptr>(&f)));
    n.window->setAutoFillBackground(true);
    n.widget = n.container = new QWidget(n.window);
    n.widget->setAutoFillBackground(true);
    n.revision = f.revision();
    fe.watch(n.window, &f);
    return n;
}

void syncForm(Core& fe, ui::Form& f) {
    Node* n = fe.find(&f);
    if (!n) {
        if (!f.Visible) return;
        n = &createForm(fe, f);
    }
    QWidget* win = n->window;
    if (!f.Visible) {
        if (n->visible != 0) {
            // A window whose activation is still on its way may hold the
            // system's focus already, before the program hears of it.
            const bool hadFocus = QApplication::activeWindow() == win || n->echoUntil >= fe.clock.elapsed();
            win->hide();
            fe.windowsChanged = true;
            // The system activates some other window in its place.
            if (hadFocus) expectActivationOfAll(fe);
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
        win->setWindowFlags(windowFlagsOf(fe, f));  // hides the window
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
    syncMenu(fe, *n, f);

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

    fe.tabOrderStale = false;
    fe.syncChildren(f, n->widget);
    if (fe.tabOrderStale) setReadingTabOrder(fe, f);

    // Only the model's moves are applied, so a person's stay.
    QPoint pos(f.Left, f.Top);
    if (!n->shown || pos != n->pos) {
        win->move(pos);
        n->pos = pos;
    }

    // The model's maximise and restore apply at each change; in between, a
    // person's stays.
    bool wasShown = n->visible == 1;
    const int state = int(f.State);
    if (!wasShown) keepAboveMainWindow(fe, f, *win);
    if (n->state != state) {
        if (f.State == ui::WindowState::Maximized) win->showMaximized();
        else win->showNormal();
        n->state = state;
    } else if (!wasShown) {
        win->show();
    }
    if (!wasShown) {
        n->visible = 1;
        n->shown = true;
        expectActivation(fe, *n);
    }
    if (f.revision() != n->revision) {
        n->revision = f.revision();
        if (wasShown) {
            win->raise();
            fe.windowsChanged = true;
            if (QApplication::activeWindow() != win) {
                win->activateWindow();
                expectActivation(fe, *n);
            }
        }
    }
}

void expectActivationOfAll(Core& fe) {
    for (auto& [c, n] : fe.nodes)
        if (n.window && n.visible == 1) expectActivation(fe, n);
}

void activateModelWindow(Core& fe) {
    if (QApplication::activeModalWidget()) return;  // the box stays in front; its end reactivates
    ui::Form* f = fe.app.activeForm();
    Node* n = f ? fe.find(f) : nullptr;
    if (!n || !n->window || n->visible != 1 || QApplication::activeWindow() == n->window) return;
    n->echoUntil = fe.clock.elapsed() + kActivationEchoMs;
    n->window->raise();
    n->window->activateWindow();
}

void windowActivated(Core& fe, ui::Form& f) {
    Node* n = fe.find(&f);
    bool echo = n && n->echoUntil >= fe.clock.elapsed();
    if (&f == fe.app.activeForm()) {
        if (n) n->echoUntil = -1;  // answered: a later activation is a person's
        return;
    }
    if (QApplication::activeModalWidget()) return;  // a box holds the program; its end reactivates
    // Neither the system's answer to the program's own window changes nor
    // a window a person cannot reach moves the model's activation. A window
    // sent back keeps its expectation: the system may hand it the focus
    // again as it works through the program's changes (a closing dialog's
    // owner, then a window shown and hidden, then that owner once more).
    if (echo || !f.Visible || !f.Enabled) {
        activateModelWindow(fe);
        return;
    }
    fe.act([&fe, &f] { fe.app.dispatch([&fe, &f] { fe.app.activate(&f); }); });
}

void windowResized(Core& fe, ui::Form& f) {
    Node* n = fe.find(&f);
    if (fe.inSync || !n || !n->window || n->window->size() == n->size) return;
    const QSize now = n->window->size();
    n->size = now;
    int menuH = n->menuBar && f.Menu && f.Menu->Visible ? n->menuBar->sizeHint().height() : 0;
    fe.act([&fe, &f, cw = now.width(), ch = std::max(0, now.height() - menuH)] {
        fe.app.dispatch([&f, cw, ch] {
            f.setClientWidth(cw);
            f.setClientHeight(ch);
        });
    });
}

}  // namespace qtfront
