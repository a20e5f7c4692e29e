// Rule tables written as the rules editor writes them, boxes ticked without
// their event, the option ticks' pass where the dialogs do not bind one yet,
// and a picture of everything a pass may change.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "rules/rules_editor_window.h"
#include "slot_fixture.h"

namespace quotaris::testing {

struct Rule {
    std::string nameA, valueA, nameB, valueB;
};

class RuleWorld : public SlotWorld {
public:
    ui::StringGrid& rules() const { return p.windows->Form4->ruleTable(); }
    OptionDialog& dialog(int k) const { return main().dialogWindow(k); }

    // The rule table holds exactly these rows (one blank row when none).
    void setRules(const std::vector<Rule>& rows) {
        ui::StringGrid& g = rules();
        g.setRowCount(static_cast<int>(rows.size()));
        for (int r = 0; r < g.rowCount(); ++r)
            for (int c = 0; c < g.colCount(); ++c) g.setCell(c, r, "");
        for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
            const Rule& x = rows[static_cast<std::size_t>(r)];
            g.setCell(0, r, x.nameA);
            g.setCell(1, r, x.valueA);
            g.setCell(2, r, "<>");
            g.setCell(3, r, x.nameB);
            g.setCell(4, r, x.valueB);
        }
    }

    // A loaded tick: the box changes without running its event.
    static void tickQuietly(ui::CheckBox& box, bool on = true) {
        ui::Handler h = std::move(box.OnClick);
        box.OnClick = nullptr;
        box.setChecked(on);
        box.OnClick = std::move(h);
    }

    // The option tick's pass (reset, the dialog's option rules, the value rules,
    // the untick command, the scheduling) for every option box without one.
    void bindOptionTicks() {
        TForm1& m = main();
        for (int k = 1; k <= kSlots; ++k)
            for (int j = 1; j <= kOptions; ++j) {
                ui::CheckBox& box = dialog(k).CheckBox(j);
                if (box.OnClick) continue;
                box.OnClick = [&m, k] { m.runRecomputePass(TForm1::PassTrigger::OptionTick, &m.dialogWindow(k)); };
            }
    }

    // Wraps box's event so that it first records tag.
    void recordTick(ui::CheckBox& box, const std::string& tag, std::vector<std::string>& into) {
        ui::Handler prev = box.OnClick;
        box.OnClick = [&into, tag, prev] {
            into.push_back(tag);
            if (prev) prev();
        };
    }

    // Lists, shown texts, saved selections and the 480 boxes, as one text.
    std::string state() const {
        TForm1& m = main();
        std::ostringstream out;
        for (int k = 1; k <= kSlots; ++k) {
            out << k << '[' << m.valueBox(k).text() << '|' << m.SavedSelection[k] << '|';
            for (const std::string& item : m.valueBox(k).Items.items()) out << item << ';';
            out << (m.yesNoBox(k).Enabled ? 'e' : 'd') << (m.yesNoBox(k).checked() ? 'x' : 'o');
            for (int j = 1; j <= kOptions; ++j) {
                const ui::CheckBox& o = dialog(k).CheckBox(j);
                out << (o.Enabled ? 'e' : 'd') << (o.checked() ? 'x' : 'o');
            }
            out << ']';
        }
        return out.str();
    }

    std::vector<std::string> items(int k) const { return main().valueBox(k).Items.items(); }
};

class RuleTest : public ::testing::Test, public RuleWorld {};

}  // namespace quotaris::testing
