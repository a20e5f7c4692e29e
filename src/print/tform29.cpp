#include "print/tform29.h"

namespace quotaris {

TForm29::TForm29(ui::Application& app, WindowSet& windows) : Window(app, windows, "Form29") {
    setCaption("Настройка печатной формы");
    setBounds(0, 0, 700, 620);
    make<ui::Memo>(nullptr, "Memo1", 16, 40, 400, 80);
    make<ui::Memo>(nullptr, "Memo3", 16, 460, 400, 80);
    make<ui::Edit>(nullptr, "Edit6", 16, 140, 400, 24);
    make<ui::Edit>(nullptr, "Edit11", 16, 300, 200, 24);
    indexControls();
}

}  // namespace quotaris
