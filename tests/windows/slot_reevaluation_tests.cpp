/*
 * Follows the re-evaluation of a loaded project through its three stages. The command clicks the
 * rule buttons at once and schedules the look-up, which runs 300 ms later, prices the list slots
 * and starts the steps of the other slots; the closing step follows after another 500 ms,
 * multiplies the sum and lays out the article line. The fixture builds the loaded state and lets
 * earlier steps run out, so the tests can count time from the command. A number that cannot be
 * read ends the chain at the stage that meets it.
 */
#include "slot_fixture.h"

namespace quotaris {
namespace {

using testing::SlotTest;

// A small project as the load leaves it: values, ticks and quantities written
// back, the price table filled, before the re-evaluation runs.
class Reevaluation : public SlotTest {
protected:
    void SetUp() override {
        listSlot(1, "Размер", {"A", "B"});
        yesNoSlot(2, "Опция");
        optionSlot(3, "Комплект");
        listSlot(4, "Цвет", {"Синий"});
        listSlot(21, "Доп", {"X"});
        // Two rows match the value "A" of slot 1, and the last one wins: fragment "AB" and 250,
        // times the slot quantity of 2, make 500.
        addRows({{"Размер", "A", "X1", "100"},
                 {"Размер", "A", "AB", "250"},
                 {"Опция", "(2) V", "OP", "40"},
                 {"Доп", "X", "DX", "1000"}});
        main().quantityEdit(1).setText("2");
        main().Edit(138).setText("3");
        main().valueBox(1).setText("A");
        main().valueBox(4).setText("Синий");  // no row: keeps its price
        main().valueBox(21).setText("X");
        // Slot 4 has no row in the table, so its price and its fragment "c" must come through the
        // look-up unchanged.
        main().priceEdit(4).setText("7");
        main().ArticleFragment[4] = "c";
        main().yesNoBox(2).setChecked(true);
        // Shown on purpose, so that a test can see the command hide it.
        main().SpeedButton(75).Visible = true;
        p.advance(1000);  // the load's own steps are over
        p.messages.shown.clear();
    }
};

TEST_F(Reevaluation, TheCommandRunsEveryRuleOnceThenSchedulesTheLookUp) {
    // Installed after the set-up, so that only clicks of the command are recorded.
    recordClicks();
    main().reevaluateAfterLoad();
    std::vector<std::string> expected = {"B65", "B31"};
    // The order matters: handlers 35 to 64 run before 1 to 30, each followed by B70, and the
    // dialog rules of slots 1 to 20 come last.
    append(expected, ruleHandlers(35, 64));
    append(expected, ruleHandlers(1, 30));
    for (int k = 1; k <= 20; ++k) append(expected, dialogButtons(k));
    EXPECT_EQ(clicks, expected);
    EXPECT_FALSE(main().SpeedButton(75).Visible);
    EXPECT_TRUE(main().step(TForm1::Step::Reevaluation).enabled());
    EXPECT_FALSE(main().step(TForm1::Step::Restore).enabled());
    EXPECT_FALSE(main().step(TForm1::Step::Totals).enabled());
}

TEST_F(Reevaluation, TheLookUpPricesLoadedListValuesAndStartsTheSlotSteps) {
    // Empties what the set-up left in slots 1 and 2, so that every text found there later was
    // written by this run.
    main().priceEdit(1).setText("");
    main().ArticleFragment[1].clear();
    main().priceEdit(2).setText("");
    main().ArticleFragment[2].clear();
    main().reevaluateAfterLoad();
    p.advance(299);
    EXPECT_EQ(price(1), "");
    p.advance(1);
    EXPECT_EQ(fragment(1), "AB");
    EXPECT_EQ(price(1), "500");
    EXPECT_EQ(price(4), "7");
    // The table has a row of 1000 for slot 21, but this look-up does not price that slot, so the
    // row stays out of the sums below.
    EXPECT_EQ(price(21), "");
    // Slot 2 is still missing here, because its own step has only just been started. The sum is
    // therefore 500 + 7 = 507.
    EXPECT_EQ(main().articleCode().text(), "ABc");
    EXPECT_EQ(sum(), "507");
    EXPECT_TRUE(main().yesNoStep(2).enabled());
    // Slot 3 is the option slot, so its dialog's steps start; slot 1 is a list and its dialog
    // stays idle.
    for (int j = 2; j <= 16; ++j) EXPECT_TRUE(main().dialogWindow(3).Timer(j).enabled()) << j;
    EXPECT_FALSE(main().dialogWindow(1).Timer(2).enabled());
    EXPECT_TRUE(main().step(TForm1::Step::ReevaluationEnd).enabled());
    EXPECT_FALSE(main().step(TForm1::Step::Reevaluation).enabled());

    p.advance(200);  // slot 2's own step
    EXPECT_EQ(fragment(2), "OP");
    EXPECT_EQ(price(2), "40");
    EXPECT_EQ(main().articleCode().text(), "ABOPc");

    int repaints = main().repaints(), dialogRepaints = main().dialogWindow(20).repaints();
    // Moves the label far off, so that its position after the closing step can only come from the
    // new layout.
    main().Label(1).Top = 999;
    p.advance(300);  // the closing step, 500 ms after the look-up
    // The plain sum is now 500 + 40 + 7 = 547, and the overall quantity of 3 makes it 1641.
    EXPECT_EQ(sum(), "1641");
    EXPECT_EQ(main().sumText().text(), "1641");
    EXPECT_EQ(main().Label(1).Left, main().Label(9).Left);
    EXPECT_EQ(main().Label(1).Top, main().Label(4).Top + 35);
    EXPECT_EQ(main().articleCode().Top, main().Label(1).Top);
    EXPECT_EQ(main().articleCode().Left, main().Label(1).right() + 10);
    EXPECT_GT(main().repaints(), repaints);
    EXPECT_GT(main().dialogWindow(20).repaints(), dialogRepaints);
    EXPECT_TRUE(main().step(TForm1::Step::RowCount).enabled());
    EXPECT_TRUE(main().step(TForm1::Step::InfoRowCount).enabled());
    EXPECT_FALSE(main().step(TForm1::Step::ReevaluationEnd).enabled());
    EXPECT_TRUE(p.messages.shown.empty());
}

// The look-up step's plain sum starts the overall-quantity step only by changing
// Edit139; the closing step multiplies the sum in any case.
TEST_F(Reevaluation, TheLookUpLeavesTheOverallQuantityStepToTheChangeOfTheSum) {
    struct Case {
        const char* what;
        std::string sumBefore;
        bool multipliedAt100;
    };
    for (const Case& c : {Case{"the plain sum changes Edit139", "0", true},
                          Case{"Edit139 already holds the plain sum", "547", false}}) {
        SCOPED_TRACE(c.what);
        // The text is set before the step is stopped, since a change of the sum can start the
        // step. Both are reset for each case because the cases share one fixture.
        main().sumText().setText(c.sumBefore);
        main().step(TForm1::Step::OverallQuantity).stop();
        main().reevaluateAfterLoad();
        p.advance(300);
        EXPECT_EQ(sum(), "547");
        EXPECT_EQ(main().step(TForm1::Step::OverallQuantity).enabled(), c.multipliedAt100);
        p.advance(100);
        EXPECT_EQ(sum(), c.multipliedAt100 ? "1641" : "547");
        // The result is 1641 in both cases: the closing step multiplies the plain 547 and does not
        // triple a sum that was already multiplied.
        p.advance(400);  // the closing step
        EXPECT_EQ(sum(), "1641");
    }
}

TEST_F(Reevaluation, WithoutShowPriceTheArticleLineMovesUp) {
    params().CheckBox(1).setChecked(false);
    main().reevaluateAfterLoad();
    // Covers both waits, 300 ms to the look-up and 500 ms to the closing step.
    p.advance(800);
    EXPECT_EQ(main().Label(1).Top, main().Label(9).Top + 35);
}

TEST_F(Reevaluation, ABadQuantityStopsTheLookUpOnce) {
    main().quantityEdit(1).setText("");
    // Emptying the quantity reports an error of its own, which must not be counted with the
    // look-up's.
    p.messages.shown.clear();
    // Stopped beforehand, so that finding it off at the end shows the look-up broke off before it
    // started the slot steps.
    main().yesNoStep(2).stop();
    main().reevaluateAfterLoad();
    p.advance(300);
    EXPECT_EQ(errors(), std::vector<std::string>{"'' is not a valid integer value."});
    // The row's price of 250 is written first and multiplied by the quantity afterwards. The empty
    // quantity fails between the two, so the single price remains.
    EXPECT_EQ(price(1), "250");  // the article look-up had run
    EXPECT_FALSE(main().step(TForm1::Step::Reevaluation).enabled());
    EXPECT_FALSE(main().step(TForm1::Step::ReevaluationEnd).enabled());
    EXPECT_FALSE(main().yesNoStep(2).enabled());
    p.advance(2000);
    EXPECT_EQ(errors().size(), 1u);
}

TEST_F(Reevaluation, ABadOverallQuantityStopsTheClosingStepOnce) {
    main().Edit(138).setText("");
    main().reevaluateAfterLoad();
    p.advance(300);
    // Only the closing step is looked at: the other steps that would report too are stopped.
    for (int n : {6, 46}) main().Timer(n).stop();
    // Slot 3's dialog steps and refresh hand its sum over and would start the quantity step again.
    for (int n = 1; n <= 16; ++n) main().dialogWindow(3).Timer(n).stop();
    // Drops the reports made up to the look-up, leaving only the closing step's error to be
    // counted.
    p.messages.shown.clear();
    main().Label(1).Top = 999;
    p.advance(500);
    EXPECT_EQ(errors(), std::vector<std::string>{"'' is not a valid integer value."});
    // The closing step reads the overall quantity before it lays out the line, so the failure
    // leaves the label where the test put it and starts no row count.
    EXPECT_EQ(main().Label(1).Top, 999);
    EXPECT_FALSE(main().step(TForm1::Step::ReevaluationEnd).enabled());
    EXPECT_FALSE(main().step(TForm1::Step::RowCount).enabled());
    p.advance(2000);
    EXPECT_EQ(errors().size(), 1u);
}

}  // namespace
}  // namespace quotaris
