// First option-dialog design: the windows of slots 1-20 (TForm6, Tform7 .. Tform25).
#pragma once

#include "options/option_dialog.h"

namespace quotaris {

class OptionDialogA : public OptionDialog {
public:
    OptionDialogA(ui::Application& app, WindowSet& windows, DialogBinding binding);

    // Row i's further controls (1..15).
    ui::SpeedButton& deleteButton(int i) const { return SpeedButton(3 * i - 1); }  // rows 2..15 work
    ui::Edit& printScratch(int i) const { return Edit(65 + i); }
    ui::Timer& optionTimer(int i) const { return Timer(i + 1); }
    // The row count under the heading ("n/15"), shown in edit mode.
    ui::Label& rowCountLabel() const { return Label(3); }

    ui::ToolBar* ToolBar1 = nullptr;
    ui::Label* Label70 = nullptr;
    // The window is in edit mode while its toolbar shows; the price column shows with Panel1.
    bool editMode() const { return ToolBar1->Visible; }
    bool pricesShown() const { return Panel(1).Visible; }

    // CheckBox1Click .. CheckBox15Click: the tick pass, then option i's own step.
    void CheckBoxClick(int i);
    // Timer2Timer .. Timer16Timer: option j's fragment and price from the price table.
    void RecomputeOption(int j);
    void Timer1Timer() { ComposeOptionBlock(); }

    void Button16Click();  // row layout
    void layOutRows() { Button(16).click(); }
    void SpeedButton48Click();  // show the price column
    void SpeedButton52Click();  // hide the price column
    void SpeedButton46Click();  // open the heading editor
    void SpeedButton47Click();  // confirm the heading
    void Timer17Timer();        // row count
    ui::Timer& rowCountStep() const { return Timer(17); }
    void SpeedButton49Click();  // OK
    void FormActivate();

    // StartOptionRename: SpeedButton1Click, SpeedButton4Click, .., SpeedButton43Click.
    void StartOptionRename(int i);
    // ConfirmOptionRename: SpeedButton3Click, SpeedButton6Click, .., SpeedButton45Click.
    void ConfirmOptionRename(int i);
    // Also closes an open heading editor, keeping the heading.
    void cancelRename() override;
    // DeleteOptionRow: SpeedButton5Click, SpeedButton8Click, .., SpeedButton44Click (rows 2..15).
    void DeleteOptionRow(int i);
    // Add row k: SpeedButton53Click .. SpeedButton66Click (rows 2..15).
    void AddOptionRow(int k);

    // Slot 11 in the client edition puts its block end after option 7.
    bool clientBlockOrder() const;

protected:
    std::string joinBlock() const override;
    ui::Label* sumLabel() const override { return Label70; }

private:
    void defineWindow();
    void bindHandlers();
    // OK's top and the window's height for n present rows, from the add buttons' Tops.
    void placeOkFor(int n);
    void setRowLock(bool locked);
    std::string renameStartText_;
};

}  // namespace quotaris
