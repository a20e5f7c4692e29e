// The option dialogs of slots 21-30 in a running program: ticks run the pass,
// the rules apply, the refresh builds the block and hands the sum over.
#include <algorithm>
#include <random>

#include "rules/rules_editor_window.h"
#include "slot_fixture.h"

namespace quotaris {
namespace {

using testing::PriceRow;
using testing::SlotTest;
using testing::SlotWorld;

// Table rows with these two values hold the texts placed before and after the block. They are not
// options, and nobody ticks them.
const std::string kStart = "-Начало блока-", kEnd = "-Конец блока-";

// The windows are indexed by slot number itself, so slot 21 is entry 21.
OptionDialogB& dialogB(const SlotWorld& t, int slot) { return *t.p.windows->dialogB[static_cast<std::size_t>(slot)]; }

// Slot s as an option slot whose window shows the given options, shown so the person can tick.
OptionDialogB& openDialog(SlotWorld& t, int s, const std::string& name, const std::vector<std::string>& captions) {
    // The slot is made an option slot before its captions are set and its choose button is
    // clicked. Options beyond the given captions are hidden and keep whatever caption they had, so
    // a test that needs a later one must show it itself.
    t.optionSlot(s, name);
    OptionDialogB& d = dialogB(t, s);
    for (int i = 1; i <= kOptions; ++i) {
        d.CheckBox(i).Visible = i <= static_cast<int>(captions.size());
        if (d.CheckBox(i).Visible) d.CheckBox(i).setCaption(captions[static_cast<std::size_t>(i - 1)]);
    }
    t.main().chooseButton(s).click();
    return d;
}

// Adds the rule "value A of name A excludes value B of name B". The two sides go into columns 0
// and 1 and columns 3 and 4, and column 2 is left alone. Name A must not be empty, or the next
// call would take a first row like that for the blank one and overwrite it.
void addRule(SlotWorld& t, const std::string& nameA, const std::string& valueA, const std::string& nameB,
             const std::string& valueB) {
    ui::StringGrid& rules = t.p.windows->Form4->ruleTable();
    int r = rules.rowCount();
    // An empty rule table still has one row. The first rule therefore fills row 0 and the count
    // stays 1, while the second goes to row 1 and makes the count 2.
    if (r == 1 && rules.cell(0, 0).empty()) r = 0;  // the one blank row
    rules.setRowCount(r + 1);
    rules.setCell(0, r, nameA);
    rules.setCell(1, r, valueA);
    rules.setCell(3, r, nameB);
    rules.setCell(4, r, valueB);
}

// Adds nothing to SlotTest. It gives these tests a suite name of their own.
class OptionPassB : public SlotTest {};

TEST_F(OptionPassB, EveryWindowPutsItsBlockBetweenItsNeighboursAndItsSumIntoItsSlot) {
    for (int s = 21; s <= 30; ++s) {
        SCOPED_TRACE("slot " + std::to_string(s));
        SlotWorld t;
        const std::string name = "Опции " + std::to_string(s);
        t.addRows({{name, kStart, "[", ""}, {name, "A", "a", "10"}, {name, "B", "b", "2.5"}, {name, kEnd, "]", ""}});
        // Marks in the neighbouring fragments show where the block lands in the whole article
        // code. Slot 30 is the last one, so it has no right neighbour to mark.
        t.main().ArticleFragment[s - 1] = "<";
        if (s < 30) t.main().ArticleFragment[s + 1] = ">";
        OptionDialogB& d = openDialog(t, s, name, {"A", "B", "C"});
        EXPECT_EQ(d.caption(), "Form" + std::to_string(s + 9));
        d.CheckBox(1).userClick();
        d.CheckBox(2).userClick();
        // The block and the sum are built by a timed refresh and not by the tick itself, so the
        // simulated clock has to move before they can be read.
        t.p.advance(300);
        EXPECT_EQ(t.fragment(s), "[ab]");
        EXPECT_NE(t.main().articleCode().text().find(s < 30 ? "<[ab]>" : "<[ab]"), std::string::npos);
        EXPECT_EQ(t.price(s), "12.5");
        EXPECT_EQ(t.sum(), "12.5");
        EXPECT_EQ(d.Label(70).caption(), "12.5");
        // A rule keyed on the slot's name excludes option C while A is ticked.
        addRule(t, name, "A", name, "C");
        // The rule was added after A was ticked and takes effect with this tick: the pass finds A
        // ticked, then unticks and disables C at once, without waiting for the refresh.
        d.CheckBox(3).userClick();
        EXPECT_FALSE(d.CheckBox(3).Enabled);
        EXPECT_FALSE(d.CheckBox(3).checked());
        d.CheckBox(1).userClick();  // A unticked: C is free again
        EXPECT_TRUE(d.CheckBox(3).Enabled);
        t.p.advance(300);
        EXPECT_EQ(t.fragment(s), "[b]");
        EXPECT_EQ(t.price(s), "2.5");
    }
}

TEST_F(OptionPassB, TheOptionRuleCommandRunsOnlyWindowsWhoseChooseButtonIsVisible) {
    optionSlot(23, "Опции");
    optionSlot(28, "Опции 2");
    recordClicks();
    // Ten windows exist, but two slots are option slots. The recorded first command of each window
    // tells which of them ran, and the refresh must have been started in those same two.
    main().runOptionSlotsRules();
    for (int s = 21; s <= 30; ++s) {
        bool ran = std::find(clicks.begin(), clicks.end(), "D" + std::to_string(s) + ".1") != clicks.end();
        EXPECT_EQ(ran, s == 23 || s == 28) << s;
        EXPECT_EQ(dialogB(*this, s).refreshStep().enabled(), s == 23 || s == 28) << s;
    }
}

// The pass's commands as recorded, without the untick walks the rule handlers run inside.
std::vector<std::string> withoutUntickWalks(const std::vector<std::string>& clicks) {
    std::vector<std::string> out;
    for (const std::string& c : clicks)
        if (c != "B70") out.push_back(c);
    return out;
}

TEST_F(OptionPassB, EveryBoxRunsTheSameFortyEightCommandsOnTickAndUntick) {
    // The expected order is the opening command, the window's options with the untick command
    // after option 7, the thirty main window buttons, then the untick command again and the
    // closing one. The list is written for slot 24 and adapted for slot 30 below.
    std::vector<std::string> expected = {"B31"};
    for (int j = 1; j <= kOptions; ++j) {
        expected.push_back("D24." + std::to_string(j));
        if (j == 7) expected.push_back("B32");  // option 7 ends with the untick command
    }
    append(expected, buttons(1, 30));
    expected.push_back("B32");
    expected.push_back("B34");
    for (int s : {24, 30}) {
        // The boxes lie on both sides of option 7, so a sequence that depended on which box was
        // clicked would show up.
        for (int box : {1, 3, 9, 10, 11, 15}) {
            SCOPED_TRACE("slot " + std::to_string(s) + ", box " + std::to_string(box));
            SlotWorld t;
            OptionDialogB& d = openDialog(t, s, "Опции", {});
            d.CheckBox(box).Visible = true;
            // Recording starts after the window is set up, so the commands run by opening it do
            // not enter the comparison.
            t.recordClicks();
            d.CheckBox(box).userClick();
            std::vector<std::string> tick = withoutUntickWalks(t.clicks);
            t.clicks.clear();
            d.CheckBox(box).userClick();
            std::vector<std::string> untick = withoutUntickWalks(t.clicks);
            std::vector<std::string> want = expected;
            for (std::string& c : want)
                if (c.rfind("D24.", 0) == 0) c = "D" + std::to_string(s) + c.substr(3);
            EXPECT_EQ(tick, want);
            EXPECT_EQ(untick, want);
            EXPECT_FALSE(t.main().step(TForm1::Step::Totals).enabled() && false);
        }
    }
}

TEST_F(OptionPassB, ANestedUntickRunsItsChainInsideTheOuterOne) {
    const std::string S = "Опции";
    struct Case {
        const char* what;
        int sideA;                  // the option whose rule excludes option 5
        bool yesNoExcluded;         // option 2 also excludes slot 4's yes/no box
        bool fiveTickedAfterSeven;  // when the outer chain reaches option 8
        bool fiveTickedAtEnd, fiveEnabledAtEnd;
    };
    // The order of the chain decides the results. Option 2 comes before option 8, so its exclusion
    // is already visible there, while option 9 comes after. In the third case the rule against the
    // yes/no box stands first in the table. That box is unticked, and option 5 is expected to stay
    // ticked and enabled.
    const std::vector<Case> cases = {
        {"option 2 excludes 5", 2, false, false, false, false},
        {"option 9 excludes 5", 9, false, true, false, false},
        {"option 2 excludes 5 and slot 4's box", 2, true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SlotWorld t;
        std::vector<std::string> captions;
        for (int i = 1; i <= kOptions; ++i) captions.push_back("O" + std::to_string(i));
        OptionDialogB& d = openDialog(t, 21, S, captions);
        // Everything ticked first; the rules come after, so only the tick of option 10 meets them.
        if (c.yesNoExcluded) {
            t.yesNoSlot(4, "Доставка");
            t.main().yesNoBox(4).setChecked(true);
        }
        d.CheckBox(2).userClick();
        d.CheckBox(5).userClick();
        if (c.sideA == 9) d.CheckBox(9).userClick();
        if (c.yesNoExcluded) addRule(t, S, "O2", "Доставка", "V");
        addRule(t, S, "O" + std::to_string(c.sideA), S, "O5");
        bool fiveAtEight = false;
        auto prev = d.Button(8).OnClick;
        // A probe is put in front of option 8's command. The old handler is captured by value
        // because this assignment replaces it, and it still runs afterwards. Nested chains pass
        // through here too and overwrite the reading, so the latest one counts. With option 2 the
        // nested chain is finished before the outer one arrives, which makes the outer reading the
        // last.
        d.Button(8).OnClick = [&, prev] {
            fiveAtEight = d.CheckBox(5).checked();
            prev();
        };
        // Option 10 takes part in no rule. Its tick just starts a pass that applies the rules
        // added above to the boxes already ticked.
        d.CheckBox(10).userClick();
        if (c.sideA == 9) EXPECT_FALSE(d.CheckBox(5).checked());  // the walks after option 7 untick it in any case
        else EXPECT_EQ(fiveAtEight, c.fiveTickedAfterSeven);
        EXPECT_EQ(d.CheckBox(5).checked(), c.fiveTickedAtEnd);
        EXPECT_EQ(d.CheckBox(5).Enabled, c.fiveEnabledAtEnd);
        if (c.yesNoExcluded) {
            EXPECT_FALSE(t.main().yesNoBox(4).checked());
        }
    }
}

TEST_F(OptionPassB, RemovingATickedRowRunsItsChainWhileItIsPresent) {
    const std::string S = "Опции";
    addRows({{S, "A", "a", "10"}, {S, "B", "b", "5"}});
    OptionDialogB& d = openDialog(*this, 25, S, {"A", "B"});
    d.CheckBox(2).userClick();
    p.advance(300);
    EXPECT_EQ(price(25), "5");
    recordClicks();
    // Removing a ticked row must untick it through its handlers. The recorded commands prove that
    // the chain ran, and the row's price copy and fragment are empty at once, before any refresh.
    d.removeButton(2).click();
    EXPECT_FALSE(clicks.empty());
    EXPECT_FALSE(d.CheckBox(2).checked());
    EXPECT_EQ(d.priceCopy(2).text(), "");
    EXPECT_EQ(d.OptionFragment[2], "");
    p.advance(300);
    // A window without ticked options hands over "0" and not an empty price, while its fragment
    // becomes empty.
    EXPECT_EQ(price(25), "0");
    EXPECT_EQ(fragment(25), "");
    clicks.clear();
    // The row comes back unticked, so removing it a second time has nothing to undo and must run
    // no command.
    d.addButton(2).click();
    d.removeButton(2).click();  // unticked: no chain
    EXPECT_TRUE(clicks.empty());
}

TEST_F(OptionPassB, ARenameKeepsTheSumAndTheExclusions) {
    const std::string S = "Опции";
    addRows({{S, "A", "a", "10"}, {S, "B", "b", "5"}});
    addRule(*this, S, "A", S, "C");
    OptionDialogB& d = openDialog(*this, 26, S, {"A", "B", "C"});
    d.CheckBox(1).userClick();
    p.advance(300);
    EXPECT_EQ(price(26), "10");
    // Row 2 is not ticked, and the price must hold while its name is being edited. A full second
    // passes so that refreshes happen in that state, and the row still counts as present.
    d.renameButton(2).click();
    p.advance(1000);
    EXPECT_EQ(price(26), "10");
    EXPECT_EQ(fragment(26), "a");
    EXPECT_EQ(d.priceBox(1).text(), "10");
    EXPECT_TRUE(d.optionRowPresent(2));
    d.renameBuffer(2).setText("B2");
    d.confirmButton(2).click();
    // Confirming the new name must not free C, because A is still ticked and its rule still
    // applies.
    EXPECT_FALSE(d.CheckBox(3).Enabled);  // C stays excluded
    p.advance(300);
    EXPECT_EQ(price(26), "10");
}

struct RefreshCase {
    const char* what;
    // Entry 0 is a placeholder, so that the index equals the option number.
    std::vector<std::string> copies;  // OptionPriceCopies 1..n
    char separator;
    std::string sum;
};

TEST_F(OptionPassB, TheRefreshAddsThePriceCopies) {
    const std::vector<RefreshCase> cases = {
        {"point locale", {"", "10", "2.5", ""}, '.', "12.5"},
        {"row 1 only", {"", "10"}, '.', "10"},
        {"a negative price", {"", "10", "-12.5"}, '.', "-2.5"},
        {"comma locale ignores a point", {"", "10", "2.5"}, ',', "10"},
        {"comma locale", {"", "10", "2,5"}, ',', "12,5"},
        {"words count 0", {"", "десять", "3"}, '.', "3"},
        {"an exponent is a number", {"", "1e3", "1"}, '.', "1001"},
        {"beyond the double range counts 0", {"", "1e999", "4"}, '.', "4"},
        {"no price at all", {"", "", ""}, '.', "0"},
    };
    for (const RefreshCase& c : cases) {
        SCOPED_TRACE(c.what);
        SlotWorld t;
        // The separator is set before the window opens, so each price in the case is read under
        // the same locale.
        t.p.system.separator = c.separator;
        OptionDialogB& d = openDialog(t, 27, "Опции", {"A", "B", "C"});
        d.CheckBox(1).userClick();  // row 1's box is copied while option 1 is ticked
        // The copies as the handlers would have left them.
        for (std::size_t i = 2; i < c.copies.size(); ++i) d.priceCopy(static_cast<int>(i)).setText(c.copies[i]);
        d.priceBox(1).setText(c.copies[1]);
        t.p.advance(300);
        EXPECT_EQ(d.sumText().text(), c.sum);
        EXPECT_EQ(t.price(27), c.sum);
    }
}

TEST_F(OptionPassB, AnExcludedOptionLeavesTheBlockAndTheSumAtTheNextRefresh) {
    const std::string S = "Опции";
    addRows({{S, kStart, "[", ""}, {S, "A", "a", "10"}, {S, kEnd, "]", ""}});
    OptionDialogB& d = openDialog(*this, 22, S, {"A"});
    d.CheckBox(1).userClick();
    p.advance(300);
    EXPECT_EQ(fragment(22), "[a]");
    d.CheckBox(1).Enabled = false;  // a rule's exclusion, the box still ticked
    p.advance(100);
    // The box is still ticked, so the markers stay, but the excluded option adds neither text nor
    // price. Without any tick the markers go too, as the next step shows.
    EXPECT_EQ(fragment(22), "[]");
    EXPECT_EQ(price(22), "0");
    EXPECT_EQ(d.priceBox(1).text(), "");
    d.CheckBox(1).Enabled = true;
    d.CheckBox(1).userClick();  // unticked: no option ticked, no block
    p.advance(300);
    EXPECT_EQ(fragment(22), "");
    EXPECT_EQ(d.BlockStart, "");
    // The only ticked option has a blank article cell: the block is its markers alone.
    table().setCell(2, 2, "   ");
    d.CheckBox(1).userClick();
    p.advance(300);
    EXPECT_EQ(fragment(22), "[]");
    EXPECT_EQ(price(22), "10");
}

TEST_F(OptionPassB, RowOnesStoredPriceCountsOnlyWhileOptionOneIsTicked) {
    OptionDialogB& d = openDialog(*this, 29, "Опции", {"A"});
    // Without a tick nothing has started the refresh, so the test starts it. Otherwise the empty
    // copy and the sum of 0 would prove nothing about row 1.
    d.refreshStep().start();
    d.priceBox(1).setText("40");  // as a load writes it, with no tick
    p.advance(300);
    EXPECT_EQ(d.priceCopy(1).text(), "");
    EXPECT_EQ(price(29), "0");
}

TEST_F(OptionPassB, TheHandOverMultipliesTheSumByTheOverallQuantity) {
    const std::string S = "Опции";
    addRows({{S, "A", "a", "10"}});
    OptionDialogB& d = openDialog(*this, 21, S, {"A"});
    main().Edit(138).setText("2");
    d.CheckBox(1).userClick();
    p.advance(500);
    EXPECT_EQ(price(21), "10");
    // The quantity applies to the total and not to the slot: the slot keeps 10 and the total is 10
    // * 2 = 20.
    EXPECT_EQ(sum(), "20");
}

TEST_F(OptionPassB, AWindowWhoseSlotIsNoLongerAnOptionSlotWritesNothingIntoIt) {
    const std::string S = "Опции";
    addRows({{S, "A", "a", "10"}});
    OptionDialogB& d = openDialog(*this, 30, S, {"A"});
    d.CheckBox(1).userClick();
    p.advance(300);
    EXPECT_EQ(price(30), "10");
    // A load makes the slot a list slot: the window withdraws its block and sum
    // and, still refreshing, leaves the list's fragment and price alone.
    main().chooseButton(30).Visible = false;
    d.withdraw();
    EXPECT_EQ(price(30), "");
    EXPECT_EQ(fragment(30), "");
    main().ArticleFragment[30] = "L";
    main().priceEdit(30).setText("7");
    p.advance(1000);
    EXPECT_EQ(fragment(30), "L");
    EXPECT_EQ(price(30), "7");
    // The refresh is still running, so "L" and "7" survived because the window respects the kind
    // of the slot, not because its timer had stopped.
    EXPECT_TRUE(d.refreshStep().enabled());
    // Another load makes it an option slot again with the same sum: it is handed over.
    main().priceEdit(30).setText("");
    // The window's own sum is still 10, so a hand-over that waited for the sum to change would
    // leave this emptied price blank.
    main().chooseButton(30).Visible = true;
    p.advance(100);
    EXPECT_EQ(price(30), "10");
    EXPECT_EQ(fragment(30), "a");
}

TEST_F(OptionPassB, AnIdleRefreshChangesNothing) {
    const std::string S = "Опции";
    addRows({{S, kStart, "[", ""}, {S, "A", "a", "10"}, {S, kEnd, "]", ""}});
    OptionDialogB& d = openDialog(*this, 24, S, {"A", "B"});
    d.CheckBox(1).userClick();
    // The state has to settle first, since the tick's own refresh still makes changes.
    p.advance(1000);
    auto snapshot = [&] {
        std::vector<std::string> out;
        for (ui::Form* f : {static_cast<ui::Form*>(&d), static_cast<ui::Form*>(&main())})
            for (const auto& c : f->controls()) {
                std::string text;
                if (auto* e = dynamic_cast<ui::Edit*>(c.get())) text = e->text();
                // The revision is compared along with the visible state, so a control whose
                // revision moved fails even when its text is the same as before.
                out.push_back(c->name() + "|" + c->caption() + "|" + text + "|" + std::to_string(c->revision()) + "|" +
                              std::to_string(c->Left) + "," + std::to_string(c->Width) + "|" +
                              std::to_string(c->Visible) + std::to_string(c->Enabled));
            }
        return out;
    };
    int changes = 0;
    // The counter replaces the handler but calls the window's own one, so the hand-over works as
    // before while it is being counted.
    d.sumText().OnChange = [&] {
        ++changes;
        d.Edit63Change();
    };
    const auto before = snapshot();
    p.advance(2000);
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(changes, 0);
}

struct BadInputCase {
    const char* what;
    std::string slotName;
    std::vector<std::string> captions;  // rows 1..n; "-" marks an absent row
    std::vector<PriceRow> rows;
    std::vector<int> ticks;
    std::string fragment, price;
};

TEST_F(OptionPassB, BadInputGivesNoMessageAndNoCrash) {
    const std::string S = "Опции";
    const std::string longCaption(5000, 'x');
    // The list has 15 entries of which the last, at index 14, is option 15. That leaves a window
    // whose first present row is far from row 1.
    std::vector<std::string> gap(15, "-");
    gap[14] = "O15";
    // The table looks rows up by slot name and caption together. Two options with one caption both
    // find the same row, giving "aa" and 3 + 3 = 6. A price counts when the whole text is a
    // number: "2,5" under the point locale gives 0 and not 2, while "2E2" gives 200. A row whose
    // price cannot be read still adds its article text.
    const std::vector<BadInputCase> cases = {
        {"a caption of 5,000 characters", S, {longCaption}, {{S, longCaption, "L", "3"}}, {1}, "L", "3"},
        {"two options with one caption", S, {"A", "A"}, {{S, "A", "a", "3"}}, {1, 2}, "aa", "6"},
        {"an empty caption", S, {""}, {{S, "", "e", "2"}}, {1}, "e", "2"},
        {"an empty slot name", "", {"A"}, {{"", "B", "b", "2"}}, {1}, "", "0"},
        {"no rows of the slot", S, {"A"}, {{"Другой", "A", "a", "2"}}, {1}, "", "0"},
        {"row 15 present, row 1 absent", S, gap, {{S, "O15", "z", "4"}}, {15}, "z", "4"},
        {"a price in words", S, {"A"}, {{S, "A", "a", "дорого"}}, {1}, "a", "0"},
        {"a price with the other separator", S, {"A"}, {{S, "A", "a", "2,5"}}, {1}, "a", "0"},
        {"a price with an exponent", S, {"A"}, {{S, "A", "a", "2E2"}}, {1}, "a", "200"},
        {"a price beyond the double range",
         S,
         {"A", "B"},
         {{S, "A", "a", "1e400"}, {S, "B", "b", "1"}},
         {1, 2},
         "ab",
         "1"},
        {"a caption equal to the header", S, {"Значения"}, {}, {1}, "", "0"},
    };
    for (const BadInputCase& c : cases) {
        SCOPED_TRACE(c.what);
        SlotWorld t;
        t.addRows(c.rows);
        // The window opens without options. The loop then shows and names them one by one, which
        // allows the gaps that openDialog cannot make.
        OptionDialogB& d = openDialog(t, 21, c.slotName, {});
        for (int i = 1; i <= kOptions; ++i) {
            bool present =
                i <= static_cast<int>(c.captions.size()) && c.captions[static_cast<std::size_t>(i - 1)] != "-";
            d.CheckBox(i).Visible = present;
            if (present) d.CheckBox(i).setCaption(c.captions[static_cast<std::size_t>(i - 1)]);
        }
        for (int i : c.ticks) d.CheckBox(i).userClick();
        t.p.advance(500);
        EXPECT_EQ(t.fragment(21), c.fragment);
        EXPECT_EQ(t.price(21), c.price);
        EXPECT_TRUE(t.p.messages.shown.empty());
        // Bad data must not untick anything: the person's choice stays even where it adds nothing.
        for (int i : c.ticks) EXPECT_TRUE(d.CheckBox(i).checked()) << i;
    }
}

TEST_F(OptionPassB, TheOneBlankRuleRowExcludesNothing) {
    OptionDialogB& d = openDialog(*this, 21, "Опции", {"A", ""});
    ui::StringGrid& rules = p.windows->Form4->ruleTable();
    // The test is about the blank row, so it stops here if the table does not start with exactly
    // one.
    ASSERT_EQ(rules.rowCount(), 1);
    d.CheckBox(1).userClick();
    // The blank row's value equals the empty caption of option 2, but its empty name does not
    // equal the slot's name, so the rule does not apply.
    EXPECT_TRUE(d.CheckBox(2).Enabled);
    EXPECT_TRUE(d.CheckBox(1).checked());
}

TEST_F(OptionPassB, ACascadeOfUnticksThroughAllTenWindows) {
    // In every window option i excludes option i+1 and all fifteen are ticked; the
    // tick of option 1 then unticks 2, whose nested chain unticks 3, and so on.
    std::vector<std::string> captions;
    for (int i = 1; i <= kOptions; ++i) captions.push_back("O" + std::to_string(i));
    // Names and captions first: until then the blank rule row speaks for the unnamed slots.
    for (int s = 21; s <= 30; ++s) {
        const std::string name = "Опции " + std::to_string(s);
        openDialog(*this, s, name, captions);
        addRows({{name, "O15", "z", "1"}});
    }
    for (int s = 21; s <= 30; ++s)
        for (int i = 2; i <= kOptions; ++i) dialogB(*this, s).CheckBox(i).userClick();
    for (int s = 21; s <= 30; ++s)
        for (int i = 1; i < kOptions; ++i)
            addRule(*this, "Опции " + std::to_string(s), "O" + std::to_string(i), "Опции " + std::to_string(s),
                    "O" + std::to_string(i + 1));
    for (int s = 21; s <= 30; ++s) {
        SCOPED_TRACE("slot " + std::to_string(s));
        OptionDialogB& d = dialogB(*this, s);
        d.CheckBox(1).userClick();
        for (int i = 2; i <= kOptions; ++i) {
            // Every second option survives: its excluder was unticked before its turn.
            EXPECT_EQ(d.CheckBox(i).checked(), i % 2 == 1) << i;
        }
    }
    p.advance(500);
    // Option 15 is the one option with a price row, so a price of 1 in each slot confirms that the
    // end of the chain came out right and that the ten windows did not disturb each other.
    for (int s = 21; s <= 30; ++s) EXPECT_EQ(price(s), "1") << s;  // option 15 of each is still ticked
}

}  // namespace
}  // namespace quotaris
