#include "pricetable/tform2.h"

namespace quotaris {

TForm2::TForm2(ui::Application& app, WindowSet& windows) : Window(app, windows, "Form2") {
    setCaption("Параметры");
    setBounds(0, 0, 800, 640);

    // Top bar: the refresh button.
    make<ui::SpeedButton>(nullptr, "SpeedButton2", 8, 4, 100, 22).setCaption("Обновить");

    auto& grid = make<ui::StringGrid>(nullptr, "StringGrid1", 8, 30, 776, 420);
    grid.setColCount(4);
    grid.setRowCount(400);
    grid.ColWidths = {0, 200, 150, 120};
    auto& snapshot = make<ui::StringGrid>(nullptr, "StringGrid2", 0, 0, 10, 10);
    snapshot.setColCount(4);
    snapshot.setRowCount(400);
    snapshot.Visible = false;

    // Bottom: the article options and the price and quantity options.
    auto& article = make<ui::GroupBox>(nullptr, "GroupBox1", 8, 458, 470, 140);
    article.setCaption("Артикул");
    auto& priceAndQuantity = make<ui::GroupBox>(nullptr, "GroupBox2", 486, 458, 298, 140);
    priceAndQuantity.setCaption("Цена и кол-во");
    auto check = [&](ui::Control* group, int n, int top, int width, const char* caption) {
        auto& c = make<ui::CheckBox>(group, "CheckBox" + std::to_string(n), 12, top, width, 17);
        c.setCaption(caption);
        return &c;
    };
    check(&priceAndQuantity, 1, 24, 270, "Отображать цену")->setChecked(true);
    check(&article, 2, 24, 250, "Отображать артикул")->setChecked(true);
    check(&priceAndQuantity, 3, 104, 270, "Отображать количество")->setChecked(true);
    check(&article, 16, 62, 318, "Добавить символ в начало артикула");
    check(&article, 17, 100, 318, "Добавить символ в конец артикула");
    // The affix edits stand beside their options; the language switch moves them
    // for the longer captions.
    make<ui::Edit>(&article, "Edit204", 270, 59, 100, 24);
    make<ui::Edit>(&article, "Edit205", 270, 97, 100, 24);
    makeLabel(&priceAndQuantity, "Label1", 12, 66, "Валюта");
    make<ui::ComboBox>(&priceAndQuantity, "ComboBox2", 110, 62, 120, 24);

    hiddenEdit("Edit1", "-Начало блока-");
    hiddenEdit("Edit2", "-Конец блока-");
    for (int k = 1; k <= 30; ++k) hiddenEdit("Edit" + std::to_string(k + 2), "(" + std::to_string(k) + ") V");
    hiddenEdit("Edit33", "---");
    hiddenEdit("Edit34", "Параметры");
    hiddenEdit("Edit35", "Значения");
    hiddenEdit("Edit36", "Артикул");
    hiddenEdit("Edit37", "Цена");
    for (int n : {4, 5}) {
        auto& m = add<ui::Memo>(nullptr, "Memo" + std::to_string(n));
        m.Visible = false;
        m.Lines.add(n == 4 ? "-Начало блока-" : "-Конец блока-");
    }
    add<ui::Button>(nullptr, "Button1").Visible = false;
    auto& hiddenRefresh = add<ui::SpeedButton>(nullptr, "SpeedButton3");
    hiddenRefresh.setCaption("Обновить");
    hiddenRefresh.Visible = false;
    makeTimer("Timer1", 100);

    // Header row as created.
    grid.setCell(0, 0, "Параметры");
    grid.setCell(1, 0, "Значения");
    grid.setCell(2, 0, "Артикул");
    grid.setCell(3, 0, "Цена");
    indexControls();
}

}  // namespace quotaris
