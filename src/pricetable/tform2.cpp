#include "pricetable/tform2.h"

namespace quotaris {

TForm2::TForm2(ui::Application& app, WindowSet& windows) : Window(app, windows, "Form2") {
    setCaption("Параметры");
    setBounds(0, 0, 800, 640);

    auto& grid = make<ui::StringGrid>(nullptr, "StringGrid1", 8, 8, 560, 560);
    grid.setColCount(4);
    grid.setRowCount(400);
    grid.ColWidths = {0, 200, 150, 120};
    auto& snapshot = make<ui::StringGrid>(nullptr, "StringGrid2", 0, 0, 10, 10);
    snapshot.setColCount(4);
    snapshot.setRowCount(400);
    snapshot.Visible = false;

    auto check = [&](int n, int top, const char* caption) {
        auto& c = make<ui::CheckBox>(nullptr, "CheckBox" + std::to_string(n), 580, top, 200, 17);
        c.setCaption(caption);
        return &c;
    };
    check(1, 20, "Отображать цену")->setChecked(true);
    check(2, 45, "Отображать артикул")->setChecked(true);
    check(3, 70, "Отображать количество")->setChecked(true);
    check(16, 110, "Добавить символ в начало артикула");
    check(17, 160, "Добавить символ в конец артикула");
    make<ui::Edit>(nullptr, "Edit204", 270, 130, 100, 24);
    make<ui::Edit>(nullptr, "Edit205", 270, 180, 100, 24);
    make<ui::ComboBox>(nullptr, "ComboBox2", 580, 220, 120, 24);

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
    add<ui::SpeedButton>(nullptr, "SpeedButton3").Visible = false;
    makeTimer("Timer1", 100);

    // Header row as created.
    grid.setCell(0, 0, "Параметры");
    grid.setCell(1, 0, "Значения");
    grid.setCell(2, 0, "Артикул");
    grid.setCell(3, 0, "Цена");
    indexControls();
}

}  // namespace quotaris
