#include "pricetable/tform2.h"

#include <algorithm>

#include "shell/tform1.h"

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
    grid.Editing = true;
    grid.DefaultDrawing = false;
    grid.RangeSelect = true;
    auto& snapshot = make<ui::StringGrid>(nullptr, "StringGrid2", 0, 0, 10, 10);
    snapshot.setColCount(4);
    snapshot.setRowCount(400);
    snapshot.Visible = false;

    // Bottom: the article options and the price and quantity options.
    auto& article = make<ui::GroupBox>(nullptr, "GroupBox1", 8, 458, 470, 140);
    article.setCaption("Артикул");
    auto& priceAndQuantity = make<ui::GroupBox>(nullptr, "GroupBox2", 486, 458, 240, 140);
    priceAndQuantity.setCaption("Цена и кол-во");
    auto check = [&](ui::Control* group, int n, int top, int width, const char* caption) {
        auto& c = make<ui::CheckBox>(group, "CheckBox" + std::to_string(n), 12, top, width, 17);
        c.setCaption(caption);
        return &c;
    };
    check(&priceAndQuantity, 1, 24, 220, "Отображать цену")->setChecked(true);
    check(&article, 2, 24, 250, "Отображать артикул")->setChecked(true);
    check(&priceAndQuantity, 3, 104, 220, "Отображать количество")->setChecked(true);
    check(&article, 16, 62, 318, "Добавить символ в начало артикула");
    check(&article, 17, 100, 318, "Добавить символ в конец артикула");
    // The affix edits stand beside their options; the language switch moves them
    // for the longer captions.
    // Disabled while their option is off: composers take no copy then.
    make<ui::Edit>(&article, "Edit204", 270, 59, 100, 24).Enabled = false;
    make<ui::Edit>(&article, "Edit205", 270, 97, 100, 24).Enabled = false;
    makeLabel(&priceAndQuantity, "Label1", 12, 66, "Валюта");
    auto& currency = make<ui::ComboBox>(&priceAndQuantity, "ComboBox2", 110, 62, 120, 24);
    currency.Items.assign({"USD", "EUR", "руб.", "RUB", "CNY", "CAD", "SGD", "UAH", "TWD", "VND", "CHF", "GBP",
                           "JPY", "PLN", "NOK", "CZK", "SEK", "TRY", "KRW", "BYN"});
    make<ui::SpeedButton>(nullptr, "SpeedButton1", 734, 568, 50, 26).setCaption("OK");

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
    // The grid has no header text until the first rebuild writes one.
    indexControls();
    bindHandlers();
}

void TForm2::bindHandlers() {
    OnActivate = [this] { FormActivate(); };
    SpeedButton(1).OnClick = [this] { SpeedButton1Click(); };
    SpeedButton(2).OnClick = [this] { SpeedButton2Click(); };
    SpeedButton(3).OnClick = [this] { SpeedButton3Click(); };
    Timer(1).OnTimer = [this] { Timer1Timer(); };
    Button(1).OnClick = [this] { Button1Click(); };
    ui::StringGrid& grid = priceTable();
    grid.OnSelectCell = [this](int c, int r, bool& can) { StringGrid1SelectCell(c, r, can); };
    grid.OnClick = [this] { StringGrid1Click(); };
    grid.OnGetEditText = [this](int c, int r, std::string& v) { StringGrid1GetEditText(c, r, v); };
    grid.OnDrawCell = [this](int c, int r, const ui::Rect& rect, ui::GridCanvas& canvas) {
        StringGrid1DrawCell(c, r, rect, canvas);
    };
    grid.OnMouseWheelDown = [this](bool& handled) { StringGrid1MouseWheelDown(handled); };
    grid.OnMouseWheelUp = [this](bool& handled) { StringGrid1MouseWheelUp(handled); };
    CheckBox(1).OnClick = [this] { CheckBox1Click(); };
    CheckBox(2).OnClick = [this] { CheckBox2Click(); };
    CheckBox(3).OnClick = [this] { CheckBox3Click(); };
    CheckBox(16).OnClick = [this] { CheckBox16Click(); };
    CheckBox(17).OnClick = [this] { CheckBox17Click(); };
    ComboBox(2).OnChange = [this] { ComboBox2Change(); };
}

void TForm2::FormActivate() { SpeedButton2Click(); }

// The table is rebuilt only behind a passed name check; a failed one leaves it as it was.
void TForm2::SpeedButton2Click() {
    TForm1& main = *windows().Form1;
    main.Button(69).click();
    if (main.Edit(146).text() == "11") SpeedButton(3).click();
}

void TForm2::SpeedButton1Click() { hideForm(); }

// Values and "---" cells are never edited; neither is the hidden name column,
// which keyboard moves could otherwise reach.
void TForm2::StringGrid1SelectCell(int col, int row, bool& /*canSelect*/) {
    ui::StringGrid& grid = priceTable();
    grid.Editing = true;
    if (grid.cell(col, row) == Edit(33).text()) grid.Editing = false;
    if (col == 1) grid.Editing = false;
    if (col == 0) grid.Editing = false;
}

void TForm2::StringGrid1Click() { priceTable().setEditorMode(true); }

void TForm2::StringGrid1GetEditText(int, int, std::string&) { priceTable().EditorCentred = true; }

// Background fill, then one centred line 2 px clear of the right edge; no highlight.
void TForm2::StringGrid1DrawCell(int col, int row, const ui::Rect& rect, ui::GridCanvas& canvas) {
    canvas.fillRect(rect);
    ui::Rect text = rect;
    text.right -= 2;
    canvas.drawCentredText(text, priceTable().cell(col, row));
}

// One row a notch. The header row is never a scrolling place (a top row of 0
// or 1 shows the same), and down stops at the last row.
void TForm2::StringGrid1MouseWheelDown(bool& handled) {
    ui::StringGrid& grid = priceTable();
    grid.TopRow = std::min(std::max(grid.TopRow, grid.FixedRows) + 1, grid.rowCount() - 1);
    handled = true;
}

void TForm2::StringGrid1MouseWheelUp(bool& handled) {
    ui::StringGrid& grid = priceTable();
    if (grid.TopRow > grid.FixedRows) --grid.TopRow;
    handled = true;
}

// The header row stays even while it is still blank (no rebuild yet), so no
// data row moves up into its place.
void TForm2::Button1Click() {
    ui::StringGrid& grid = priceTable();
    for (int r = grid.rowCount() - 1; r >= 1; --r) {
        std::string joined;
        for (int c = 0; c < grid.colCount(); ++c) joined += grid.cell(c, r) + "\r\n";
        if (ui::trim(joined).empty()) grid.deleteRow(r);
    }
}

}  // namespace quotaris
