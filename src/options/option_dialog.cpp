#include "options/option_dialog.h"

#include "shell/main_window.h"
#include "slots/slot_binding.h"

namespace quotaris {

OptionDialog::OptionDialog(ui::Application& app, WindowSet& windows, DialogBinding binding)
    : Window(app, windows, binding.formName), binding_(std::move(binding)) {}

TForm1& OptionDialog::mainWindow() const { return *windows().Form1; }
ui::Edit& OptionDialog::slotNameEdit() const { return mainWindow().nameEdit(slot()); }
ui::Edit& OptionDialog::slotPriceEdit() const { return mainWindow().priceEdit(slot()); }
ui::SpeedButton& OptionDialog::chooseButton() const { return mainWindow().chooseButton(slot()); }

void OptionDialog::loadEditPictures() {
    // Slot 30's window lacks some of the buttons; a picture that cannot be read
    // leaves the button's picture as it was.
    auto load = [this](int button, const char* file) {
        if (SpeedButton.has(button)) SpeedButton(button).loadPicture(file);
    };
    load(1, "Image/edit2.bmp");  // row 1: rename and confirm; it cannot be removed
    load(3, "Image/ok.bmp");
    for (int i = 2; i <= kOptions; ++i) {
        load(3 * i - 2, "Image/edit2.bmp");
        load(3 * i - 1, "Image/-.bmp");
        load(3 * i, "Image/ok.bmp");
    }
    load(46, "Image/edit2.bmp");
    load(47, "Image/ok.bmp");
}

void OptionDialog::setRenameLock(int row) {
    renamingRow_ = row;
    if (optionSheet_) optionSheet_->Enabled = row == 0;
}

}  // namespace quotaris
