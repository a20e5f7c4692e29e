#include "pricetable/list_editor_window.h"

#include "shell/main_window.h"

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

// --- Apply: the value lists cleaned and handed to the drop-down lists, a line
// equal to its slot's name refused.

void TForm3::FormActivate() { Label(1).setCaption(Edit(1).text()); }

void TForm3::SpeedButton1Click() {
    TForm1& main = *windows().Form1;
    // Empty lines leave the lists of the list slots among slots 1-20.
    for (int k = 1; k <= kListSlots; ++k) {
        if (!main.valueBox(k).Visible) continue;
        ui::StringList& lines = valueList(k).Lines;
        for (int i = lines.count() - 1; i >= 0; --i)
            if (lines[i].empty()) lines.remove(i);
    }
    // Each list into its drop-down list, without the slot's own name; the
    // shown value stays and no change handler runs.
    for (int k = 1; k <= kSlots; ++k) {
        const std::string name = main.nameEdit(k).text();
        const ui::StringList& lines = valueList(k).Lines;
        std::vector<std::string> items;
        for (int i = 0; i < lines.count(); ++i)
            if (lines[i] != name) items.push_back(lines[i]);
        main.valueBox(k).Items.assign(items);
        if (!items.empty()) {
            valueList(k).Visible = false;
            hideForm();
        }
        for (int i = 0; i < lines.count(); ++i) {
            if (lines[i] != name) continue;
            application().Title = main.message(TForm1::Message::ErrorTitle).text();
            application().showMessage(Edit(2).text());
            reshowStep().start();
            valueList(k).Visible = true;
        }
    }
}

void TForm3::Timer1Timer() {
    showForm();
    reshowStep().stop();
}

}  // namespace quotaris
