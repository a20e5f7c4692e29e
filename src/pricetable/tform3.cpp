#include "pricetable/tform3.h"

namespace quotaris {

TForm3::TForm3(ui::Application& app, WindowSet& windows) : Window(app, windows, "Form3") {
    setCaption("Список строк");
    setBounds(0, 0, 329, 330);
    makeLabel(nullptr, "Label1", 8, 4, "");  // the slot being edited
    makeLabel(nullptr, "Label2", 8, 24, "Выпадающий список строк");
    for (int k = 1; k <= 30; ++k) {
        auto& m = make<ui::Memo>(nullptr, "Memo" + std::to_string(k), 8, 44, 297, 195);
        m.Visible = false;
    }
    make<ui::SpeedButton>(nullptr, "SpeedButton1", 8, 248, 120, 26).setCaption("Применить");
    // The form text ends with a blank.
    hiddenEdit("Edit2", "Невозможно добавить строку, которая совпадает с именем параметра ");
    hiddenEdit("Edit1", "").ReadOnly = true;  // the name of the slot whose list is shown
    makeTimer("Timer1", 200);
    indexControls();
    OnActivate = [this] { FormActivate(); };
    SpeedButton(1).OnClick = [this] { SpeedButton1Click(); };
    Timer(1).OnTimer = [this] { Timer1Timer(); };
}

}  // namespace quotaris
