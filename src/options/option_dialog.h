// The option dialogs: one class per design, one window per slot.
#pragma once

#include <array>
#include <string>

#include "shell/window.h"

namespace quotaris {

constexpr int kOptions = 15;

struct DialogBinding {
    int slot;
    std::string formName;
};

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

// First design, slots 1-20 (TForm6, Tform7 .. Tform25).
class OptionDialogA : public OptionDialog {
public:
    OptionDialogA(ui::Application& app, WindowSet& windows, DialogBinding binding);
};

// Second design, slots 21-30 (TForm30 .. TForm39): no per-option step, the
// look-up runs inside each option's rule handler (option_dialog_b.cpp).
class OptionDialogB : public OptionDialog {
public:
    OptionDialogB(ui::Application& app, WindowSet& windows, DialogBinding binding);

    // Row i's controls (1..15).
    ui::Edit& renameBuffer(int i) const { return Edit(i); }
    ui::Edit& priceBox(int i) const { return Edit(32 + i); }
    ui::Edit& priceCopy(int i) const { return Edit(47 + i); }
    ui::SpeedButton& renameButton(int i) const { return SpeedButton(3 * i - 2); }
    ui::SpeedButton& confirmButton(int i) const { return SpeedButton(3 * i); }
    ui::SpeedButton& removeButton(int i) const { return SpeedButton(3 * i - 1); }  // rows 2..15
    ui::SpeedButton& addButton(int i) const { return SpeedButton(51 + i); }        // rows 2..15
    // The price column counts as shown while its heading is visible.
    bool pricesShown() const { return Label(2).Visible; }

    // Dialog values held outside the controls (index = option).
    std::array<std::string, kOptions + 1> OptionFragment{};
    std::string BlockStart, BlockEnd, OptionBlock;

    // Rename of row i: SpeedButton1Click, SpeedButton4Click, .., SpeedButton43Click
    void RenameStartClick(int i);
    // SpeedButton3Click, SpeedButton6Click, .., SpeedButton45Click
    void RenameConfirmClick(int i);
    // Remove the last row i (2..15): SpeedButton5Click, SpeedButton8Click, .., SpeedButton44Click
    void RemoveRowClick(int i);
    void SpeedButton46Click();  // start editing the heading
    void SpeedButton47Click();  // confirm the heading
    void SpeedButton48Click();  // show prices
    void SpeedButton52Click();  // hide prices
    // Add row i (2..15): SpeedButton53Click .. SpeedButton66Click
    void AddRowClick(int i);
    void FormActivate();
    // The look-up half of Button1Click .. Button15Click.
    void lookUpOption(int j);

    // The row being renamed, 0 when none.
    int renamingRow() const { return renamingRow_; }
    bool optionRowPresent(int i) const override;
    void cancelRename() override;

private:
    void bindHandlers();
    void endRenameLock();
    ui::Panel* optionSheet_ = nullptr;
    ui::ToolBar* toolBar_ = nullptr;
    int renamingRow_ = 0;
    std::string renameStartText_;
};

}  // namespace quotaris
