/*
 * Checks how slot prices and article fragments become the shown sum and article code. One call
 * schedules two steps: the restore, which writes saved selections back into the lists, and the
 * totals step 200 ms after the first start, which adds the prices and joins the fragments. A new
 * sum then starts the overall-quantity step, which multiplies it 100 ms later. An empty list that
 * is shown clears its slot during the totals, so tests that set prices directly hide the list of
 * slot 1 first.
 */
#include <map>

#include "slot_fixture.h"

namespace quotaris {
namespace {

using testing::SlotTest;
using testing::SlotWorld;

class Totals : public SlotTest {};

struct SumCase {
    char separator;
    std::map<int, std::string> prices;  // slot -> price text
    std::string total;
};

TEST_F(Totals, TheTotalsStepAddsTheThirtySlotPricesInTheSystemFormat) {
    // A text that is not a number in the system's format adds nothing: with a comma as separator,
    // "12.5" is skipped and only the 7 counts. Very small and very large sums may take exponent
    // form, as 0.00005 becomes "5E-5", and 0.1 + 0.2 shows no binary rounding tail.
    const std::vector<SumCase> cases = {
        {'.', {}, "0"},
        {'.', {{1, "10"}, {21, "2.5"}, {30, "1"}}, "13.5"},
        {',', {{1, "12,5"}, {2, "7"}}, "19,5"},
        {',', {{1, "12.5"}, {2, "7"}}, "7"},
        {'.', {{1, "abc"}, {26, "Edit96"}, {5, "1,5"}}, "0"},
        {'.', {{1, "1E18"}}, "1E18"},
        {'.', {{1, "0.00005"}}, "5E-5"},
        {'.', {{20, "5E-5"}}, "5E-5"},
        {'.', {{1, "0.1"}, {2, "0.2"}}, "0.3"},
        {'.', {{1, "-3"}, {25, "1"}}, "-2"},
        {'.', {{1, "0"}}, "0"},
        {'.', {{1, "19998000000000"}}, "19998000000000"},
    };
    for (const SumCase& c : cases) {
        SlotWorld t;
        // Set before the totals run, because the separator governs both how the prices are read
        // and how the sum is written.
        t.p.system.separator = c.separator;
        t.main().valueBox(1).Visible = false;  // an empty shown list would clear slot 1
        for (auto& [k, text] : c.prices) t.main().priceEdit(k).setText(text);
        t.main().scheduleRestoreAndTotals();
        t.p.advance(200);
        EXPECT_EQ(t.sum(), c.total) << c.prices.size();
        EXPECT_EQ(t.main().sumText().text(), c.total);
        // Prices alone add nothing to the article code, as no slot has a fragment here.
        EXPECT_EQ(t.main().articleCode().text(), "");
    }
}

TEST_F(Totals, TheArticleIsPrefixFragmentsAndSuffix) {
    main().valueBox(1).Visible = false;
    // The fragments join in slot order with no gap for the empty slots between them, so slots 1,
    // 25 and 30 give "ABC".
    main().ArticleFragment[1] = "A";
    main().ArticleFragment[25] = "B";
    main().ArticleFragment[30] = "C";
    params().Edit(204).Enabled = true;  // the prefix and suffix options on
    params().Edit(205).Enabled = true;
    params().Edit(204).setText("X-");
    params().Edit(205).setText("-Y");
    main().scheduleRestoreAndTotals();
    p.advance(200);
    EXPECT_EQ(main().articleCode().text(), "X-ABC-Y");

    // A disabled field is not taken: its copy keeps what it held.
    params().Edit(204).Enabled = false;
    params().Edit(204).setText("Z");
    // The article takes its prefix from this copy. With the copy emptied and the field disabled,
    // neither the old "X-" nor the new "Z" may appear, while the suffix still does.
    main().ArticlePrefixCopy.clear();
    main().scheduleRestoreAndTotals();
    p.advance(200);
    EXPECT_EQ(main().articleCode().text(), "ABC-Y");
}

TEST_F(Totals, AnEmptyShownListLosesItsPriceAHiddenOneKeepsIt) {
    listSlot(1, "S", {"A"});
    // A yes/no slot hides its value list, so the empty list there does not cost the slot its
    // fragment and its price of 7.
    yesNoSlot(2, "Y");
    main().ArticleFragment[1] = "a";
    main().priceEdit(1).setText("5");
    main().ArticleFragment[2] = "b";
    main().priceEdit(2).setText("7");
    main().scheduleRestoreAndTotals();
    p.advance(200);
    EXPECT_EQ(fragment(1), "");
    EXPECT_EQ(price(1), "");
    EXPECT_EQ(fragment(2), "b");
    EXPECT_EQ(price(2), "7");
    EXPECT_EQ(main().articleCode().text(), "b");
    EXPECT_EQ(sum(), "7");
}

TEST_F(Totals, StepsRunOnceCountedFromTheirFirstStart) {
    listSlot(1, "S", {"A", "B"});
    listSlot(2, "T", {"C"});
    addRows({{"S", "A", "a", "1"}, {"S", "B", "b", "2"}, {"T", "C", "c", "4"}});
    pick(1, "A");
    p.advance(150);
    EXPECT_EQ(sum(), "0");
    pick(2, "C");  // a second start within the 200 ms does not postpone the step
    // The first pick started the clock, so 150 + 49 is one millisecond short of the 200. The next
    // millisecond runs the step once for both picks, giving 1 + 4 = 5.
    p.advance(49);
    EXPECT_EQ(sum(), "0");
    p.advance(1);
    EXPECT_EQ(sum(), "5");
    EXPECT_EQ(main().articleCode().text(), "ac");
    EXPECT_FALSE(main().step(TForm1::Step::Totals).enabled());
    EXPECT_FALSE(main().step(TForm1::Step::Restore).enabled());
}

TEST_F(Totals, TheRestoreWritesTheListsWithoutAnyValueChoice) {
    listSlot(1, "S", {"A"});
    listSlot(21, "W", {"A"});
    recordClicks();
    main().SavedSelection[1] = "A";
    // This text is not among the list's items and must still come back unchanged.
    main().SavedSelection[21] = "free text";
    // Slot 5 was never set up in this test, yet its saved text is restored as well.
    main().SavedSelection[5] = "hidden";
    main().scheduleRestoreAndTotals();
    // Drops anything recorded while scheduling, so the empty log below speaks for the restore step
    // alone.
    clicks.clear();
    // Enough for the restore but far short of the 200 ms of the totals, so the two steps are told
    // apart.
    p.advance(10);
    EXPECT_EQ(main().valueBox(1).text(), "A");
    EXPECT_EQ(main().valueBox(21).text(), "free text");
    EXPECT_EQ(main().valueBox(5).text(), "hidden");
    EXPECT_TRUE(clicks.empty());
    EXPECT_FALSE(main().step(TForm1::Step::Restore).enabled());
}

TEST_F(Totals, ClearSlotPricingEmptiesTheSlotForTheNextTotals) {
    main().ArticleFragment[22] = "W";
    main().priceEdit(22).setText("40");
    main().clearSlotPricing(22);
    EXPECT_EQ(price(22), "");
    // The price is empty at once; the fragment is checked through the article code that the next
    // totals build.
    main().scheduleRestoreAndTotals();
    p.advance(200);
    EXPECT_EQ(main().articleCode().text(), "");
    EXPECT_EQ(sum(), "0");
}

class OverallQuantity : public SlotTest {
protected:
    // Gives every test a plain sum of 10 + 2,5 = 12,5 with a comma as separator. The list of slot
    // 1 is hidden, or the totals would clear its price of 10.
    void SetUp() override {
        p.system.separator = ',';
        main().valueBox(1).Visible = false;
        params().ComboBox(2).setText("EUR");
        main().priceEdit(1).setText("10");
        main().priceEdit(2).setText("2,5");
    }
};

TEST_F(OverallQuantity, TheShownSumIsMultipliedWithin100Ms) {
    main().Edit(138).setText("3");
    p.messages.shown.clear();
    main().scheduleRestoreAndTotals();
    p.advance(200);
    EXPECT_EQ(sum(), "12,5");
    EXPECT_EQ(main().sumText().text(), "12,5");
    // The plain 12,5 stays visible until the full 100 ms have passed; only then does the quantity
    // of 3 make it 37,5.
    p.advance(99);
    EXPECT_EQ(sum(), "12,5");
    p.advance(1);
    EXPECT_EQ(sum(), "37,5");
    EXPECT_EQ(main().sumText().text(), "37,5");
    EXPECT_EQ(main().Label(10).caption(), "EUR");
    // The currency label is placed from the right edge of the sum, so it has to be moved whenever
    // the sum's width changes.
    EXPECT_EQ(main().Label(10).Left, main().Label(5).right() + 5);
    EXPECT_EQ(main().Label(10).Top, main().Label(5).Top);
    EXPECT_FALSE(main().step(TForm1::Step::OverallQuantity).enabled());
}

TEST_F(OverallQuantity, TypingAQuantityMultipliesAtOnce) {
    main().Edit(138).userSetText("2");
    EXPECT_EQ(sum(), "25");
    EXPECT_TRUE(main().step(TForm1::Step::OverallQuantity).enabled());
    // Typing has already multiplied the sum and also started the step. The step begins again from
    // the plain prices, so the result stays 25 and does not become 50.
    p.advance(100);
    EXPECT_EQ(sum(), "25");
    EXPECT_FALSE(main().step(TForm1::Step::OverallQuantity).enabled());
    EXPECT_TRUE(p.messages.shown.empty());
}

TEST_F(OverallQuantity, TheQuantityIsReadAsAWholeNumber) {
    struct Case {
        std::string text, total;
        bool fails;
    };
    // Leading zeros, a minus sign and a leading space are accepted, so " 4" gives 4 x 12,5 = 50. A
    // trailing space, a decimal point, an empty text and a number too large for the integer type
    // are refused.
    for (const Case& c : {Case{"0012", "150", false},
                          {"0", "0", false},
                          {"-1", "-12,5", false},
                          {" 4", "50", false},
                          {"12 ", "", true},
                          {"1.5", "", true},
                          {"", "", true},
                          {"x", "", true},
                          {"99999999999", "", true}}) {
        SlotWorld t;
        t.p.system.separator = ',';
        t.main().valueBox(1).Visible = false;
        t.main().priceEdit(1).setText("10");
        t.main().priceEdit(2).setText("2,5");
        t.main().Label(5).setCaption("before");
        t.main().Edit(138).userSetText(c.text);
        if (c.fails) {
            EXPECT_EQ(t.errors(), std::vector<std::string>{"'" + c.text + "' is not a valid integer value."});
            // The quantity is read before anything is written, so a refused text leaves the old
            // caption and does not start the step.
            EXPECT_EQ(t.sum(), "before");
            EXPECT_FALSE(t.main().step(TForm1::Step::OverallQuantity).enabled());
        } else {
            EXPECT_TRUE(t.errors().empty()) << c.text;
            EXPECT_EQ(t.sum(), c.total) << c.text;
        }
    }
}

TEST_F(OverallQuantity, AFailedStepReportsOnceAndStaysOff) {
    main().Edit(138).userSetText("");
    main().Edit(138).userSetText("x");
    // Each bad change reports at once, which makes two. The step started by the totals adds the
    // third, and the sum stays at the plain 12,5.
    EXPECT_EQ(errors().size(), 2u);
    main().scheduleRestoreAndTotals();
    p.advance(200);
    EXPECT_EQ(sum(), "12,5");
    p.advance(100);
    EXPECT_EQ(errors().size(), 3u);
    EXPECT_EQ(errors().back(), "'x' is not a valid integer value.");
    EXPECT_EQ(sum(), "12,5");
    // The caption has not turned into "EUR", so a failed step also leaves the currency label
    // alone.
    EXPECT_EQ(main().Label(10).caption(), "RUB");
    EXPECT_FALSE(main().step(TForm1::Step::OverallQuantity).enabled());
    // The step switched itself off although it failed; if it kept running, the same error would
    // return every 100 ms.
    p.advance(1000);
    EXPECT_EQ(errors().size(), 3u);
    // A number again recomputes.
    main().Edit(138).userSetText("2");
    EXPECT_EQ(sum(), "25");
}

}  // namespace
}  // namespace quotaris
