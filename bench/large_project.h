// The largest project of the benchmarks: thirty list slots of thirty values,
// thirty option dialogs of fifteen options, a 400-row price table and 2,000
// rules spread over every slot's values and options.
#pragma once

#include <string>

#include "headless.h"
#include "options/option_dialog.h"
#include "pricetable/parameters_window.h"
#include "pricetable/list_editor_window.h"
#include "rules/rules_editor_window.h"
#include "shell/main_window.h"
#include "shell/windows.h"

namespace quotaris::bench {

using quotaris::kSlots;

struct LargeProject : quotaris::testing::Program {
    LargeProject() {
        quotaris::TForm1& main = *windows->Form1;
        main.step(TForm1::Step::StartUp).stop();

        ui::StringGrid& table = windows->Form2->priceTable();
        int row = 1;
        auto addRow = [&](const std::string& name, const std::string& value, const std::string& price) {
            if (row >= table.rowCount()) return;
            table.setCell(0, row, name);
            table.setCell(1, row, value);
            table.setCell(2, row, value.substr(0, 3));
            table.setCell(3, row, price);
            ++row;
        };
        for (int k = 1; k <= kSlots; ++k) {
            std::string name = "Параметр " + std::to_string(k);
            main.nameEdit(k).Visible = true;
            main.nameEdit(k).setText(name);
            main.valueBox(k).Visible = true;
            ui::StringList values;
            for (int j = 1; j <= 30; ++j) values.add("Значение " + std::to_string(k) + "." + std::to_string(j));
            windows->Form3->valueList(k).Lines.assignItems(values);
            main.valueBox(k).Items.assignItems(values);
            addRow(name, name, "---");
            for (int j = 1; j <= 12; ++j) addRow(name, values[j - 1], std::to_string(10 * j));
        }
        while (row < table.rowCount()) addRow("Параметр 30", "Значение 30.30", "5");

        for (int k = 1; k <= kSlots; ++k)
            for (int j = 1; j <= quotaris::kOptions; ++j)
                main.dialogWindow(k).CheckBox(j).setCaption("Опция " + std::to_string(k) + "." + std::to_string(j));
        // 2,000 rules spread over every slot's values; side B a list value, an
        // option or the yes/no box of another slot.
        ui::StringGrid& rules = windows->Form4->ruleTable();
        rules.setRowCount(kRules);
        for (int r = 0; r < kRules; ++r) {
            int a = r % kSlots + 1, va = (r / kSlots) % 30 + 1;
            int b = (r * 7) % kSlots + 1, vb = (r * 13) % 30 + 1;
            std::string valueB = r % 3 == 0   ? "Значение " + std::to_string(b) + "." + std::to_string(vb)
                                 : r % 3 == 1 ? "Опция " + std::to_string(b) + "." + std::to_string(vb % 15 + 1)
                                              : std::string("V");
            rules.setCell(0, r, "Параметр " + std::to_string(a));
            rules.setCell(1, r, "Значение " + std::to_string(a) + "." + std::to_string(va));
            rules.setCell(2, r, "<>");
            rules.setCell(3, r, "Параметр " + std::to_string(b));
            rules.setCell(4, r, valueB);
        }
        // Every slot shows a value, so every value-rule handler has rules to apply.
        for (int k = 1; k <= kSlots; ++k) main.valueBox(k).setText("Значение " + std::to_string(k) + ".1");
    }
    static constexpr int kRules = 2000;

    // The pass a value choice runs, without the choice's own look-up.
    void pass() {
        quotaris::TForm1& m = *windows->Form1;
        m.resetPass();
        for (int k = 1; k <= kSlots; ++k) m.runValueRules(k);
        for (int k = 1; k <= kSlots; ++k) m.runTickRules(k);
        m.scheduleRestoreAndTotals();
        m.runOptionSlotsRules();
    }

    // One scan of the rule table as a handler reads it: the row count once,
    // then side A of every row tested against the slot's name and value.
    int scan(const std::string& name, const std::string& value) const {
        const ui::StringGrid& rules = windows->Form4->ruleTable();
        const int rows = rules.rowCount();
        int hits = 0;
        for (int r = 0; r < rows; ++r)
            if (rules.cell(0, r) == name && rules.cell(1, r) == value) ++hits;
        return hits;
    }
};

}  // namespace quotaris::bench
