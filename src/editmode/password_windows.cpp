#include "editmode/password_windows.h"

#include <vector>

namespace quotaris {

namespace {
// Show and hide buttons beside the password fields, row by row.
void eyeButtons(Window& w, int first, int last, const std::vector<int>& rowTops) {
    for (int n = first; n <= last; ++n) {
        auto& b = w.add<ui::SpeedButton>(nullptr, "SpeedButton" + std::to_string(n));
        b.setBounds(296, rowTops[static_cast<std::size_t>(n - first) % rowTops.size()], 23, 24);
    }
}

// The window asking for the password: a prompt above one field.
void definePasswordPrompt(Window& w, const std::string& prompt) {
    w.setCaption("Пароль");
    w.setBounds(0, 0, 440, 150);  // room for the English prompt
    auto& label = w.add<ui::Label>(nullptr, "Label1");
    label.setBounds(20, 12, 0, 0);
    label.setCaption(prompt);
    auto& field = w.add<ui::Edit>(nullptr, "Edit1");
    field.setBounds(20, 40, 270, 24);
    field.PasswordChar = "*";
}
}  // namespace

TForm26::TForm26(ui::Application& app, WindowSet& windows) : Window(app, windows, "Form26") {
    setCaption("Режим редактирования");
    setBounds(0, 0, 300, 150);
    indexControls();
}

TForm45::TForm45(ui::Application& app, WindowSet& windows) : Window(app, windows, "Form45") {
    setCaption("Изменение пароля");
    setBounds(0, 0, 380, 250);
    const char* prompts[] = {"Действующий пароль", "Новый пароль", "Введите повторно новый пароль"};
    std::vector<int> fieldTops;
    for (int n = 1; n <= 3; ++n) {
        int top = 12 + 50 * (n - 1);
        makeLabel(nullptr, "Label" + std::to_string(n), 20, top, prompts[n - 1]);
        auto& e = make<ui::Edit>(nullptr, "Edit" + std::to_string(n), 20, top + 18, 270, 24);
        e.PasswordChar = "*";
        fieldTops.push_back(top + 18);
    }
    eyeButtons(*this, 2, 7, fieldTops);
    make<ui::SpeedButton>(nullptr, "SpeedButton1", 20, 170, 120, 26).setCaption("Применить");
    hiddenEdit("Edit4", "Пароль");
    hiddenEdit("Edit5", "Пароль успешно изменён!");
    hiddenEdit("Edit6", "Пароли не совпадают");
    indexControls();
}

TForm46::TForm46(ui::Application& app, WindowSet& windows) : Window(app, windows, "Form46") {
    // The form text ends with a blank.
    definePasswordPrompt(*this, "Проект защищен паролем, для редактирования введите пароль ");
    hiddenEdit("Edit2", "Введен неверный пароль");
    eyeButtons(*this, 2, 3, {40});
    indexControls();
}

TForm47::TForm47(ui::Application& app, WindowSet& windows) : Window(app, windows, "Form47") {
    definePasswordPrompt(*this, "Проект защищен паролем, для редактирования введите пароль ");
    eyeButtons(*this, 2, 3, {40});
    indexControls();
}

}  // namespace quotaris
