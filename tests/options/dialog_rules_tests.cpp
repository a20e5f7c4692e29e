// The option rules: a table of cases, each run through the indexed handler and
// through the plain scans of the whole rule table, which must agree.
#include <random>

#include "dialog_fixture.h"

namespace quotaris::testing {
namespace {

// What the rules can change, read back after a run.
struct Outcome {
    // Entry 0 stands for row 1, and in the lists below entry 0 stands for slot 1.
    std::vector<bool> options;  // the dialog's fifteen boxes enabled
    // Rules of one dialog must leave another dialog's options alone; comparing them catches a
    // handler that reaches too far.
    std::vector<bool> otherOptions;
    std::vector<std::vector<std::string>> lists;  // thirty lists' items
    // The saved selection can change while the shown text does not, so it is compared on its own.
    std::vector<std::string> saved;
    std::vector<bool> yesNo;
    bool operator==(const Outcome&) const = default;
};

// The slot whose dialog the table of cases runs on: 3 (first design) or 23 (second).
int ruleSlot = 3;
// Reads the global ruleSlot, so a test has to set that before it builds a world or asks for the
// dialog. It returns the type common to both designs, as slot 23 has no first-design dialog.
OptionDialog& ruleDialog(const DialogWorld& w) { return w.p.windows->optionDialog(ruleSlot); }

// slot may be of either design, but otherSlot goes through dialog() and must be a first-design
// slot.
Outcome outcome(const DialogWorld& w, int slot, int otherSlot) {
    Outcome o;
    for (int j = 1; j <= kOptions; ++j) {
        o.options.push_back(w.p.windows->optionDialog(slot).CheckBox(j).Enabled);
        o.otherOptions.push_back(w.dialog(otherSlot).CheckBox(j).Enabled);
    }
    for (int t = 1; t <= kSlots; ++t) {
        o.lists.push_back(w.main().ComboBox(t).Items.items());
        o.saved.push_back(w.main().SavedSelection[static_cast<std::size_t>(t)]);
        o.yesNo.push_back(w.main().CheckBox(t).Enabled);
    }
    return o;
}

// setUp may be null; it runs after the world and the rules are in place, so it can override both.
// check sees only the indexed world, since the comparison of outcomes covers the plain scans.
struct RuleCase {
    const char* what;
    std::vector<Rule> rules;
    std::function<void(DialogWorld&)> setUp;
    std::function<void(const DialogWorld&, OptionDialog&)> check;
};

// Slot 3 (or 23) "Комплект" with options A (ticked), B, C (hidden row 9 "H"); slot 4
// "Цвет" a list; slot 5 "Другой" an option slot; slot 2 "Опция" a yes/no slot.
void world(DialogWorld& w) {
    // Built by hand instead of with optionDialog(), which works on first-design dialogs only.
    w.optionSlot(ruleSlot, "Комплект");
    OptionDialog& d = ruleDialog(w);
    const std::vector<std::string> captions = {"A", "B", "C"};
    for (int row = 1; row <= 3; ++row) {
        d.CheckBox(row).setCaption(captions[static_cast<std::size_t>(row - 1)]);
        d.CheckBox(row).Visible = true;
    }
    // The row is given a caption but is not made visible, so that a rule can name a hidden option.
    d.CheckBox(9).setCaption("H");
    // The repeated value lets the cases tell removing one entry from removing all equal ones.
    w.listSlot(4, "Цвет", {"Синий", "Красный", "Синий"});
    w.optionDialog(5, "Другой", {"B"});
    w.yesNoSlot(2, "Опция");
    w.listSlot(1, "Размер", {"S", "M"});
    w.main().resetPass();
    d.CheckBox(1).setChecked(false);
    // Ticked without running a pass, as a load leaves it.
    auto onClick = d.CheckBox(1).OnClick;
    d.CheckBox(1).OnClick = nullptr;
    d.CheckBox(1).setChecked(true);
    d.CheckBox(1).OnClick = onClick;
}

TEST(DialogRules, CasesOfTheOptionRuleHandler) {
    const RuleCase cases[] = {
        {"an option of its own dialog",
         {{"Комплект", "A", "Комплект", "B"}},
         nullptr,
         [](const DialogWorld&, OptionDialog& d) {
             EXPECT_FALSE(d.CheckBox(2).Enabled);
             EXPECT_TRUE(d.CheckBox(3).Enabled);
         }},
        {"unticked source changes nothing",
         {{"Комплект", "A", "Комплект", "B"}, {"Комплект", "A", "Цвет", "Синий"}},
         [](DialogWorld& w) {
             // The handler is taken off for the moment, so the change itself runs no rules and the
             // case tests only the explicit calls.
             auto& box = ruleDialog(w).CheckBox(1);
             auto h = box.OnClick;
             box.OnClick = nullptr;
             box.setChecked(false);
             box.OnClick = h;
         },
         [](const DialogWorld& w, OptionDialog& d) {
             EXPECT_TRUE(d.CheckBox(2).Enabled);
             EXPECT_EQ(w.main().ComboBox(4).Items.count(), 3);
         }},
        {"both sides the option itself, its other rules still apply",
         {{"Комплект", "A", "Комплект", "A"}, {"Комплект", "A", "Комплект", "C"}},
         nullptr,
         [](const DialogWorld&, OptionDialog& d) {
             // The rule handler disables the source but leaves its tick, and so the second rule
             // still applies. Taking the tick away is the work of the untick walks.
             EXPECT_FALSE(d.CheckBox(1).Enabled);
             EXPECT_TRUE(d.CheckBox(1).checked());
             EXPECT_FALSE(d.CheckBox(3).Enabled);
         }},
        {"another dialog's option is never a target",
         {{"Комплект", "A", "Другой", "B"}},
         nullptr,
         [](const DialogWorld& w, OptionDialog& d) {
             // Row 1 of slot 5 does hold the caption "B", so it would be hit if targets in other
             // dialogs counted.
             EXPECT_TRUE(w.dialog(5).CheckBox(1).Enabled);
             // This dialog has a "B" of its own, which must not be taken for the one named under
             // "Другой".
             EXPECT_TRUE(d.CheckBox(2).Enabled);
         }},
        {"another side A is passed over",
         {{"Другой", "A", "Комплект", "B"}, {"Комплект", "B", "Комплект", "C"}},
         nullptr,
         [](const DialogWorld&, OptionDialog& d) {
             // The first rule has the right value but another slot's name on side A. The second
             // starts from B, which is not ticked.
             EXPECT_TRUE(d.CheckBox(2).Enabled);
             EXPECT_TRUE(d.CheckBox(3).Enabled);
         }},
        {"a hidden row is a target",
         {{"Комплект", "A", "Комплект", "H"}},
         nullptr,
         [](const DialogWorld&, OptionDialog& d) { EXPECT_FALSE(d.CheckBox(9).Enabled); }},
        {"every repeat of a list value goes",
         {{"Комплект", "A", "Цвет", "Синий"}},
         nullptr,
         [](const DialogWorld& w, OptionDialog&) {
             EXPECT_EQ(w.main().ComboBox(4).Items.items(), std::vector<std::string>{"Красный"});
         }},
        {"a slot showing the value loses its saved selection",
         {{"Комплект", "A", "Цвет", "Синий"}},
         [](DialogWorld& w) {
             // Both the text and the saved selection are set, to show that the rule clears only
             // the saved one.
             w.main().ComboBox(4).setText("Синий");
             w.main().SavedSelection[4] = "Синий";
         },
         [](const DialogWorld& w, OptionDialog&) {
             EXPECT_EQ(w.main().SavedSelection[4], "");
             EXPECT_EQ(w.main().ComboBox(4).text(), "Синий");
         }},
        {"a slot showing another value keeps it",
         {{"Комплект", "A", "Цвет", "Синий"}},
         [](DialogWorld& w) {
             w.main().ComboBox(4).setText("Красный");
             w.main().SavedSelection[4] = "Красный";
         },
         [](const DialogWorld& w, OptionDialog&) { EXPECT_EQ(w.main().SavedSelection[4], "Красный"); }},
        {"a shown value no longer listed is left alone",
         {{"Комплект", "A", "Цвет", "Белый"}},
         [](DialogWorld& w) {
             // "Белый" is not in the list, so there is nothing to remove, and the saved selection
             // is cleared only along with a removed value.
             w.main().ComboBox(4).setText("Белый");
             w.main().SavedSelection[4] = "Белый";
         },
         [](const DialogWorld& w, OptionDialog&) { EXPECT_EQ(w.main().SavedSelection[4], "Белый"); }},
        {"slot 1's hidden list keeps its value, slot 4's hidden list loses it",
         {{"Комплект", "A", "Размер", "S"}, {"Комплект", "A", "Цвет", "Красный"}},
         [](DialogWorld& w) {
             w.main().ComboBox(1).Visible = false;
             w.main().ComboBox(4).Visible = false;
         },
         [](const DialogWorld& w, OptionDialog&) {
             // Equal counts with different meanings: slot 1 keeps both of its two values, while
             // slot 4 goes from three to two by losing "Красный".
             EXPECT_EQ(w.main().ComboBox(1).Items.count(), 2);
             EXPECT_EQ(w.main().ComboBox(4).Items.count(), 2);
         }},
        {"slot 1's shown list loses its value",
         {{"Комплект", "A", "Размер", "S"}},
         nullptr,
         [](const DialogWorld& w, OptionDialog&) {
             EXPECT_EQ(w.main().ComboBox(1).Items.items(), std::vector<std::string>{"M"});
         }},
        {"the tick mark disables a yes/no box of any kind",
         {{"Комплект", "A", "Опция", "V"}, {"Комплект", "A", "Цвет", "V"}},
         nullptr,
         [](const DialogWorld& w, OptionDialog&) {
             EXPECT_FALSE(w.main().CheckBox(2).Enabled);
             // Slot 4 is a list slot, yet its yes/no box is disabled too: the mark is matched by
             // slot name, without regard to the slot's kind.
             EXPECT_FALSE(w.main().CheckBox(4).Enabled);
             EXPECT_TRUE(w.main().CheckBox(1).Enabled);
         }},
        {"two slots of one name are both targets",
         {{"Комплект", "A", "Цвет", "Синий"}},
         [](DialogWorld& w) { w.listSlot(6, "Цвет", {"Синий"}); },
         [](const DialogWorld& w, OptionDialog&) {
             // Slot 4 loses both of its "Синий" entries, 3 - 2 = 1, and slot 6 loses its only one.
             // The search must not stop at the first slot with the name.
             EXPECT_EQ(w.main().ComboBox(4).Items.count(), 1);
             EXPECT_EQ(w.main().ComboBox(6).Items.count(), 0);
         }},
        {"the one blank rule row speaks only for an empty caption of an empty-named slot",
         {},
         [](DialogWorld& w) {
             // An empty rule list still leaves one row of empty cells. Its two sides match only
             // when the slot name and the caption are both empty, so C stays enabled.
             w.main().nameEdit(ruleSlot).setText("");
             ruleDialog(w).CheckBox(1).setCaption("");
             ruleDialog(w).CheckBox(2).setCaption("");
         },
         [](const DialogWorld&, OptionDialog& d) {
             EXPECT_FALSE(d.CheckBox(1).Enabled);
             EXPECT_FALSE(d.CheckBox(2).Enabled);
             EXPECT_TRUE(d.CheckBox(3).Enabled);
         }},
        {"texts compare whole and case-sensitive",
         {{"Комплект", "a", "Комплект", "B"}, {"Комплект", "A", "Комплект", "B "}},
         nullptr,
         [](const DialogWorld&, OptionDialog& d) { EXPECT_TRUE(d.CheckBox(2).Enabled); }},
    };
    // The same cases must hold for both dialog designs.
    for (int slot : {3, 23})
        for (const RuleCase& c : cases) {
            ruleSlot = slot;
            SCOPED_TRACE(std::string(c.what) + ", slot " + std::to_string(slot));
            // Separate worlds, because a run removes list values and disables boxes; a second run
            // on the same world would compare against changed data.
            DialogWorld indexed, literal;
            for (DialogWorld* w : {&indexed, &literal}) {
                world(*w);
                w->setRules(c.rules);
                if (c.setUp) c.setUp(*w);
            }
            // Runs over all fifteen rows, ticked or not, so an unticked row that wrongly applied
            // its rules would show up in the outcome.
            for (int j = 1; j <= kOptions; ++j) ruleDialog(indexed).ApplyOptionRules(j);
            for (int j = 1; j <= kOptions; ++j) ruleDialog(literal).ApplyOptionRulesLiteral(j);
            c.check(indexed, ruleDialog(indexed));
            EXPECT_TRUE(outcome(indexed, ruleSlot, 5) == outcome(literal, ruleSlot, 5));
            // The tick pass gathers the slot's rows once; it agrees with the handler alone.
            DialogWorld passed;
            world(passed);
            passed.setRules(c.rules);
            if (c.setUp) c.setUp(passed);
            // Without the untick walks, which would take the source's own exclusion away.
            passed.main().Button(32).OnClick = nullptr;
            passed.main().Button(70).OnClick = nullptr;
            ruleDialog(passed).OptionTickPass();
            // Only the fifteen options are compared here, not the lists, the saved selections or
            // the yes/no boxes.
            EXPECT_TRUE(outcome(passed, ruleSlot, 5).options == outcome(indexed, ruleSlot, 5).options);
        }
}

TEST(DialogRules, RandomTablesGiveWhatThePlainScansGive) {
    // The fixed seed gives the same tables each run, so the round number in a failure is enough to
    // find its table again.
    std::mt19937 rng(12);
    // The empty text is among the names and the values, so rules with blank sides come up
    // alongside real ones.
    const std::vector<std::string> names = {"Комплект", "Цвет", "Другой", "Опция", "Размер", ""};
    const std::vector<std::string> values = {"A", "B", "C", "H", "Синий", "Красный", "S", "M", "V", ""};
    auto pick = [&](const std::vector<std::string>& v) { return v[rng() % v.size()]; };
    // The table of cases leaves the global at 23, while this test reads dialog(3), so it has to be
    // set back.
    ruleSlot = 3;
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        std::vector<Rule> rules;
        // Gives 1 to 30 rules. With so few names and values, repeated and self-excluding rules are
        // likely.
        int n = 1 + static_cast<int>(rng() % 30);
        for (int r = 0; r < n; ++r) rules.push_back({pick(names), pick(values), pick(names), pick(values)});
        DialogWorld indexed, literal;
        for (DialogWorld* w : {&indexed, &literal}) {
            world(*w);
            w->setRules(rules);
            // The click handler stays attached here, unlike in world(), so the tick can already
            // run rules; the reset comes after it. B is ticked in even rounds, which gives two
            // sources instead of one.
            w->dialog(3).CheckBox(2).setChecked(round % 2 == 0);
            w->main().resetPass();
            w->main().ComboBox(4).setText("Синий");
        }
        for (int j = 1; j <= kOptions; ++j) indexed.dialog(3).ApplyOptionRules(j);
        for (int j = 1; j <= kOptions; ++j) literal.dialog(3).ApplyOptionRulesLiteral(j);
        EXPECT_TRUE(outcome(indexed, 3, 5) == outcome(literal, 3, 5));
    }
}

}  // namespace
}  // namespace quotaris::testing

namespace quotaris::testing {
namespace {

TEST(DialogRules, ARuleWrittenBetweenTwoTicksAppliesAtTheNext) {
    DialogWorld w;
    OptionDialogA& d = w.optionDialog(3, "Комплект", {"A", "B"});
    // No option is called "X", so the first tick finds the rule but has no target, and B stays
    // enabled.
    w.setRules({{"Комплект", "A", "Комплект", "X"}});
    w.click(3, 1);
    EXPECT_TRUE(d.CheckBox(2).Enabled);
    // Column 4 holds side B's value, so the same rule now excludes B. The table is changed behind
    // the dialog's back, and an index kept from the first tick would still say "X".
    w.rules().setCell(4, 0, "B");
    // The first of these clicks takes A's tick away and the second sets it again, which is when
    // the changed rule must be seen.
    w.click(3, 1);
    w.click(3, 1);
    EXPECT_FALSE(d.CheckBox(2).Enabled);
    // The reference scans give the same.
    w.main().LiteralRuleScans = true;
    w.main().resetPass();
    d.runOptionRules(1);
    EXPECT_FALSE(d.CheckBox(2).Enabled);
}

}  // namespace
}  // namespace quotaris::testing
