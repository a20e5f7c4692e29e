/*
 * Mirrors a form's menu tree into a menu bar with actions and submenus. syncMenu drops the bar and
 * its nodes when the form's menu is another one than the bar was built for, then syncMenuItems
 * walks the tree, creating what is absent and updating the rest in place. Nodes in fe.nodes, keyed
 * by control, keep an item's action and submenu from one sync to the next. Clicks go back through
 * fe.act to the item's userClick.
 */
#include "qt/menus.h"

#include <algorithm>
#include <functional>

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "qt/convert.h"
#include "qt/frontend_core.h"

namespace qtfront {

namespace {

using ui::Kind;

bool hasMenuChildren(const ui::Control& c) {
    return std::any_of(c.children().begin(), c.children().end(),
                       [](const ui::Control* k) { return k->kind() == Kind::MenuItem; });
}

// Walks the old model tree to find the nodes to forget, so the old menu must still exist here. The
// actions and submenus are deleted with the bar that owns them, and a node left behind would point
// to a deleted action.
void dropMenu(Core& fe, Node& fn) {
    if (fn.menuOf) {
        std::function<void(const ui::Control&)> forget = [&](const ui::Control& c) {
            for (const ui::Control* k : c.children()) {
                forget(*k);
                fe.nodes.erase(k);
            }
        };
        forget(*fn.menuOf);
    }
    delete fn.menuBar;
    fn.menuBar = nullptr;
    fn.menuOf = nullptr;
}

void syncMenuItems(Core& fe, ui::Control& parent, QWidget* into) {
    for (ui::Control* c : parent.children()) {
        if (c->kind() != Kind::MenuItem) continue;
        auto* item = static_cast<ui::MenuItem*>(c);
        Node* n = fe.find(c);
        if (!n) {
            n = &fe.nodes[c];
            n->control = c;
            n->menuParent = into;
            n->action = new QAction(into);
            n->action->setObjectName(qs(c->name()));
            QObject::connect(n->action, &QAction::triggered, n->action,
                             [&fe, item] { fe.act([item] { item->userClick(); }); });
            into->addAction(n->action);
        }
        // Checked on every sync, not just when the action is made, so an item that gains its first
        // children later gets its submenu then.
        if (!n->menu && hasMenuChildren(*c)) {
            n->menu = new QMenu(into);
            n->menu->setObjectName(qs(c->name()) + "_menu");
            // An item that opens a submenu is clicked as it opens.
            QObject::connect(n->menu, &QMenu::aboutToShow, n->menu,
                             [&fe, item] { fe.act([item] { item->userClick(); }); });
            n->action->setMenu(n->menu);
        }
        QAction* a = n->action;
        bool separator = c->caption() == "-";
        if (a->isSeparator() != separator) a->setSeparator(separator);
        QString t = qs(c->caption());
        if (a->text() != t) a->setText(t);
        if (a->isVisible() != c->Visible) a->setVisible(c->Visible);
        if (a->isEnabled() != c->Enabled) a->setEnabled(c->Enabled);
        if (n->menu) syncMenuItems(fe, *c, n->menu);
    }
}

}  // namespace

void syncMenu(Core& fe, Node& fn, ui::Form& f) {
    // A menu taken away altogether comes through here too: the old bar goes and no new one is
    // made.
    if (f.Menu != fn.menuOf) {
        dropMenu(fe, fn);
        if (f.Menu) {
            fn.menuBar = new QMenuBar(fn.window);
            fn.menuBar->setNativeMenuBar(false);
            fn.menuBar->setObjectName(qs(f.Menu->name()));
            fn.menuOf = f.Menu;
        }
    }
    if (!f.Menu) return;
    fn.menuBar->setVisible(f.Menu->Visible);
    syncMenuItems(fe, *f.Menu, fn.menuBar);
}

}  // namespace qtfront
