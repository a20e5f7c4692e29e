// The option rules and the pass an option tick runs, shared by both dialog designs.
#include "options/option_dialog.h"

#include "rules/rule_index.h"
#include "rules/rules_editor_window.h"
#include "shell/main_window.h"

namespace quotaris {

// Button1Click, Button2Click, .., Button15Click (both designs): only the rule rows
// whose side A names this slot and option j are visited, in table order.
void OptionDialog::ApplyOptionRules(int j) {
    if (mainWindow().LiteralRuleScans) return ApplyOptionRulesLiteral(j);
    ui::CheckBox& source = CheckBox(j);
    if (!source.checked()) return;
    const std::vector<int>& rows = mainWindow().ruleIndex().rows(slotNameEdit().text(), source.caption());
    if (!rows.empty()) applyRuleRows(rows);
}

void OptionDialog::applyRuleRows(const std::vector<int>& rows) {
    TForm1& m = mainWindow();
    const ui::StringGrid& rules = windows().Form4->ruleTable();
    const std::string name = slotNameEdit().text();
    const std::string tick = m.tickMark().text();
    for (int r : rows) {
        const std::string slotB = rules.cell(3, r);
        const std::string valueB = rules.cell(4, r);
        // Options of this dialog, hidden rows and the source itself included.
        if (slotB == name)
            for (int k = 1; k <= kOptions; ++k)
                if (CheckBox(k).caption() == valueB) CheckBox(k).Enabled = false;
        for (int t = 1; t <= kSlots; ++t) {
            if (m.nameEdit(t).text() != slotB) continue;
            // Slots 1 and 2 lose values only while their list is shown.
            if (t > 2 || m.valueBox(t).Visible) {
                ui::ComboBox& list = m.valueBox(t);
                bool removed = false;
                for (int k = list.Items.count() - 1; k >= 0; --k)
                    if (list.Items[k] == valueB) {
                        list.Items.remove(k);
                        removed = true;
                    }
                if (removed && list.text() == valueB) m.SavedSelection[t].clear();
            }
            if (valueB == tick) m.yesNoBox(t).Enabled = false;
        }
    }
}

// The reference: three phases, each over the whole rule table, lists walked from
// their last item with their length taken afresh for every rule row.
void OptionDialog::ApplyOptionRulesLiteral(int i) {
    TForm1& m = mainWindow();
    const ui::StringGrid& rules = windows().Form4->ruleTable();
    const int rowCount = rules.rowCount();
    auto speaks = [&](int r) {
        return CheckBox(i).checked() && rules.cell(0, r) == slotNameEdit().text() &&
               rules.cell(1, r) == CheckBox(i).caption();
    };
    for (int j = 1; j <= kOptions; ++j)
        for (int r = 0; r < rowCount; ++r)
            if (speaks(r) && rules.cell(3, r) == slotNameEdit().text() && rules.cell(4, r) == CheckBox(j).caption())
                CheckBox(j).Enabled = false;
    for (int t = 1; t <= kSlots; ++t)
        for (int r = 0; r < rowCount; ++r) {
            ui::ComboBox& list = m.valueBox(t);
            for (int k = list.Items.count() - 1; k >= 0; --k) {
                if (speaks(r) && (t > 2 || list.Visible) && rules.cell(3, r) == m.nameEdit(t).text() &&
                    rules.cell(4, r) == list.Items[k]) {
                    list.Items.remove(k);
                    if (list.text() == rules.cell(4, r)) m.SavedSelection[t].clear();
                }
            }
        }
    for (int t = 1; t <= kSlots; ++t)
        for (int r = 0; r < rowCount; ++r)
            if (speaks(r) && rules.cell(3, r) == m.nameEdit(t).text() && rules.cell(4, r) == m.tickMark().text())
                m.yesNoBox(t).Enabled = false;
}

// CheckBox1Click, CheckBox2Click, .., CheckBox15Click (both designs; the first
// design then starts the option's own step): the same for a tick and an untick.
void OptionDialog::OptionTickPass() { mainWindow().runRecomputePass(TForm1::PassTrigger::OptionTick, this); }

}  // namespace quotaris
