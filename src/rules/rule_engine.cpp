// The value rules and yes/no rules of the thirty slots, each the click handler
// of a hidden command button of the main window, and the client edition's
// value lists of slot 5 that slot 3's value rules begin with.
//
// Both handlers only remove list items, clear saved selections and disable
// boxes, none of which runs a handler, so the order of those effects within
// one run changes nothing; the untick command at the end is the only nested
// work. Every text comparison is whole and exact.
#include "options/option_dialog.h"
#include "rules/rules_editor_window.h"
#include "shell/main_window.h"

namespace quotaris {

namespace {

// Slot K's list loses every item equal to value; when one went and the list
// shows value, the slot's saved selection is cleared.
void removeValue(TForm1& f, int k, const std::string& value) {
    ui::ComboBox& list = f.valueBox(k);
    bool removed = false;
    for (int i = list.Items.count() - 1; i >= 0; --i) {
        if (list.Items[i] != value) continue;
        list.Items.remove(i);
        removed = true;
    }
    if (removed && list.text() == value) f.SavedSelection[k].clear();
}

// --- The reference: every row of the rule table visited by every scan, each
// cell and control text read anew at its test.

// The list scans of slots 1-30: the row count once per scan, the item count
// once per row, the items from the last to the first.
template <class Applies>
void listScansLiteral(TForm1& f, const ui::StringGrid& rules, Applies applies) {
    for (int k = 1; k <= kSlots; ++k) {
        const int rows = rules.rowCount();
        ui::ComboBox& list = f.valueBox(k);
        for (int r = 0; r < rows; ++r) {
            const int count = list.Items.count();
            for (int i = count - 1; i >= 0; --i) {
                if (!applies(r, k, list, i)) continue;
                list.Items.remove(i);
                if (list.text() == rules.cell(4, r)) f.SavedSelection[k].clear();
            }
        }
    }
}

void valueRulesLiteral(TForm1& f, int s) {
    const ui::StringGrid& rules = f.windows().Form4->ruleTable();
    auto sideA = [&](int r) {
        return rules.cell(0, r) == f.nameEdit(s).text() && rules.cell(1, r) == f.valueBox(s).text();
    };
    auto sideB = [&](int r, int k, const std::string& target) {
        return rules.cell(3, r) == f.nameEdit(k).text() && rules.cell(4, r) == target;
    };
    listScansLiteral(f, rules, [&](int r, int k, const ui::ComboBox& list, int i) {
        return sideA(r) && sideB(r, k, list.Items[i]);
    });
    for (int k = 1; k <= kSlots; ++k)
        for (int j = 1; j <= kOptions; ++j) {
            const int rows = rules.rowCount();
            ui::CheckBox& option = f.dialogWindow(k).option(j);
            for (int r = 0; r < rows; ++r)
                if (sideA(r) && sideB(r, k, option.caption())) option.Enabled = false;
        }
    for (int k = 1; k <= kSlots; ++k) {
        const int rows = rules.rowCount();
        for (int r = 0; r < rows; ++r)
            if (sideA(r) && sideB(r, k, f.tickMark().text())) f.yesNoBox(k).Enabled = false;
    }
}

void tickRulesLiteral(TForm1& f, int s) {
    const ui::StringGrid& rules = f.windows().Form4->ruleTable();
    ui::CheckBox& source = f.yesNoBox(s);
    auto sideA = [&](int r) {
        return source.checked() && rules.cell(0, r) == f.nameEdit(s).text() && rules.cell(1, r) == f.tickMark().text();
    };
    listScansLiteral(f, rules, [&](int r, int k, const ui::ComboBox& list, int i) {
        return source.checked() && (k > 2 || list.Visible) && sideA(r) && rules.cell(3, r) == f.nameEdit(k).text() &&
               rules.cell(4, r) == list.Items[i];
    });
    for (int k = 1; k <= kSlots; ++k) {
        const int rows = rules.rowCount();
        for (int r = 0; r < rows; ++r)
            if (sideA(r) && rules.cell(3, r) == f.nameEdit(k).text() && rules.cell(4, r) == f.tickMark().text())
                f.yesNoBox(k).Enabled = false;
    }
}

// --- Through the index: only the rows of the handler's own side A, each acted
// on for every slot that bears its side B's name. Side B is read in place:
// nothing in the loop writes the rule table.

void valueRulesIndexed(TForm1& f, int s) {
    const ui::StringGrid& rules = f.windows().Form4->ruleTable();
    const std::string& tick = f.tickMark().text();
    for (int r : f.ruleIndex().rows(f.nameEdit(s).text(), f.valueBox(s).text())) {
        const std::string& slotB = rules.cellRef(3, r);
        const std::string& valueB = rules.cellRef(4, r);
        for (int k = 1; k <= kSlots; ++k) {
            if (f.nameEdit(k).text() != slotB) continue;
            removeValue(f, k, valueB);
            OptionDialog& dialog = f.dialogWindow(k);
            for (int j = 1; j <= kOptions; ++j)
                if (dialog.option(j).caption() == valueB) dialog.option(j).Enabled = false;
            if (valueB == tick) f.yesNoBox(k).Enabled = false;
        }
    }
}

void tickRulesIndexed(TForm1& f, int s) {
    if (!f.yesNoBox(s).checked()) return;
    const ui::StringGrid& rules = f.windows().Form4->ruleTable();
    const std::string& tick = f.tickMark().text();
    for (int r : f.ruleIndex().rows(f.nameEdit(s).text(), tick)) {
        const std::string& slotB = rules.cellRef(3, r);
        const std::string& valueB = rules.cellRef(4, r);
        for (int k = 1; k <= kSlots; ++k) {
            if (f.nameEdit(k).text() != slotB) continue;
            // The lists of slots 1 and 2 are reached only while they are shown.
            if (k > 2 || f.valueBox(k).Visible) removeValue(f, k, valueB);
            if (valueB == tick) f.yesNoBox(k).Enabled = false;
        }
    }
}

struct ClientCase {
    const char* slot3;
    const char* slot4;
    std::vector<std::string> slot5;
};

const std::vector<ClientCase>& clientCases() {
    static const std::vector<ClientCase> cases = {
        {"20 кА", "210 мм", {"2000 А", "2500 А"}},
        {"25 кА", "210 мм", {"2000 А", "2500 А"}},
        {"20 кА", "275 мм", {"2500 А"}},
        {"25 кА", "275 мм", {"2500 А"}},
        {"31,5 кА", "275 мм", {"2500 А"}},
        {"31,5 кА", "210 мм", {"630 А", "1000 А", "1250 А", "2000 А", "2500 А"}},
        {"31,5 кА", "150 мм", {"630 А", "1000 А", "1250 А"}},
    };
    return cases;
}

}  // namespace

rules::RuleIndex& TForm1::ruleIndex() const {
    if (!ruleIndex_) ruleIndex_ = std::make_unique<rules::RuleIndex>(windows().Form4->ruleTable());
    return *ruleIndex_;
}

// Slot 5's list replaced whatever earlier rules of the pass removed; its shown
// text and saved selection stay, whether or not they are among the new items.
void TForm1::applyClientValueLists() {
    for (const ClientCase& c : clientCases()) {
        if (valueBox(3).text() != c.slot3 || valueBox(4).text() != c.slot4 || !isClientEdition()) continue;
        valueBox(5).Items.assign(c.slot5);
    }
}

// Button1Click, Button2Click, Button3Click, Button4Click, Button5Click,
// Button6Click, Button7Click, Button8Click, Button9Click, Button10Click,
// Button11Click, Button12Click, Button13Click, Button14Click, Button15Click,
// Button16Click, Button17Click, Button18Click, Button19Click, Button20Click,
// Button21Click, Button22Click, Button23Click, Button24Click, Button25Click,
// Button26Click, Button27Click, Button28Click, Button29Click, Button30Click:
// while slot K holds its value, the rules of (K's name, that value) remove
// their value from the lists, disable the options captioned so and, for the
// tick mark, the yes/no boxes of every slot named as side B; slot 3 first
// takes the client lists of slot 5. Then the untick command.
void TForm1::ApplyValueRules(int k) {
    if (k == 3) applyClientValueLists();
    if (LiteralRuleScans) valueRulesLiteral(*this, k);
    else valueRulesIndexed(*this, k);
    untickDisabledBoxes();
}

// Button35Click, Button36Click, Button37Click, Button38Click, Button39Click,
// Button40Click, Button41Click, Button42Click, Button43Click, Button44Click,
// Button45Click, Button46Click, Button47Click, Button48Click, Button49Click,
// Button50Click, Button51Click, Button52Click, Button53Click, Button54Click,
// Button55Click, Button56Click, Button57Click, Button58Click, Button59Click,
// Button60Click, Button61Click, Button62Click, Button63Click, Button64Click:
// while slot K's yes/no box is ticked, the rules of (K's name, tick mark)
// remove their value from the lists (those of slots 1 and 2 only while
// shown) and, for the tick mark, disable the yes/no boxes of every slot named
// as side B; no option is touched. Then the untick command, in every run.
void TForm1::ApplyTickRules(int k) {
    if (LiteralRuleScans) tickRulesLiteral(*this, k);
    else tickRulesIndexed(*this, k);
    untickDisabledBoxes();
}

}  // namespace quotaris
