#include "pricetable/tform3.h"

namespace quotaris {

TForm3::TForm3(ui::Application& app, WindowSet& windows) : Window(app, windows, "Form3") {
    setCaption("Список строк");
    setBounds(0, 0, 500, 420);
    makeLabel(nullptr, "Label2", 8, 14, "Выпадающий список строк");
    for (int k = 1; k <= 30; ++k) {
        auto& m = make<ui::Memo>(nullptr, "Memo" + std::to_string(k), 8, 40, 470, 300);
        m.Visible = false;
    }
    make<ui::SpeedButton>(nullptr, "SpeedButton1", 8, 350, 120, 26).setCaption("Применить");
    // The form text ends with a blank.
    hiddenEdit("Edit2", "Невозможно добавить строку, которая совпадает с именем параметра ");
    hiddenEdit("Edit1", "");  // the name of the slot whose list is shown
    indexControls();
}

}  // namespace quotaris
