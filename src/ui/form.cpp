/*
 * Owns a window's controls, finds them by name, and shows, hides or closes the window together
 * with the application. An adopted control enters the owning list and the lower-case name index
 * and resets the docking list, which is rebuilt on the next request. Closing asks the handler
 * first and hides afterwards.
 */
#include "ui/form.h"

#include "ui/application.h"

namespace ui {

Form::Form(Application& app, std::string name) : Control(Kind::Form, this, nullptr, std::move(name)), app_(app) {
    Visible = false;
    // The form indexes itself too, so findControl also answers to the form's own name.
    byName_[lowerAscii(this->name())] = this;
}

Form::~Form() {
    // Timers unregister while the application still exists.
    for (auto& c : owned_)
        if (auto* t = dynamic_cast<Timer*>(c.get())) t->stop();
}

void Form::adopt(std::unique_ptr<Control> c) {
    Control* raw = c.get();
    if (raw->parent_) raw->parent_->children_.push_back(raw);
    // Of two controls with the same name both stay owned, but look-ups find the later one.
    byName_[lowerAscii(raw->name())] = raw;
    owned_.push_back(std::move(c));
    dockingKnown_ = false;
    dockingParents_.clear();
}

const std::vector<Control*>& Form::dockingParents() const {
    // Align is read only while the list is built; a later change to it shows after the next adopt.
    if (!dockingKnown_) {
        auto consider = [this](Control* c) {
            for (Control* child : c->children())
                if (child->Align != ui::Align::None) {
                    dockingParents_.push_back(c);
                    return;
                }
        };
        consider(const_cast<Form*>(this));
        for (const auto& c : owned_) consider(c.get());  // creation order puts parents first
        dockingKnown_ = true;
    }
    return dockingParents_;
}

Control* Form::findControl(const std::string& name) const {
    auto it = byName_.find(lowerAscii(name));
    return it == byName_.end() ? nullptr : it->second;
}

void Form::showForm() {
    // A window already visible keeps its place. With a screen 1024 wide and Width 400, Left
    // becomes 312.
    if (Position == FormPosition::ScreenCenter && !Visible) {
        Left = (app_.ScreenWidth - Width) / 2;
        Top = (app_.ScreenHeight - Height) / 2;
    }
    Visible = true;
    bringToFront();
    app_.activate(this);
}

void Form::hideForm() {
    if (!Visible) return;
    Visible = false;
    app_.formHidden(this);
}

void Form::close() {
    CloseAction action = CloseAction::Hide;
    if (OnClose) OnClose(action);
    if (action == CloseAction::Hide) {
        hideForm();
        if (this == app_.mainForm()) app_.terminate();
    }
}

void Form::bringToFront() { touch(); }

}  // namespace ui
