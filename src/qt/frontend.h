// The Qt Widgets front end: draws the toolkit's forms with Qt widgets, mirrors
// the model into them after every turn of the loop, and brings a person's
// actions back through the toolkit's user entry points. It also drives the
// toolkit's timers from the Qt event loop.
#pragma once

#include <memory>

class QWidget;

namespace ui {
class Application;
class Control;
class Form;
}  // namespace ui

namespace qtfront {

class Core;

// In a program: QApplication, QtServices, ui::Application, FrontEnd (so that
// windows centre on the real screen), QtServices::setFrontEnd, the window set,
// start(), exec(); detach the services before the front end goes.
class FrontEnd {
public:
    // Installs itself as app.OnIdle. A QApplication must exist.
    explicit FrontEnd(ui::Application& app);
    ~FrontEnd();
    FrontEnd(const FrontEnd&) = delete;
    FrontEnd& operator=(const FrontEnd&) = delete;

    // Shows the main form, syncs and arms the timers; call once before exec().
    void start();
    // Mirrors the model into the widgets; a form gets its widgets when first
    // shown. Runs after every dispatch and timer firing.
    void sync();

    // A modal box opens now: syncs and returns the window it belongs to, the
    // model's active window (else Qt's). endModal once it has closed: the
    // model's clock catches up with the real one, and the system's
    // reactivation of a window then is not a person's.
    QWidget* beginModal();
    void endModal();

    // The widget drawing c; for a form, its client area (the parent of its
    // top-level controls). Null while not created, and for controls without a
    // widget (timers, web browsers, menus).
    QWidget* widgetFor(const ui::Control* c) const;
    // The form's top-level window; null until the form was first shown.
    QWidget* windowFor(const ui::Form* f) const;

private:
    std::unique_ptr<Core> d_;
};

}  // namespace qtfront
