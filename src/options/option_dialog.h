// The option dialogs: one class per design, one window per slot. The base holds
// what both designs share: the row model, the option rules, the tick chain, the
// refresh that builds the slot's block and sum, the hand-over of the sum, and
// the rename lock with the queries the neighbours use.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "shell/window.h"

namespace quotaris {

class TForm1;

constexpr int kOptions = 15;

struct DialogBinding {
    int slot;
    std::string formName;
};

// What both designs offer the rest of the program.
class OptionDialog : public Window {
public:
    OptionDialog(ui::Application& app, WindowSet& windows, DialogBinding binding);
    int slot() const { return binding_.slot; }
    ui::CheckBox& option(int j) const { return CheckBox(j); }

    // Row i's controls (1..15), the same numbers in both designs.
    ui::Edit& renameBuffer(int i) const { return Edit(i); }
    ui::Edit& priceBox(int i) const { return Edit(32 + i); }
    ui::Edit& priceCopy(int i) const { return Edit(47 + i); }
    ui::SpeedButton& renameButton(int i) const { return SpeedButton(3 * i - 2); }
    ui::SpeedButton& confirmButton(int i) const { return SpeedButton(3 * i); }
    ui::SpeedButton& addButton(int i) const { return SpeedButton(51 + i); }  // rows 2..15

    // The heading above the options, its editor's start and confirm buttons,
    // and the currency after the price heading.
    ui::Label& headingLabel() const { return Label(1); }
    ui::SpeedButton& headingEditButton() const { return SpeedButton(46); }
    ui::SpeedButton& headingConfirmButton() const { return SpeedButton(47); }
    ui::Label& currencyLabel() const { return Label(5); }
    // The toolbar's price commands; each clicks its button, so a handler put in its place runs.
    void showPrices() { SpeedButton(48).click(); }
    void hidePrices() { SpeedButton(52).click(); }

    // The slot's controls on the main window.
    TForm1& mainWindow() const;
    ui::Edit& slotNameEdit() const;
    ui::Edit& slotPriceEdit() const;
    ui::SpeedButton& chooseButton() const;

    // Row i (1..15) counts as present: its box is shown, or the row is being renamed.
    virtual bool optionRowPresent(int i) const { return CheckBox(i).Visible || renamingRow_ == i; }
    // Ends an open option rename keeping the old caption (leaving edit mode, a new project).
    virtual void cancelRename() {}
    // Entering edit mode: the rename, remove and confirm pictures of the rows and
    // the heading's edit and confirm pictures, on the buttons the design has.
    void loadEditPictures();
    // Takes the dialog's block and sum back from the slot once it is no longer an option slot.
    virtual void withdraw();
    // The row being renamed, 0 when none.
    int renamingRow() const { return renamingRow_; }

    // Button1Click .. Button15Click: the rules whose side A is option j, while it is
    // ticked: options of this dialog disabled, list values removed (the slot's saved
    // selection emptied when it shows the value), yes/no boxes disabled by "V".
    void ApplyOptionRules(int j);
    // The same through option j's hidden button, so a handler put in its place runs.
    void runOptionRules(int j) { Button(j).click(); }
    // Options 1-15 in order.
    void runAllOptionRules() {
        for (int j = 1; j <= kOptions; ++j) runOptionRules(j);
    }
    // The same by plain scans of the whole rule table, kept as the reference.
    void ApplyOptionRulesLiteral(int j);

    // The pass every tick change runs (CheckBox1Click .. CheckBox15Click without the
    // design's own ending): reset, this dialog's fifteen option rules, the value rules
    // of the thirty slots, the untick walk, restore and totals scheduled.
    void OptionTickPass();

    // Timer1Timer: disabled options dropped, the block and the article composed, the
    // fifteen price copies summed into Edit63.
    void ComposeOptionBlock();
    // The dialog's price sum as text; its change hands the sum to the main window.
    ui::Edit& sumText() const { return Edit(63); }
    ui::Timer& refreshStep() const { return Timer(1); }
    // Edit63Change: the sum becomes the slot's price and the total follows.
    void Edit63Change();

    // Dialog values held outside the controls (index = option).
    std::array<std::string, kOptions + 1> OptionFragment{};
    std::string BlockStart, BlockEnd, OptionBlock;
    std::array<double, kOptions + 1> OptionPrice{};
    double DialogSum = 0;

protected:
    // The slot's block from its pieces; a design or a window may order it otherwise.
    virtual std::string joinBlock() const;
    // Whether the refresh copies row 1's price box into its copy on this run.
    virtual bool copiesRowOnePrice() const { return true; }
    // The hidden label that gets the sum just before Edit63; null when the window has none.
    virtual ui::Label* sumLabel() const { return nullptr; }

    // The rename lock: the person can no longer tick the boxes, which keep their
    // enabled state (the rules' exclusion). The boxes stand on optionSheet_.
    void setRenameLock(int row);
    ui::Panel* optionSheet_ = nullptr;

    DialogBinding binding_;

private:
    void applyRuleRows(const std::vector<int>& rows);
    int renamingRow_ = 0;
};

// Second design, slots 21-30 (TForm30 .. TForm39): no per-option step, the
// look-up runs inside each option's rule handler (option_dialog_b.cpp).
class OptionDialogB : public OptionDialog {
public:
    OptionDialogB(ui::Application& app, WindowSet& windows, DialogBinding binding);

    // Row i's remove button (rows 2..15).
    ui::SpeedButton& removeButton(int i) const { return SpeedButton(3 * i - 1); }
    // The price column counts as shown while its heading is visible.
    bool pricesShown() const { return Label(2).Visible; }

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

    // Button1Click .. Button15Click: option j's rules, then its look-up.
    void ButtonClick(int j);
    // Also closes an open heading editor, keeping the heading.
    void cancelRename() override;

protected:
    // Row 1's stored price enters the sum only while option 1 is ticked.
    bool copiesRowOnePrice() const override { return CheckBox(1).checked(); }
    ui::Label* sumLabel() const override { return &Label(70); }

private:
    void bindHandlers();
    void endRenameLock();
    ui::ToolBar* toolBar_ = nullptr;
    std::string renameStartText_;
};

}  // namespace quotaris

#include "options/option_dialog_a.h"
