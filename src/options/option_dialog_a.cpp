// The window of the first option-dialog design as built: fifteen option rows,
// the heading and its editor, the row count, the edit toolbar with the price
// column commands, the price header, OK and the hidden texts and steps.
#include "options/option_dialog_a.h"

namespace quotaris {

namespace {
// Where the add buttons of rows 2..15 stand until the first row layout moves them.
constexpr int kAddButtonTops[kOptions + 1] = {0, 0, 97, 121, 145, 165, 193, 217, 241, 265, 285, 313, 337, 361, 385, 409};

ui::Font arial(int height, bool bold = false) {
    ui::Font f;
    f.name = "Arial";
    f.height = height;
    f.bold = bold;
    return f;
}
}  // namespace

OptionDialogA::OptionDialogA(ui::Application& app, WindowSet& windows, DialogBinding binding)
    : OptionDialog(app, windows, std::move(binding)) {
    defineWindow();
    indexControls();
}

void OptionDialogA::defineWindow() {
    setCaption("Выбор параметров");
    Color = ui::kWindowColor;
    setBounds(0, 0, 802, 500);

    for (int i = 1; i <= kOptions; ++i) {
        const int top = 80 + 24 * (i - 1);
        const std::string n = std::to_string(i);
        auto& box = make<ui::CheckBox>(nullptr, "CheckBox" + n, 136, top, 600, 17);
        box.font = arial(13);
        box.Visible = i == 1;
        auto& buffer = make<ui::Edit>(nullptr, "Edit" + n, 161, top, 600, 21);
        buffer.Visible = false;
        auto& price = make<ui::Edit>(nullptr, "Edit" + std::to_string(32 + i), 40, top, 75, 24);
        price.font = arial(13);
        price.ReadOnly = true;
        add<ui::Edit>(nullptr, "Edit" + std::to_string(47 + i)).Visible = false;
        add<ui::Edit>(nullptr, "Edit" + std::to_string(65 + i)).Visible = false;
        add<ui::Button>(nullptr, "Button" + n).Visible = false;
        makeTimer("Timer" + std::to_string(i + 1), 200);
        // Start rename, delete, confirm: SpeedButton(3i-2), (3i-1), (3i).
        make<ui::SpeedButton>(nullptr, "SpeedButton" + std::to_string(3 * i - 2), 115, top, 23, 22).Visible = false;
        make<ui::SpeedButton>(nullptr, "SpeedButton" + std::to_string(3 * i - 1), 16, top, 23, 22).Visible = false;
        make<ui::SpeedButton>(nullptr, "SpeedButton" + std::to_string(3 * i), 136, top, 23, 22).Visible = false;
    }
    for (int i = 2; i <= kOptions; ++i) {
        auto& addRow = make<ui::SpeedButton>(nullptr, "SpeedButton" + std::to_string(51 + i),
                                             i == 5 || i == 10 ? 912 : 904, kAddButtonTops[i], 130, 22);
        addRow.font = arial(12);
        addRow.setCaption(" Добавить пункт");
        addRow.Visible = false;
    }

    auto& heading = makeLabel(nullptr, "Label1", 176, 40, "");
    heading.font = arial(13, true);
    heading.setCaption("Выберите пункты");
    make<ui::Edit>(nullptr, "Edit16", 176, 39, 297, 21).Visible = false;
    make<ui::SpeedButton>(nullptr, "SpeedButton46", 151, 40, 23, 22).Visible = false;
    make<ui::SpeedButton>(nullptr, "SpeedButton47", 151, 39, 23, 22).Visible = false;
    auto& count = makeLabel(nullptr, "Label3", 176, 60, "");
    count.font = arial(13);
    count.setCaption("1/15");
    count.Visible = false;

    // The edit toolbar; its visibility is the window's edit mode.
    ToolBar1 = &add<ui::ToolBar>(nullptr, "ToolBar1");
    ToolBar1->Align = ui::Align::Top;
    ToolBar1->setBounds(0, 0, 802, 22);
    ToolBar1->Visible = false;
    make<ui::SpeedButton>(ToolBar1, "SpeedButton52", 0, 0, 88, 22).setCaption("Скрыть цену");
    make<ui::SpeedButton>(ToolBar1, "SpeedButton48", 88, 0, 96, 22).setCaption("Показать цену");
    ToolBar1->arrange();

    // The price header; its visibility is the state of the price column.
    auto& header = make<ui::Panel>(nullptr, "Panel1", 40, 55, 75, 19);
    header.Border = false;
    auto& priceWord = makeLabel(&header, "Label2", 2, 3, "");
    priceWord.font = arial(13, true);
    priceWord.setCaption("Цена,");
    auto& currency = makeLabel(&header, "Label5", 46, 3, "");
    currency.font = arial(13, true);
    currency.setCaption("USD");

    auto& ok = make<ui::SpeedButton>(nullptr, "SpeedButton49", 1350, 142, 63, 22);
    ok.font = arial(13);
    ok.setCaption("OK");
    add<ui::Button>(nullptr, "Button16").Visible = false;

    hiddenEdit("Edit17", "Строка не может совпадать с именем параметра");
    hiddenEdit("Edit18", "Строки не могут содержать одинаковый текст");
    hiddenEdit("Edit63", "");
    Label70 = &add<ui::Label>(nullptr, "Label70");
    Label70->Visible = false;
    hiddenEdit("Edit32", "");
    hiddenEdit("Edit64", "");
    hiddenEdit("Edit65", "");

    makeTimer("Timer1", 100);
    makeTimer("Timer17", 100);
}

}  // namespace quotaris
