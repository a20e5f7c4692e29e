#include "options/option_dialog.h"

#include "shell/main_window.h"
#include "slots/slot_binding.h"

namespace quotaris {

DialogSlotControls dialogSlotControls(int slot) {
    const SlotBinding& b = slotBinding(slot);
    return {b.nameEdit, b.priceEdit, b.chooseButton};
}

OptionDialog::OptionDialog(ui::Application& app, WindowSet& windows, DialogBinding binding)
    : Window(app, windows, binding.formName),
      binding_(std::move(binding)),
      controls_(dialogSlotControls(binding_.slot)) {}

TForm1& OptionDialog::mainWindow() const { return *windows().Form1; }
ui::Edit& OptionDialog::slotNameEdit() const { return mainWindow().Edit(controls_.nameEdit); }
ui::Edit& OptionDialog::slotPriceEdit() const { return mainWindow().Edit(controls_.priceEdit); }
ui::SpeedButton& OptionDialog::chooseButton() const { return mainWindow().SpeedButton(controls_.chooseButton); }

void OptionDialog::setRenameLock(int row) {
    renamingRow_ = row;
    if (optionSheet_) optionSheet_->Enabled = row == 0;
}

}  // namespace quotaris
