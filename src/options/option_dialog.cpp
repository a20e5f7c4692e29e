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
    : OptionDialog(app, windows, std::move(binding)) {
    setCaption("Выбор параметров");
    setBounds(0, 0, 802, 500);
    auto& heading = makeLabel(nullptr, "Label1", 16, 10, "");
    heading.font.height = 14;
    heading.setCaption("Выберите пункты");
    auto& count = makeLabel(nullptr, "Label3", 16, 30, "1/15");
    count.Visible = false;
    // The window's edit toolbar: hide and show the price column.
    auto& bar = add<ui::ToolBar>(nullptr, "ToolBar1");
    bar.Align = ui::Align::Top;
    bar.Height = 22;
    bar.Visible = false;
    make<ui::SpeedButton>(&bar, "SpeedButton52", 0, 0, 88, 22).setCaption("Скрыть цену");
    make<ui::SpeedButton>(&bar, "SpeedButton48", 0, 0, 96, 22).setCaption("Показать цену");
    bar.arrange();
    auto& priceHeader = add<ui::Panel>(nullptr, "Panel1");
    priceHeader.setBounds(320, 40, 120, 400);
    auto& priceHeading = makeLabel(&priceHeader, "Label2", 2, 3, "");
    priceHeading.font.bold = true;
    priceHeading.setCaption("Цена,");
    defineOptionRows(*this, 1, 40);
    // Add buttons of rows 2..15, hidden until a row may be added.
    for (int row = 2; row <= kOptions; ++row) {
        auto& addRow = make<ui::SpeedButton>(nullptr, "SpeedButton" + std::to_string(51 + row), 16,
                                             40 + 26 * (row - 1), 130, 22);
        addRow.setCaption(" Добавить пункт");
        addRow.Visible = false;
    }
    hiddenEdit("Edit17", "Строка не может совпадать с именем параметра");
    hiddenEdit("Edit18", "Строки не могут содержать одинаковый текст");
    auto& refresh = makeTimer("Timer1", 100);
    (void)refresh;
    for (int j = 1; j <= kOptions; ++j) makeTimer("Timer" + std::to_string(j + 1), 200);
    indexControls();
}

}  // namespace quotaris
