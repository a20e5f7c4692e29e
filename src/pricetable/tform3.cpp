#include "pricetable/tform3.h"

namespace quotaris {

TForm3::TForm3(ui::Application& app, WindowSet& windows) : Window(app, windows, "Form3") {
    setCaption("Список строк");
    setBounds(0, 0, 500, 420);
    for (int k = 1; k <= 30; ++k) {
        auto& m = make<ui::Memo>(nullptr, "Memo" + std::to_string(k), 8, 40, 470, 300);
        m.Visible = false;
    }
    hiddenEdit("Edit2", "");
    indexControls();
}

}  // namespace quotaris
