#include "options/option_dialog.h"

namespace quotaris {

namespace {
void defineOptionRows(Window& w, int priceEditBase, int rowTop) {
    for (int j = 1; j <= kOptions; ++j) {
        auto& box = w.add<ui::CheckBox>(nullptr, "CheckBox" + std::to_string(j));
        box.setBounds(16, rowTop + 26 * (j - 1), 300, 17);
        box.Visible = j == 1;
        auto& price = w.add<ui::Edit>(nullptr, "Edit" + std::to_string(priceEditBase + j - 1));
        price.setBounds(330, rowTop + 26 * (j - 1), 95, 24);
        price.ReadOnly = true;
        price.Visible = j == 1;
        w.add<ui::Button>(nullptr, "Button" + std::to_string(j)).Visible = false;
    }
}
}  // namespace

OptionDialogA::OptionDialogA(ui::Application& app, WindowSet& windows, DialogBinding binding)
    : Window(app, windows, binding.formName), binding_(std::move(binding)) {
    setCaption("Выбор параметров");
    setBounds(0, 0, 802, 500);
    auto& heading = makeLabel(nullptr, "Label1", 16, 10, "");
    heading.font.height = 14;
    heading.setCaption("Выберите пункты");
    auto& count = makeLabel(nullptr, "Label3", 16, 30, "1/15");
    count.Visible = false;
    add<ui::Panel>(nullptr, "Panel1").setBounds(320, 40, 120, 400);
    defineOptionRows(*this, 1, 40);
    hiddenEdit("Edit17", "");
    hiddenEdit("Edit18", "");
    auto& refresh = makeTimer("Timer1", 100);
    (void)refresh;
    for (int j = 1; j <= kOptions; ++j) makeTimer("Timer" + std::to_string(j + 1), 200);
    indexControls();
}

OptionDialogB::OptionDialogB(ui::Application& app, WindowSet& windows, DialogBinding binding)
    : Window(app, windows, binding.formName), binding_(std::move(binding)) {
    setCaption(binding_.formName.substr(1));  // "Form30" .. "Form39"
    setBounds(0, 0, 802, 500);
    auto& heading = makeLabel(nullptr, "Label1", 16, 10, "");
    heading.font.height = 14;
    heading.setCaption("Выберите пункты");
    defineOptionRows(*this, 33, 40);
    makeTimer("Timer1", 100);
    indexControls();
}

}  // namespace quotaris
