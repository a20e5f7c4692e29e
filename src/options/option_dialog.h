// The option dialogs: one class per design, one window per slot.
#pragma once

#include "shell/window.h"

namespace quotaris {

constexpr int kOptions = 15;

struct DialogBinding {
    int slot;
    std::string formName;
};

// First design, slots 1-20 (TForm6, Tform7 .. Tform25).
class OptionDialogA : public Window {
public:
    OptionDialogA(ui::Application& app, WindowSet& windows, DialogBinding binding);
    int slot() const { return binding_.slot; }
    ui::CheckBox& option(int j) const { return CheckBox(j); }

private:
    DialogBinding binding_;
};

// Second design, slots 21-30 (TForm30 .. TForm39).
class OptionDialogB : public Window {
public:
    OptionDialogB(ui::Application& app, WindowSet& windows, DialogBinding binding);
    int slot() const { return binding_.slot; }
    ui::CheckBox& option(int j) const { return CheckBox(j); }

private:
    DialogBinding binding_;
};

}  // namespace quotaris
