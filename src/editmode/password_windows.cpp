#include "editmode/password_windows.h"

namespace quotaris {

namespace {
void eyeButtons(Window& w, int first, int last) {
    for (int n = first; n <= last; ++n) {
        auto& b = w.add<ui::SpeedButton>(nullptr, "SpeedButton" + std::to_string(n));
        b.setBounds(300, 20 + 30 * ((n - first) % 3), 23, 22);
    }
}
}  // namespace

TForm26::TForm26(ui::Application& app, WindowSet& windows) : Window(app, windows, "Form26") {
    setCaption("Режим редактирования");
    setBounds(0, 0, 300, 150);
    indexControls();
}

TForm45::TForm45(ui::Application& app, WindowSet& windows) : Window(app, windows, "Form45") {
    setCaption("Изменение пароля");
    setBounds(0, 0, 380, 230);
    for (int n = 1; n <= 3; ++n) {
        auto& e = make<ui::Edit>(nullptr, "Edit" + std::to_string(n), 20, 20 + 30 * (n - 1), 270, 24);
        e.PasswordChar = "*";
    }
    eyeButtons(*this, 2, 7);
    hiddenEdit("Edit4", "Пароль");
    hiddenEdit("Edit5", "");
    hiddenEdit("Edit6", "");
    indexControls();
}

TForm46::TForm46(ui::Application& app, WindowSet& windows) : Window(app, windows, "Form46") {
    setCaption("Пароль");
    setBounds(0, 0, 350, 150);
    make<ui::Edit>(nullptr, "Edit1", 20, 20, 270, 24).PasswordChar = "*";
    hiddenEdit("Edit2", "Введен неверный пароль");
    eyeButtons(*this, 2, 3);
    indexControls();
}

TForm47::TForm47(ui::Application& app, WindowSet& windows) : Window(app, windows, "Form47") {
    setCaption("Пароль");
    setBounds(0, 0, 350, 150);
    make<ui::Edit>(nullptr, "Edit1", 20, 20, 270, 24).PasswordChar = "*";
    eyeButtons(*this, 2, 3);
    indexControls();
}

}  // namespace quotaris
