// The parameter name check that comes before the parameters window: names
// present must not be empty, must differ from each other and from their own
// slot's option texts and list lines, and a list slot needs a list.
#include "options/option_dialog.h"
#include "pricetable/parameters_window.h"
#include "pricetable/list_editor_window.h"
#include "shell/main_window.h"

namespace quotaris {

void TForm1::Button69Click() {
    const TForm3& lists = *windows().Form3;
    auto report = [this](Message text) {
        application().Title = message(Message::ErrorTitle).text();
        application().showMessage(message(text).text());
    };
    auto markRed = [this](int k) { nameEdit(k).font.color = ui::kRed; };
    ui::Edit& flag = nameCheckFlag();

    for (int k = 1; k <= kListSlots; ++k) nameEdit(k).font.color = ui::kBlack;
    flag.setText("1");

    // Option texts of the slot's own dialog, present rows or not.
    for (int k = 1; k <= kListSlots; ++k) {
        const std::string& name = nameEdit(k).text();
        if (name.empty()) continue;
        OptionDialog& dialog = dialogWindow(k);
        for (int j = 1; j <= kOptions; ++j) {
            if (dialog.option(j).caption() != name) continue;
            flag.setText("");
            markRed(k);
            report(Message::LineIsBoxCaption);
            break;
        }
    }
    // Lines of the slot's own list, one message per equal line.
    for (int k = 1; k <= kListSlots; ++k) {
        const ui::StringList& lines = lists.valueList(slot(k).memo).Lines;
        for (int i = 0; i < lines.count(); ++i) {
            if (lines[i] != nameEdit(k).text()) continue;
            flag.setText("");
            markRed(k);
            report(Message::LineIsListValue);
        }
    }
    // A list slot without a list.
    for (int k = 1; k <= kListSlots; ++k) {
        if (!valueBox(k).Visible || !lists.valueList(slot(k).memo).text().empty()) continue;
        flag.setText("");
        markRed(k);
        report(Message::EmptyList);
    }
    // Equal names, pair by pair.
    for (int i = 1; i <= kListSlots; ++i)
        for (int j = i + 1; j <= kListSlots; ++j) {
            if (nameEdit(i).text().empty() || nameEdit(i).text() != nameEdit(j).text()) continue;
            markRed(i);
            markRed(j);
            flag.setText("");
            report(Message::SameLines);
        }
    // An empty name of a present row: one message, no mark.
    bool emptyName = false;
    for (int k = 1; k <= kListSlots; ++k)
        if (nameEdit(k).Visible && nameEdit(k).text().empty()) emptyName = true;
    if (emptyName) report(Message::EmptyName);
    else flag.setText(flag.text() + "1");

    if (nameCheckPassed()) windows().Form2->showForm();
}

// Edit1Change..Edit20Change: a changed name is no longer marked.
void TForm1::NameEditChange(int k) { nameEdit(k).font.color = ui::kBlack; }

}  // namespace quotaris
