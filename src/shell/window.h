// Base of the program's windows: a form that knows the window set and reaches
// its numbered controls directly.
#pragma once

#include "shell/windows.h"
#include "ui/application.h"

namespace quotaris {

// A derived constructor creates its controls with the helpers below, then calls indexControls, and
// only then uses the numbered accessors. The accessors share their names with the control classes,
// so inside a window the types must be written with the ui prefix.
class Window : public ui::Form {
public:
    Window(ui::Application& app, WindowSet& windows, std::string name) : ui::Form(app, std::move(name)), w_(windows) {}

    // Const, yet it returns a modifiable set: constness of the window does not extend to the
    // object its reference names.
    WindowSet& windows() const { return w_; }

    ui::Numbered<ui::Edit> Edit;
    ui::Numbered<ui::ComboBox> ComboBox;
    ui::Numbered<ui::CheckBox> CheckBox;
    ui::Numbered<ui::SpeedButton> SpeedButton;
    ui::Numbered<ui::Button> Button;
    ui::Numbered<ui::Timer> Timer;
    ui::Numbered<ui::Label> Label;
    ui::Numbered<ui::Panel> Panel;
    ui::Numbered<ui::ScrollBox> ScrollBox;
    ui::Numbered<ui::Memo> Memo;
    ui::Numbered<ui::StringGrid> StringGrid;
    ui::Numbered<ui::GroupBox> GroupBox;

protected:
    // Run once the definition has created every control.
    void indexControls() {
        // Binds each accessor to this form and a name prefix, so that Edit(1) stands for the
        // control named "Edit1". Control names given in the definitions must therefore keep the
        // prefix and number.
        Edit = {*this, "Edit"};
        ComboBox = {*this, "ComboBox"};
        CheckBox = {*this, "CheckBox"};
        SpeedButton = {*this, "SpeedButton"};
        Button = {*this, "Button"};
        Timer = {*this, "Timer"};
        Label = {*this, "Label"};
        Panel = {*this, "Panel"};
        ScrollBox = {*this, "ScrollBox"};
        Memo = {*this, "Memo"};
        StringGrid = {*this, "StringGrid"};
        GroupBox = {*this, "GroupBox"};
    }

    // Small helpers for window definitions.
    template <class T>
    T& make(ui::Control* parent, const std::string& name, int l, int t, int w, int h) {
        T& c = add<T>(parent, name);
        c.setBounds(l, t, w, h);
        return c;
    }
    // Sets a position but no size, unlike make.
    ui::Label& makeLabel(ui::Control* parent, const std::string& name, int l, int t, const std::string& caption) {
        ui::Label& c = add<ui::Label>(parent, name);
        c.Left = l;
        c.Top = t;
        c.setCaption(caption);
        return c;
    }
    // A text field the user does not see, letting a window keep a value as a control that numbered
    // access can reach.
    ui::Edit& hiddenEdit(const std::string& name, const std::string& text) {
        ui::Edit& e = add<ui::Edit>(nullptr, name);
        e.Visible = false;
        e.setText(text);
        return e;
    }
    // Timers start disabled unless asked otherwise, and the interval is in place before the timer
    // can run.
    ui::Timer& makeTimer(const std::string& name, int interval, bool enabled = false) {
        ui::Timer& t = add<ui::Timer>(nullptr, name);
        t.setInterval(interval);
        t.setEnabled(enabled);
        return t;
    }

private:
    // A reference, so the window set must outlive its windows.
    WindowSet& w_;
};

}  // namespace quotaris
