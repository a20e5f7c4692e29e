/*
 * Lays out a rules window with fixed bounds, and a second, smaller one. The constructors place
 * controls and set Russian captions; the grid is what ruleTable() hands to other code, and its six
 * columns and first row are set here.
 */
#include "rules/tform4.h"

namespace quotaris {

TForm4::TForm4(ui::Application& app, WindowSet& windows) : Window(app, windows, "Form4") {
    setCaption("Настройка правил");
    setBounds(0, 0, 900, 520);
    auto& heading = makeLabel(nullptr, "Label3", 8, 8, "");
    heading.font.bold = true;
    heading.setCaption("Настройка несовместимости параметров");
    make<ui::SpeedButton>(nullptr, "SpeedButton3", 772, 4, 106, 22).setCaption("Обновить");
    makeLabel(nullptr, "Label4", 8, 40, "Параметр");
    makeLabel(nullptr, "Label2", 330, 40, "несовместим с");
    make<ui::SpeedButton>(nullptr, "SpeedButton1", 640, 36, 116, 22).setCaption("Записать правило");
    make<ui::SpeedButton>(nullptr, "SpeedButton2", 762, 36, 116, 22).setCaption("Удалить правило");
    makeLabel(nullptr, "Label1", 8, 70, "Список правил");
    auto& grid = make<ui::StringGrid>(nullptr, "StringGrid1", 8, 88, 870, 380);
    grid.setColCount(6);
    grid.setRowCount(1);
    // With no fixed rows, row 0 is an ordinary row that can hold a rule, not a header.
    grid.FixedRows = 0;
    hiddenEdit("Edit1", "Невозможно добавить");
    indexControls();
}

TForm28::TForm28(ui::Application& app, WindowSet& windows) : Window(app, windows, "Form28") {
    setCaption("Настройка правил");
    setBounds(0, 0, 400, 200);
    indexControls();
}

}  // namespace quotaris
