#include "qt/scroll_areas.h"

#include <algorithm>
#include <type_traits>

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>

#include "qt/frontend_core.h"

namespace qtfront {

QWidget* createScrollArea(Core& fe, ui::ScrollBox* box, QWidget* parent, QWidget*& container) {
    auto* area = new QScrollArea(parent);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(false);
    area->setFocusPolicy(Qt::NoFocus);  // a scroll box is no tab stop; its controls are
    container = new QWidget;
    area->setWidget(container);
    for (QObject* o : {static_cast<QObject*>(area->viewport()), static_cast<QObject*>(area->verticalScrollBar())})
        fe.watch(o, box);
    // Dragging the bar, keys, focus moves: the model learns the new position.
    QObject::connect(area->verticalScrollBar(), &QScrollBar::valueChanged, area, [&fe, box](int v) {
        if (fe.inSync || v == box->scrollPos()) return;
        fe.act([&fe, box, v] { fe.app.dispatch([box, v] { box->setScrollPos(v); }); });
    });
    return area;
}

void updateScrollBox(Node& n, ui::ScrollBox& box) {
    auto* area = static_cast<QScrollArea*>(n.widget);
    applyColor(n, n.container, QPalette::Window);
    // Children sit in content coordinates; the vertical bar is the model's,
    // the one across is the area's own. Content that fits takes the view's
    // size, so that neither bar shows for it.
    QSize content(std::max(box.viewWidth(), box.contentWidth()), std::max(box.viewHeight(), box.contentHeight()));
    if (n.container->size() != content) n.container->resize(content);
    QScrollBar* bar = area->verticalScrollBar();
    if (bar->minimum() != 0 || bar->maximum() != box.maxScroll()) bar->setRange(0, box.maxScroll());
    if (bar->value() != box.scrollPos()) bar->setValue(box.scrollPos());
}

namespace {

template <class C>
void wheelOver(Core& fe, C& box, int angleY) {
    Node* n = fe.find(&box);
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
            fe.act([&fe, &box, dy] { fe.app.dispatch([&box, dy] { box.scrollBy(dy); }); });
            return;
        }
    }
    fe.act([&box, notches] { box.userWheel(notches); });
}

}  // namespace

void wheel(Core& fe, ui::ScrollBox& box, int angleY) { wheelOver(fe, box, angleY); }
void wheel(Core& fe, ui::StringGrid& grid, int angleY) { wheelOver(fe, grid, angleY); }

}  // namespace qtfront
