// First option-dialog design: the windows of slots 1-20 (TForm6, Tform7 .. Tform25).
#pragma once

#include "options/option_dialog.h"

namespace quotaris {

class OptionDialogA : public OptionDialog {
public:
    OptionDialogA(ui::Application& app, WindowSet& windows, DialogBinding binding);

    // Row i's controls (1..15).
    ui::Edit& renameBuffer(int i) const { return Edit(i); }
    ui::Edit& priceBox(int i) const { return Edit(32 + i); }
    ui::Edit& priceCopy(int i) const { return Edit(47 + i); }
    ui::Edit& printScratch(int i) const { return Edit(65 + i); }
    ui::SpeedButton& renameButton(int i) const { return SpeedButton(3 * i - 2); }
    ui::SpeedButton& confirmButton(int i) const { return SpeedButton(3 * i); }
    ui::SpeedButton& deleteButton(int i) const { return SpeedButton(3 * i - 1); }
    ui::SpeedButton& addButton(int i) const { return SpeedButton(51 + i); }  // rows 2..15
    ui::Timer& optionTimer(int i) const { return Timer(i + 1); }

    ui::ToolBar* ToolBar1 = nullptr;
    ui::Label* Label70 = nullptr;

private:
    void defineWindow();
};

}  // namespace quotaris
