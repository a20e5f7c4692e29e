/*
 * Ticks and unticks yes/no boxes and checks the two stages that follow. The event itself refuses a
 * tick without a name or runs the rule handlers, and starts the slot's own step. That step, 200 ms
 * later, looks up the row whose value is the slot number in brackets and " V", prices it by the
 * box's state at that moment, composes the article and sum and schedules the restore and totals
 * steps. Slots 21 to 30 differ: their event rebuilds the price table first, and their look-up
 * ignores the letter case of the key.
 */
#include "slot_fixture.h"

namespace quotaris {
namespace {

using testing::PriceRow;
using testing::SlotTest;
using testing::SlotWorld;

class YesNo : public SlotTest {};

// The texts are changed just before the click and must show up in the message, so they are read
// when the tick is refused.
TEST_F(YesNo, ATickWithoutANameIsRefusedWithTheCurrentMessageTexts) {
    yesNoSlot(2, "");
    main().message(TForm1::Message::ErrorTitle).setText("Title now");
    main().message(TForm1::Message::EmptyLine).setText("Text now");
    main().ArticleFragment[2] = "old";
    main().priceEdit(2).setText("9");
    recordClicks();
    main().yesNoBox(2).userClick();
    ASSERT_EQ(p.messages.shown.size(), 1u);
    EXPECT_EQ(p.messages.shown[0].kind, ui::MessageKind::Plain);
    EXPECT_EQ(p.messages.shown[0].title, "Title now");
    EXPECT_EQ(p.messages.shown[0].text, "Text now");
    // The refusal takes the tick back, and that must not start a pass or the slot's step either.
    EXPECT_FALSE(main().yesNoBox(2).checked());
    EXPECT_TRUE(clicks.empty());
    EXPECT_FALSE(main().yesNoStep(2).enabled());
    // Well past the 200 ms of a slot step, so a step started by mistake would have changed "old"
    // and "9" by now.
    p.advance(500);
    EXPECT_EQ(fragment(2), "old");
    EXPECT_EQ(price(2), "9");
    EXPECT_EQ(sum(), "0");
}

TEST_F(YesNo, UntickingWithoutANameRunsNothing) {
    yesNoSlot(2, "Y");
    main().yesNoBox(2).userClick();
    // Lets the tick's steps finish first; otherwise the step found enabled at the end could be the
    // tick's own.
    p.advance(500);
    main().nameEdit(2).setText("");
    recordClicks();
    // The name is needed only for ticking. An untick with an empty name is accepted silently,
    // without pass or step.
    main().yesNoBox(2).setChecked(false);
    EXPECT_TRUE(p.messages.shown.empty());
    EXPECT_TRUE(clicks.empty());
    EXPECT_FALSE(main().yesNoStep(2).enabled());
}

// The name is tested for being empty, not for being blank, so two spaces are enough.
TEST_F(YesNo, ANameOfBlanksPasses) {
    yesNoSlot(2, "  ");
    main().yesNoBox(2).userClick();
    EXPECT_TRUE(p.messages.shown.empty());
    EXPECT_TRUE(main().yesNoBox(2).checked());
    EXPECT_TRUE(main().yesNoStep(2).enabled());
}

TEST_F(YesNo, TheEventRunsThePassInItsYesNoForm) {
    yesNoSlot(2, "Y");
    // An option slot exists here, yet the expected list ends with B34 and holds no dialog buttons:
    // unlike a list pick, this pass does not run them.
    optionSlot(3, "O");
    recordClicks();
    main().yesNoBox(2).userClick();
    std::vector<std::string> expected = {"B31"};
    append(expected, ruleHandlers(35, 64));
    append(expected, ruleHandlers(1, 30));
    append(expected, {"B34"});
    EXPECT_EQ(clicks, expected);
    EXPECT_TRUE(main().step(TForm1::Step::Restore).enabled());
    EXPECT_TRUE(main().step(TForm1::Step::Totals).enabled());
    EXPECT_TRUE(main().yesNoStep(2).enabled());
}

TEST_F(YesNo, SlotsFrom21RebuildThePriceTableAndLeaveSchedulingToTheirStep) {
    main().nameEdit(21).setText("W");
    recordClicks();
    main().yesNoBox(21).setChecked(true);
    // The rebuild has to come first. There is no B34 at the end, and the totals are scheduled by
    // the slot's step instead of by the event.
    std::vector<std::string> expected = {"Rebuild", "B31"};
    append(expected, ruleHandlers(35, 64));
    append(expected, ruleHandlers(1, 30));
    EXPECT_EQ(clicks, expected);
    EXPECT_FALSE(main().step(TForm1::Step::Totals).enabled());
    EXPECT_TRUE(main().yesNoStep(21).enabled());
}

struct StepCase {
    const char* what;
    std::vector<PriceRow> rows;
    std::string quantity;
    // A hidden price field switches the multiplication off: 250 with quantity 3 stays 250.
    bool priceShown;
    int userClicks;  // 1: ticked, 2: ticked and unticked within the 200 ms
    std::string fragment, price;
    std::vector<std::string> errors;
};

TEST_F(YesNo, TheStepPricesTheBoxAsItStandsWhenItRuns) {
    const std::string S = "Опция";
    // The number is the slot's own, so the row "(8) V" does not serve slot 7.
    const std::string key = "(7) V";
    // An untick empties fragment and price even without a row, while a tick without a row keeps
    // the old ones. The later of two rows counts, so 2 * 5 = 10. An empty price cell ends the work
    // before the quantity is converted, which is why an empty quantity raises an error beside 250
    // but none beside an empty price.
    const std::vector<StepCase> cases = {
        {"ticked, quantity 3", {{S, key, "AB", "250"}}, "3", true, 1, "AB", "750", {}},
        {"prices hidden", {{S, key, "AB", "250"}}, "3", false, 1, "AB", "250", {}},
        {"quantity 0", {{S, key, "AB", "250"}}, "0", true, 1, "AB", "0", {}},
        {"negative quantity", {{S, key, "AB", "250"}}, "-2", true, 1, "AB", "-500", {}},
        {"ticked and unticked", {{S, key, "AB", "250"}}, "1", true, 2, "", "", {}},
        {"unticked without a row", {}, "1", true, 2, "", "", {}},
        {"ticked without a row", {{S, "(8) V", "AB", "250"}}, "1", true, 1, "old", "9", {}},
        {"name differs in case", {{"опция", key, "AB", "250"}}, "1", true, 1, "old", "9", {}},
        {"empty price cell", {{S, key, "AB", ""}}, "3", true, 1, "AB", "", {}},
        {"the later row counts", {{S, key, "A1", "1"}, {S, key, "A2", "2"}}, "5", true, 1, "A2", "10", {}},
        {"product beyond 32 bits", {{S, key, "AB", "-2000000000"}}, "9999", true, 1, "AB", "-19998000000000", {}},
        {"decimal price",
         {{S, key, "AB", "12,5"}},
         "3",
         true,
         1,
         "AB",
         "12,5",
         {"'12,5' is not a valid integer value."}},
        {"empty quantity", {{S, key, "AB", "250"}}, "", true, 1, "AB", "250", {"'' is not a valid integer value."}},
        {"empty quantity and price", {{S, key, "AB", ""}}, "", true, 1, "AB", "", {}},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.what);
        SlotWorld t;
        t.yesNoSlot(7, S);
        t.addRows(c.rows);
        t.main().quantityEdit(7).setText(c.quantity);
        t.main().priceEdit(7).Visible = c.priceShown;
        t.main().ArticleFragment[7] = "old";
        t.main().priceEdit(7).setText("9");
        // Messages from the setup, such as one for the empty quantity, must not count as errors of
        // the step.
        t.p.messages.shown.clear();
        for (int i = 0; i < c.userClicks; ++i) t.main().yesNoBox(7).userClick();
        // One millisecond short of the step, so the old fragment still stands; the next
        // millisecond prices the box.
        t.p.advance(199);
        EXPECT_EQ(t.fragment(7), "old");
        t.p.advance(1);
        EXPECT_EQ(t.fragment(7), c.fragment);
        EXPECT_EQ(t.price(7), c.price);
        EXPECT_EQ(t.errors(), c.errors);
        EXPECT_FALSE(t.main().yesNoStep(7).enabled());
        // A failed step must not run again and repeat its message, so the number of errors has to
        // stay the same for another second.
        t.p.advance(1000);
        EXPECT_EQ(t.errors().size(), c.errors.size());
        // The case without a row is included: the fragment it keeps, "old", goes into the article
        // code.
        if (c.errors.empty()) {
            EXPECT_EQ(t.main().articleCode().text(), c.fragment);
        }
    }
}

TEST_F(YesNo, TheStepComposesAndSchedulesTheTotals) {
    yesNoSlot(2, "Y");
    addRows({{"Y", "(2) V", "YY", "40"}});
    params().Edit(204).Enabled = true;  // the prefix option on
    params().Edit(204).setText("P-");
    // With an overall quantity of 2 the step first writes the plain sum 40; the overall-quantity
    // step makes it 80 another 100 ms later.
    main().Edit(138).setText("2");
    main().yesNoBox(2).userClick();
    main().step(TForm1::Step::Totals).stop();  // only the step's own scheduling is looked at
    main().step(TForm1::Step::Restore).stop();
    p.advance(200);
    EXPECT_EQ(main().articleCode().text(), "P-YY");
    EXPECT_EQ(sum(), "40");
    EXPECT_EQ(main().sumText().text(), "40");
    EXPECT_TRUE(main().step(TForm1::Step::Restore).enabled());
    EXPECT_TRUE(main().step(TForm1::Step::Totals).enabled());
    EXPECT_TRUE(main().step(TForm1::Step::OverallQuantity).enabled());
    p.advance(100);
    EXPECT_EQ(sum(), "80");
}

// The step starts the overall-quantity step only through a change of Edit139;
// the totals step it schedules multiplies the sum in any case.
TEST_F(YesNo, TheStepLeavesTheOverallQuantityStepToTheChangeOfTheSum) {
    struct Case {
        const char* what;
        std::string sumBefore;
        bool multipliedAt100;
    };
    for (const Case& c :
         {Case{"the plain sum changes Edit139", "0", true}, Case{"Edit139 already holds the plain sum", "40", false}}) {
        SCOPED_TRACE(c.what);
        SlotWorld t;
        t.yesNoSlot(2, "Y");
        t.addRows({{"Y", "(2) V", "YY", "40"}});
        t.main().Edit(138).setText("2");
        t.main().yesNoBox(2).userClick();
        // The click has scheduled these two steps itself. Stopped here, they can be running later
        // only if the slot's step started them.
        t.main().step(TForm1::Step::Totals).stop();
        t.main().step(TForm1::Step::Restore).stop();
        t.main().sumText().setText(c.sumBefore);
        // Must follow the line above, since writing a new sum can itself start this step.
        t.main().step(TForm1::Step::OverallQuantity).stop();
        t.p.advance(200);
        EXPECT_EQ(t.sum(), "40");
        EXPECT_EQ(t.main().step(TForm1::Step::OverallQuantity).enabled(), c.multipliedAt100);
        // Now at 300 ms. In the first case the change from 0 to 40 started the multiplication; in
        // the second, 40 was written over 40, so the sum is not doubled yet.
        t.p.advance(100);
        EXPECT_EQ(t.sum(), c.multipliedAt100 ? "80" : "40");
        t.p.advance(200);  // the totals step at 400 ms, its overall-quantity step at 500 ms
        EXPECT_EQ(t.sum(), "80");
    }
}

TEST_F(YesNo, AFailedStepComposesNothingAndSchedulesNothing) {
    yesNoSlot(2, "Y");
    addRows({{"Y", "(2) V", "YY", "1.5"}});
    main().yesNoBox(2).userClick();
    // Stops what the click scheduled, so that the checks at the end speak for the failed step
    // alone.
    main().step(TForm1::Step::Totals).stop();
    main().step(TForm1::Step::Restore).stop();
    main().articleCode().setText("before");
    p.advance(200);
    EXPECT_EQ(errors(), std::vector<std::string>{"'1.5' is not a valid integer value."});
    // The fragment is stored before the price is converted, so it survives the error, while
    // everything after the conversion is skipped.
    EXPECT_EQ(fragment(2), "YY");
    EXPECT_EQ(main().articleCode().text(), "before");
    EXPECT_FALSE(main().step(TForm1::Step::Restore).enabled());
    EXPECT_FALSE(main().step(TForm1::Step::Totals).enabled());
    // The step is switched off even though it failed, so the error does not come back every 200
    // ms.
    EXPECT_FALSE(main().yesNoStep(2).enabled());
}

TEST_F(YesNo, ABoxARuleDisablesIsUntickedAndRunsItsOwnEvent) {
    yesNoSlot(2, "A");
    yesNoSlot(3, "B");
    addRows({{"A", "(2) V", "a", "20"}, {"B", "(3) V", "b", "30"}});
    // Stand-in for slot 2's yes/no rule excluding box 3.
    main().Button(36).OnClick = [this] {
        if (main().yesNoBox(2).checked()) main().yesNoBox(3).Enabled = false;
        // Taking the tick away raises box 3's own event, which starts the step that empties its
        // fragment and price.
        main().untickDisabledBoxes();
    };
    main().yesNoBox(3).userClick();
    // Box 3 gets its price of 30 first, so that the empty fields further down prove they were
    // cleared.
    p.advance(300);
    EXPECT_EQ(price(3), "30");
    main().yesNoBox(2).userClick();
    EXPECT_FALSE(main().yesNoBox(3).checked());
    EXPECT_FALSE(main().yesNoBox(3).Enabled);
    // Covers the steps of both boxes. Only slot 2 is left in the article and in the sum, 20 rather
    // than 50.
    p.advance(300);
    EXPECT_EQ(fragment(3), "");
    EXPECT_EQ(price(3), "");
    EXPECT_EQ(price(2), "20");
    EXPECT_EQ(main().articleCode().text(), "a");
    EXPECT_EQ(sum(), "20");
}

TEST_F(YesNo, Slots21To30UseTheirOwnRowWithTheKeyIgnoringCase) {
    struct Case {
        const char* what;
        std::vector<PriceRow> rows;
        std::string fragment, price;
        int currentRow;
    };
    // A row counts only if slot name and key both fit, so "Other" is passed over even when it
    // stands first. Without such a row fragment and price keep "old" and "7" and the table stays
    // at row 5.
    const std::vector<Case> cases = {
        {"own row", {{"W", "(22) V", "w", "4"}}, "w", "4", 1},
        {"key in other case", {{"x", "", "", ""}, {"W", "(22) v", "w", "4"}}, "w", "4", 2},
        {"another slot's row first", {{"Other", "(22) V", "o", "9"}, {"W", "(22) V", "w", "4"}}, "w", "4", 2},
        {"only another slot's row", {{"Other", "(22) V", "o", "9"}, {"W", "x", "", ""}}, "old", "7", 5},
        {"no row", {}, "old", "7", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SlotWorld t;
        t.params().SpeedButton(3).OnClick = {};  // the rows under test stay as written
        t.main().nameEdit(22).setText("W");
        t.addRows(c.rows);
        t.table().setRow(5);
        t.main().ArticleFragment[22] = "old";
        t.main().priceEdit(22).setText("7");
        t.main().yesNoBox(22).setChecked(true);
        t.p.advance(200);
        EXPECT_EQ(t.fragment(22), c.fragment);
        EXPECT_EQ(t.price(22), c.price);
        EXPECT_EQ(t.table().row(), c.currentRow);
        // Holds for the cases without a row too: a look-up that finds nothing is no failure, and
        // the totals still follow.
        EXPECT_TRUE(t.main().step(TForm1::Step::Totals).enabled());
    }
}

TEST_F(YesNo, AnUntickedWideSlotEmptiesItsOwnRowOnly) {
    // Takes the rebuild away, so the tick leaves the row written below as it is.
    params().SpeedButton(3).OnClick = {};
    main().nameEdit(22).setText("W");
    addRows({{"W", "(22) V", "w", "4"}});
    main().yesNoBox(22).setChecked(true);
    p.advance(200);
    // Unticking goes through the same 200 ms step, which finds the box unticked and empties the
    // slot instead of pricing it.
    main().yesNoBox(22).setChecked(false);
    p.advance(200);
    EXPECT_EQ(fragment(22), "");
    EXPECT_EQ(price(22), "");
}

}  // namespace
}  // namespace quotaris
