// The option dialogs: one class per design, one window per slot.
#pragma once

#include "shell/window.h"

namespace quotaris {

constexpr int kOptions = 15;

struct DialogBinding {
    int slot;
    std::string formName;
};

// The main-window controls a dialog of slots 1-20 works on, by number (from SlotBinding).
struct DialogSlotControls {
    int nameEdit;      // TForm1.Edit: the slot's name
    int priceEdit;     // TForm1.Edit: the slot's price
    int chooseButton;  // TForm1.SpeedButton "Выбрать"
};
DialogSlotControls dialogSlotControls(int slot);

// What both designs offer the rest of the program.
class OptionDialog : public Window {
public:
    OptionDialog(ui::Application& app, WindowSet& windows, DialogBinding binding)
        : Window(app, windows, binding.formName), binding_(std::move(binding)) {}
    int slot() const { return binding_.slot; }
    ui::CheckBox& option(int j) const { return CheckBox(j); }

    // Row i (1..15) counts as present: its box is shown, or the row is being renamed.
    virtual bool optionRowPresent(int i) const { return CheckBox(i).Visible; }
    // Ends an open option rename keeping the old caption (leaving edit mode, a new project).
    virtual void cancelRename() {}
    // Takes the dialog's block and sum back from the slot once it is no longer an option slot.
    virtual void withdraw() {}

protected:
    DialogBinding binding_;
};

// Second design, slots 21-30 (TForm30 .. TForm39).
class OptionDialogB : public OptionDialog {
public:
    OptionDialogB(ui::Application& app, WindowSet& windows, DialogBinding binding);
};

}  // namespace quotaris

#include "options/option_dialog_a.h"
