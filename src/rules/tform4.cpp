#include "rules/tform4.h"

namespace quotaris {

TForm4::TForm4(ui::Application& app, WindowSet& windows) : Window(app, windows, "Form4") {
    setCaption("Настройка правил");
    setBounds(0, 0, 900, 520);
    auto& grid = make<ui::StringGrid>(nullptr, "StringGrid1", 8, 60, 870, 400);
    grid.setColCount(6);
    grid.setRowCount(1);
    grid.FixedRows = 0;
    indexControls();
}

TForm28::TForm28(ui::Application& app, WindowSet& windows) : Window(app, windows, "Form28") {
    setCaption("Настройка правил");
    setBounds(0, 0, 400, 200);
    indexControls();
}

}  // namespace quotaris
