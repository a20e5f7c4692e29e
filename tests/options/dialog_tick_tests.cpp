// The tick pass, the per-option look-up and the refresh of a first-design dialog.
#include "dialog_fixture.h"

namespace quotaris::testing {
namespace {

// Works on one dialog in slot 3 with the seven options A to G, so that option numbers 1 to 7 match
// the letters in the price rows. The click lists below spell out the order of the handlers in a
// pass.
class DialogTick : public DialogTest {
protected:
    void SetUp() override { d = &optionDialog(3, "Комплект", {"A", "B", "C", "D", "E", "F", "G"}); }
    // Each value-rule handler ends with the untick walk.
    static std::vector<std::string> valueRules(int from, int to) {
        std::vector<std::string> out;
        for (int k = from; k <= to; ++k) append(out, {"B" + std::to_string(k), "B70"});
        return out;
    }
    // The full order of one pass: B31 first, then the buttons of slot 3's own dialog, the thirty
    // value-rule pairs, and B32, B70, B34 to close. Tests with a nested pass splice this list into
    // a longer one.
    std::vector<std::string> passClicks() const {
        std::vector<std::string> out = {"B31"};
        append(out, dialogButtons(3));
        append(out, valueRules(1, 30));
        append(out, {"B32", "B70", "B34"});
        return out;
    }
    // Set in SetUp for each test; the tests use it without taking ownership.
    OptionDialogA* d = nullptr;
};

TEST_F(DialogTick, TickAndUntickRunTheSamePassThenStartTheOptionsStep) {
    // Recording starts after the dialog is set up, so the set-up adds nothing to the list.
    recordClicks();
    click(3, 2);
    EXPECT_EQ(clicks, passClicks());
    EXPECT_TRUE(d->optionTimer(2).enabled());
    EXPECT_FALSE(d->optionTimer(1).enabled());
    EXPECT_TRUE(main().step(TForm1::Step::Restore).enabled());
    EXPECT_TRUE(main().step(TForm1::Step::Totals).enabled());
    // Lets the timer of option 2 run out, so that finding it enabled at the end is the work of the
    // untick and not a remnant of the tick.
    p.advance(300);
    clicks.clear();
    d->CheckBox(2).userClick();
    EXPECT_FALSE(d->CheckBox(2).checked());
    EXPECT_EQ(clicks, passClicks());
    EXPECT_TRUE(d->optionTimer(2).enabled());
}

TEST_F(DialogTick, AnUnchangedTickRunsNothing) {
    d->CheckBox(2).setChecked(true);
    // The first tick is a real change and starts a timer. It has to finish before the checks that
    // later calls start none.
    p.advance(300);
    recordClicks();
    d->CheckBox(2).setChecked(true);
    // Option 3 was unticked from the start, so this covers the same rule for the other state.
    d->CheckBox(3).setChecked(false);
    EXPECT_TRUE(clicks.empty());
    EXPECT_FALSE(d->optionTimer(2).enabled());
    EXPECT_FALSE(d->optionTimer(3).enabled());
}

TEST_F(DialogTick, AnOptionIsTakenWithAnEmptySlotName) {
    // An empty slot name neither refuses the tick nor brings up a message.
    main().nameEdit(3).setText("");
    click(3, 1);
    EXPECT_TRUE(d->CheckBox(1).checked());
    EXPECT_TRUE(p.messages.shown.empty());
}

TEST_F(DialogTick, TheUntickWalkUnticksAnExcludedOptionInANestedPass) {
    // Ticking B excludes D. Option 4 is ticked beforehand, so the rule meets a box that is both
    // ticked and about to be disabled.
    setRules({{"Комплект", "B", "Комплект", "D"}});
    addRows({{"Комплект", "D", "XD", "9"}});
    click(3, 4);
    settle();
    EXPECT_EQ(d->priceBox(4).text(), "9");
    recordClicks();
    click(3, 2);
    // Option 4's own pass runs inside the walk that ends slot 1's value rules.
    std::vector<std::string> expected = {"B31"};
    append(expected, dialogButtons(3));
    // The dialog's buttons have disabled option 4 while it is still ticked. The first B70 unticks
    // it, that change starts a complete pass of its own, and only then does the outer pass go on
    // with value rules 2 to 30.
    append(expected, {"B1", "B70"});
    append(expected, passClicks());
    append(expected, valueRules(2, 30));
    append(expected, {"B32", "B70", "B34"});
    EXPECT_EQ(clicks, expected);
    EXPECT_FALSE(d->CheckBox(4).checked());
    EXPECT_FALSE(d->CheckBox(4).Enabled);
    settle();
    // The untick made by the walk also starts option 4's own step, which empties its price and
    // fragment just as a click by the user would.
    EXPECT_EQ(d->priceBox(4).text(), "");
    EXPECT_EQ(d->OptionFragment[4], "");
}

TEST_F(DialogTick, TickAndUntickWithinTheDelayRunTheStepOnce) {
    addRows({{"Комплект", "A", "XA", "5"}});
    click(3, 1);
    // The second click comes while the first one's timer is still waiting. After 210 in total, 160
    // from the second click, the timer must be off, and the step has read the tick as it stands
    // then: unticked, so no price.
    p.advance(50);
    click(3, 1);
    p.advance(160);
    EXPECT_FALSE(d->optionTimer(1).enabled());
    EXPECT_EQ(d->priceBox(1).text(), "");
}

// --- The per-option look-up

struct LookUpCase {
    const char* what;
    std::vector<PriceRow> rows;
    std::string caption;
    std::string fragmentBefore, priceBefore;
    std::string fragment, price, blockStart;
};

// Slot name and option must match exactly, including case and blanks. Among rows with an article
// the last one wins, but a row with an empty article beats a filled one after it: ("", 5) then (X,
// 9) gives price 5 and no fragment. Of two empty ones the last counts, so 5 then 9 gives 9.
TEST(DialogLookUp, CasesOfThePriceTableLookUp) {
    const LookUpCase cases[] = {
        {"exact row", {{"Комплект", "Red", "R1", "150"}}, "Red", "", "", "R1", "150", ""},
        {"case and edge blanks differ",
         {{"Комплект", "red", "r", "1"}, {"Комплект", "Red ", "r", "2"}},
         "Red",
         "old",
         "7",
         "old",
         "7",
         ""},
        {"the last row wins",
         {{"Комплект", "Red", "R1", "1"}, {"Комплект", "Red", "R2", "2"}},
         "Red",
         "",
         "",
         "R2",
         "2",
         ""},
        {"an empty article row wins over a later one",
         {{"Комплект", "Red", "", "5"}, {"Комплект", "Red", "X", "9"}},
         "Red",
         "",
         "",
         "",
         "5",
         ""},
        {"the last empty article row",
         {{"Комплект", "Red", "", "5"}, {"Комплект", "Red", "", "9"}},
         "Red",
         "",
         "",
         "",
         "9",
         ""},
        {"no row keeps the values", {{"Другой", "Red", "Z", "3"}}, "Red", "keep", "8", "keep", "8", ""},
        {"another slot's markers are ignored",
         {{"Другой", "-Начало блока-", "S", ""}, {"Комплект", "Red", "R", "1"}},
         "Red",
         "",
         "",
         "R",
         "1",
         ""},
        {"own marker",
         {{"Комплект", "-Начало блока-", "S", ""}, {"Комплект", "Red", "R", "1"}},
         "Red",
         "",
         "",
         "R",
         "1",
         "S"},
        {"a price that is no number is copied as it stands",
         {{"Комплект", "Red", "R", "12 USD"}},
         "Red",
         "",
         "",
         "R",
         "12 USD",
         ""},
        {"an empty caption matches an empty value", {{"Комплект", "", "E", "4"}}, "", "", "", "E", "4", ""},
    };
    for (const LookUpCase& c : cases) {
        SCOPED_TRACE(c.what);
        DialogWorld w;
        OptionDialogA& d = w.optionDialog(3, "Комплект", {c.caption});
        w.addRows(c.rows);
        // Set before the click, since the step started by the click is what may overwrite them.
        d.OptionFragment[1] = c.fragmentBefore;
        d.priceBox(1).setText(c.priceBefore);
        w.click(3, 1);
        w.p.advance(200);
        EXPECT_EQ(d.OptionFragment[1], c.fragment);
        EXPECT_EQ(d.priceBox(1).text(), c.price);
        // The copy is compared with the same text as the box, so "12 USD" must arrive in both
        // without being turned into a number.
        EXPECT_EQ(d.priceCopy(1).text(), c.price);
        EXPECT_EQ(d.BlockStart, c.blockStart);
    }
}

TEST_F(DialogTick, AnUntickEmptiesTheOptionButKeepsTheBlockTextsUntilTheRefresh) {
    addRows({{"Комплект", "-Начало блока-", "S", ""}, {"Комплект", "A", "A1", "150"}});
    click(3, 1);
    p.advance(200);
    EXPECT_EQ(d->BlockStart, "S");
    d->refreshStep().stop();  // the refresh waits
    click(3, 1);
    p.advance(200);
    EXPECT_EQ(d->OptionFragment[1], "");
    EXPECT_EQ(d->priceBox(1).text(), "");
    // The untick step clears only the option's own texts. The start text stays until a refresh
    // finds no option ticked.
    EXPECT_EQ(d->BlockStart, "S");
    d->refreshStep().start();
    p.advance(100);
    EXPECT_EQ(d->BlockStart, "");
}

TEST_F(DialogTick, EveryStepEmptiesAbsentRowsButNotTheirCopies) {
    // Row 9 is hidden but still holds old texts. The step of option 2, a different row, is
    // expected to clear its fragment and price box, while the price copy stays at 3.
    d->CheckBox(9).Visible = false;
    d->OptionFragment[9] = "old";
    d->priceBox(9).setText("3");
    d->priceCopy(9).setText("3");
    click(3, 2);
    p.advance(200);
    EXPECT_EQ(d->OptionFragment[9], "");
    EXPECT_EQ(d->priceBox(9).text(), "");
    EXPECT_EQ(d->priceCopy(9).text(), "3");
}

TEST_F(DialogTick, TheAffixCopiesFollowOnlyEnabledAffixEdits) {
    params().Edit(204).setText("PRE-");
    params().Edit(205).setText("-SUF");
    params().Edit(204).Enabled = true;
    params().Edit(205).Enabled = false;
    // A value that differs from the edit's, so a suffix copied in spite of the disabled edit would
    // show.
    main().ArticleSuffixCopy = "kept";
    click(3, 1);
    p.advance(200);
    EXPECT_EQ(main().ArticlePrefixCopy, "PRE-");
    EXPECT_EQ(main().ArticleSuffixCopy, "kept");
    // The refresh composes from the copies as they stand.
    params().Edit(204).setText("NEW-");
    // The prefix edit now holds "NEW-", yet the article still opens with "PRE-": the copy was
    // taken at the option's step, and a refresh does not read the edit again.
    p.advance(100);
    EXPECT_EQ(main().articleCode().text().substr(0, 4), "PRE-");
}

TEST_F(DialogTick, OnlyTheStepOfOption7RunsTheUntickWalk) {
    OptionDialogA& other = optionDialog(5, "Другой", {"X"});
    other.CheckBox(1).setChecked(true);
    p.advance(300);
    other.CheckBox(1).Enabled = false;  // as a list choice's option rules leave it
    // This tick runs a whole pass, including the untick walk, and starts the timer of option 6.
    d->CheckBox(6).setChecked(true);
    // The pass's own walk would untick it; keep it disabled through the pass as the rules would.
    other.CheckBox(1).Enabled = false;
    EXPECT_FALSE(other.CheckBox(1).Enabled);
    p.advance(200);
    // Ticked again and then disabled by hand, since the check needs a box in the state the walk
    // looks for: ticked but not enabled.
    other.CheckBox(1).setChecked(true);
    other.CheckBox(1).Enabled = false;
    p.advance(300);
    EXPECT_TRUE(other.CheckBox(1).checked());
    // Starting the timer directly runs the option's step without a pass before it, so an untick
    // could come only from the step itself.
    d->optionTimer(6).start();
    p.advance(200);
    EXPECT_TRUE(other.CheckBox(1).checked());
    d->optionTimer(7).start();
    p.advance(200);
    // The box belongs to slot 5 while the step is that of slot 3's dialog, so the walk covers
    // other windows as well.
    EXPECT_FALSE(other.CheckBox(1).checked());
}

// --- The refresh

TEST_F(DialogTick, TheBlockIsStartOptionsEndBetweenTheNeighbours) {
    // The rows spell the expected block: start A, option B gives B, option E gives C, end D. The
    // two prices make 100 + 250.5 = 350.5.
    addRows({{"Комплект", "-Начало блока-", "A", ""},
             {"Комплект", "B", "B", "100"},
             {"Комплект", "E", "C", "250.5"},
             {"Комплект", "-Конец блока-", "D", ""}});
    // As a slot without a value loses its fragment, both neighbours get one. The article is then P
    // + 2 + ABCD + 4 + S.
    main().valueBox(2).setText("v");
    main().ArticleFragment[2] = "2";
    main().valueBox(4).setText("v");
    main().ArticleFragment[4] = "4";
    params().Edit(204).Enabled = true;  // the prefix and suffix options on
    params().Edit(205).Enabled = true;
    params().Edit(204).setText("P");
    params().Edit(205).setText("S");
    params().Edit(204).Enabled = true;  // the affix options on
    params().Edit(205).Enabled = true;
    click(3, 2);
    click(3, 5);
    settle();
    EXPECT_EQ(fragment(3), "ABCD");
    EXPECT_EQ(main().articleCode().text(), "P2ABCD4S");
    EXPECT_EQ(d->sumText().text(), "350.5");
    EXPECT_EQ(d->Label70->caption(), "350.5");
    EXPECT_EQ(price(3), "350.5");
}

TEST_F(DialogTick, NoTickGivesAnEmptyBlockAndZero) {
    // Two clicks tick and untick the option, so the dialog has been through its steps and is not
    // merely untouched. The sum then reads "0" and not an empty text.
    click(3, 1);
    click(3, 1);
    settle();
    EXPECT_EQ(fragment(3), "");
    EXPECT_EQ(d->sumText().text(), "0");
    EXPECT_EQ(price(3), "0");
}

TEST_F(DialogTick, ADisabledTickedOptionDropsWithinOneRefresh) {
    addRows({{"Комплект", "B", "b", "100"}, {"Комплект", "C", "c", "40"}});
    click(3, 2);
    click(3, 3);
    settle();
    EXPECT_EQ(price(3), "140");
    // Set directly, so no pass runs and no walk unticks the box. The refresh alone must drop it
    // from sum and block: 140 - 40 = 100.
    d->CheckBox(3).Enabled = false;  // a rule of a list choice's pass, no untick after it
    p.advance(100);
    EXPECT_EQ(price(3), "100");
    EXPECT_EQ(fragment(3), "b");
    // The tick itself survives. A disabled option is left out by its state, not by being unticked.
    EXPECT_TRUE(d->CheckBox(3).checked());
    EXPECT_EQ(d->priceBox(3).text(), "");
}

TEST_F(DialogTick, SumsReadTheUsersSeparatorAndCountTheRestZero) {
    struct Case {
        char sep;
        std::vector<std::string> prices;
        std::string sum;
    };
    // With a comma as separator "250,5" counts and "250.5" is worth zero, so 100 and "250.5" give
    // 100. "12 USD" is zero as well, while "1e3" is read as 1000. The pair 0.1 and 0.2 must show
    // 0.3, without the tail a binary sum would have.
    const Case cases[] = {
        {'.', {"100", "250.5"}, "350.5"}, {',', {"100", "250,5"}, "350,5"}, {',', {"100", "250.5"}, "100"},
        {'.', {"0.1", "0.2"}, "0.3"},     {'.', {"12 USD", "3"}, "3"},      {'.', {"1e3", "1"}, "1001"},
        {'.', {"1e999", "2"}, "2"},      // beyond the double range
        {'.', {"1e308", "1e308"}, "0"},  // a sum beyond it shows no infinity
        {'.', {"", "-4"}, "-4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sum);
        DialogWorld w;
        // Set before the dialog is opened and the rows are added, so every reading of a price uses
        // it.
        w.p.system.separator = c.sep;
        OptionDialogA& dd = w.optionDialog(3, "Комплект", {"A", "B"});
        w.addRows({{"Комплект", "A", "", c.prices[0]}, {"Комплект", "B", "", c.prices[1]}});
        w.click(3, 1);
        w.click(3, 2);
        w.settle();
        EXPECT_EQ(dd.sumText().text(), c.sum);
        // The dialog's own sum and the price handed to the main window must be the same text.
        EXPECT_EQ(w.price(3), c.sum);
    }
}

TEST(DialogRefresh, Slot11PutsItsBlockEndAfterOption7OnlyInTheClientEdition) {
    for (bool client : {false, true}) {
        SCOPED_TRACE(client);
        DialogWorld w;
        OptionDialogA& d = w.optionDialog(11, "Одиннадцать", {"1", "2", "3", "4", "5", "6", "7", "8"});
        w.addRows({{"Одиннадцать", "-Начало блока-", "[", ""},
                   {"Одиннадцать", "-Конец блока-", "]", ""},
                   {"Одиннадцать", "2", "b", ""},
                   {"Одиннадцать", "8", "h", ""}});
        // Must come before the clicks, because the refresh they lead to decides where the block
        // end goes.
        if (client) w.main().clientMarker().setText("жрд");
        w.click(11, 2);
        w.click(11, 8);
        w.settle();
        // Options 2 and 8 lie on either side of the moved block end. In the client edition "]"
        // follows option 7, so "h" falls outside the block: "[b]h" instead of "[bh]".
        EXPECT_EQ(w.fragment(11), client ? "[b]h" : "[bh]");
        // Other windows keep the common order in the client edition.
        (void)d;
    }
    DialogWorld w;
    w.main().clientMarker().setText("жрд");
    w.optionDialog(12, "Двенадцать", {"1", "2", "3", "4", "5", "6", "7", "8"});
    w.addRows({{"Двенадцать", "-Конец блока-", "]", ""}, {"Двенадцать", "8", "h", ""}});
    w.click(12, 8);
    w.settle();
    // The same marker with slot 12 still gives the end after option 8, so the exception depends on
    // the slot and not on the edition alone.
    EXPECT_EQ(w.fragment(12), "h]");
}

TEST_F(DialogTick, ASumUnchangedIsNotHandedOverAgain) {
    addRows({{"Комплект", "A", "", "10"}});
    click(3, 1);
    settle();
    EXPECT_EQ(price(3), "10");
    // A different text written over the handed price stays, because the refresh hands over a sum
    // only when it has changed, and it is still 10.
    main().priceEdit(3).setText("other");
    p.advance(300);
    EXPECT_EQ(price(3), "other");
}

// --- Withdrawal once the slot is of another kind

TEST_F(DialogTick, AWithdrawnDialogLeavesTheSlotsNewKindAlone) {
    addRows({{"Комплект", "A", "KA", "10"}});
    click(3, 1);
    settle();
    EXPECT_EQ(price(3), "10");
    // The switch to free text: the boxes unticked, then the block and sum withdrawn.
    main().chooseButton(3).Visible = false;
    for (int i = 1; i <= kOptions; ++i) d->CheckBox(i).setChecked(false);
    // Clears fragment, price and sum at once, without waiting for a refresh; the checks below run
    // with no time passing.
    d->withdraw();
    EXPECT_EQ(fragment(3), "");
    EXPECT_EQ(price(3), "");
    EXPECT_EQ(d->sumText().text(), "");
    EXPECT_EQ(main().articleCode().text().find("KA"), std::string::npos);
    // Then a list: its price and fragment stay while the refresh goes on.
    main().ArticleFragment[3] = "L";
    main().priceEdit(3).setText("55");
    // Long enough for many refresh turns, none of which may write into a slot that now belongs to
    // a list.
    p.advance(1000);
    EXPECT_EQ(fragment(3), "L");
    EXPECT_EQ(price(3), "55");
    // Back to the option kind with the same sum: it is handed over again.
    main().chooseButton(3).Visible = true;
    main().priceEdit(3).setText("");
    click(3, 1);
    settle();
    // The sum is again 10, the value handed over before the withdrawal. An unchanged sum is not
    // handed over, so the withdrawal must also forget the last one or the price would stay empty.
    EXPECT_EQ(price(3), "10");
    EXPECT_EQ(fragment(3), "KA");
}

}  // namespace
}  // namespace quotaris::testing

namespace quotaris::testing {
namespace {

TEST_F(DialogTick, ARefreshThatChangesNothingEndsItsTurnQuietly) {
    addRows({{"Комплект", "A", "KA", "10"}});
    click(3, 1);
    settle();
    p.advance(500);  // the main window's own steps are over
    int idle = 0;
    // Counts how often the application goes idle. A refresh that finds nothing to do must not
    // cause that, or it would do so at every turn.
    p.app->OnIdle = [&idle] { ++idle; };
    p.advance(1000);
    EXPECT_EQ(idle, 0);
    d->priceBox(1).setText("11");  // option 1's copy follows its box at every run
    p.advance(100);
    // The counter has to move once there is a real change; otherwise the zero above would prove
    // nothing.
    EXPECT_GT(idle, 0);
    EXPECT_EQ(price(3), "11");
}

}  // namespace
}  // namespace quotaris::testing
