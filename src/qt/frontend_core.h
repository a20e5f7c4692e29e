// The front end's core, shared with the files of its control families: what it
// keeps per drawn control, the loop's clock and timer, the mirroring of the
// model into widgets and the events a person causes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include <QElapsedTimer>
#include <QObject>
#include <QPalette>
#include <QPoint>
#include <QSize>
#include <QTimer>

#include "ui/application.h"

class QAction;
class QMenu;
class QMenuBar;
class QStyle;
class QWidget;

namespace qtfront {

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
    // Edits: the model text's revision last shown, and whether the field's
    // text changed since (a person, or Qt itself).
    std::uint64_t textRevision = ~std::uint64_t{0};
    bool textChanged = false;
    char32_t mask = 0;  // the masking character given to Qt; 0: none
    // Grids: the selection last written.
    int selTop = -1, selBottom = -1, selCol = -1;
    bool rowSelect = false;

    // Forms.
    QWidget* window = nullptr;
    QMenuBar* menuBar = nullptr;
    ui::MainMenu* menuOf = nullptr;
    bool shown = false;
    QPoint pos;
    QSize size;
    int borderIcons = -1;
    int state = -1;  // the model's window state last applied
    // Until then (front-end clock), an activation of the window is the system
    // answering the program's own show, raise or hide, not a person's move.
    std::int64_t echoUntil = -1;

    // Menu items.
    QAction* action = nullptr;
    QMenu* menu = nullptr;
    QWidget* menuParent = nullptr;
};

class Core : public QObject {
public:
    explicit Core(ui::Application& a);
    ~Core() override;
    Core(const Core&) = delete;
    Core& operator=(const Core&) = delete;

    ui::Application& app;
    QElapsedTimer clock;
    std::int64_t base = 0;
    QTimer timer;
    std::unordered_map<const ui::Control*, Node> nodes;
    std::unordered_map<const QObject*, ui::Control*> watched;  // event filter targets
    bool inSync = false, again = false, suppressIdle = false, dying = false, quitPosted = false;
    bool windowsChanged = false;  // this sync showed, raised or hid a window
    bool tabOrderStale = false;   // widgets were made or moved since the tab order was set
    std::uint64_t syncs = 0;
    // Masked edits' style, made with the first of them; outlives every widget.
    std::unique_ptr<QStyle> maskStyle;

    Node* find(const ui::Control* c);
    std::int64_t nowMs() const;
    void arm();
    void onTimeout();

    // A person's action: the clock is brought up to date first (timers that
    // fell due wait for the next turn, as input comes first), then the action
    // runs; the widgets are always resynced so that whatever the model refused
    // is put back.
    void act(std::function<void()> fn);
    void sync();

    // o's events reach eventFilter as events on c.
    void watch(QObject* o, ui::Control* c);

    Node* create(ui::Control* c, QWidget* parent);
    void update(Node& n);
    void applyCommon(Node& n);
    // A control gets its widget when it is first visible; until then neither
    // it nor anything inside it costs a widget.
    void syncChildren(ui::Control& parent, QWidget* container);
    void stackInPlace(Node& n, const std::vector<ui::Control*>& kids, std::size_t i);

    bool eventFilter(QObject* o, QEvent* e) override;
};

// The control's font and text colour, and its colour in role of w's palette,
// written when they changed since the last write.
void applyFont(Node& n);
void applyColor(Node& n, QWidget* w, QPalette::ColorRole role);

}  // namespace qtfront
