/*
 * Checks that a change to one slot's quantity looks up the slot's row again, multiplies its price
 * and rewrites the total in the same call. Each such recompute also starts the overall-quantity
 * step, which multiplies the shown total 100 ms later, so the tests read the plain sum first and
 * advance the clock after. Table cases build their own SlotWorld, because prices, messages and
 * running steps would carry over. Marker texts put in beforehand show what a failed or empty
 * look-up leaves alone.
 */
#include "slot_fixture.h"

namespace quotaris {
namespace {

using testing::PriceRow;
using testing::SlotTest;
using testing::SlotWorld;

class SlotQuantity : public SlotTest {};

struct QuantityCase {
    const char* what;
    std::vector<PriceRow> rows;
    // Ticks the yes/no box of slot 4 before the quantity changes, so that its "(4) V" row competes
    // with the list value's row.
    bool ticked;
    std::string typed;
    std::string price, total;  // expected right after the change
    std::vector<std::string> errors;
};

TEST_F(SlotQuantity, AChangedQuantityPricesTheSlotAgainAtOnce) {
    const std::string S = "Размер", key = "(4) V";
    const std::vector<QuantityCase> cases = {
        {"list row", {{S, "A", "a", "100"}}, false, "3", "300", "301", {}},
        {"the last matching row", {{S, "A", "a", "100"}, {S, "A", "b", "150"}}, false, "2", "300", "301", {}},
        {"a ticked box's row wins", {{S, "A", "a", "100"}, {S, key, "y", "50"}}, true, "2", "100", "101", {}},
        {"an unticked box's row is not used", {{S, key, "y", "50"}}, false, "2", "9", "10", {}},
        {"an empty price is skipped", {{S, "A", "a", "100"}, {S, "A", "a", ""}}, false, "2", "200", "201", {}},
        {"another slot's row", {{"Цвет", "A", "a", "100"}}, false, "2", "9", "10", {}},
        {"leading zeros", {{S, "A", "a", "100"}}, false, "007", "700", "701", {}},
        {"product beyond 32 bits",
         {{S, "A", "a", "2000000000"}},
         false,
         "9999",
         "19998000000000",
         "19998000000001",
         {}},
        {"decimal price",
         {{S, "A", "a", "10"}, {S, "A", "a", "12,5"}},
         false,
         "2",
         "20",
         "before",
         {"'12,5' is not a valid integer value."}},
    };
    for (const QuantityCase& c : cases) {
        SCOPED_TRACE(c.what);
        SlotWorld t;
        t.listSlot(4, S, {"A"});
        t.main().valueBox(4).Visible = false;  // the look-up also reads a hidden list
        t.main().valueBox(4).setText("A");
        t.addRows(c.rows);
        // Ticking starts the slot's own step. The second of clock time lets it finish, so it
        // cannot overwrite the markers set below.
        if (c.ticked) {
            t.main().yesNoBox(4).setChecked(true);
            t.p.advance(1000);
        }
        // The 9 stays when no row matches, giving a total of 9 + 1 = 10. The 1 in slot 1 keeps
        // price and total apart: three pieces at 100 give 300 and 301.
        t.main().priceEdit(4).setText("9");
        t.main().priceEdit(1).setText("1");
        t.main().Label(5).setCaption("before");
        // Stopped here, so that finding it enabled at the end proves that this change started it.
        // After an error it has to stay off.
        t.main().step(TForm1::Step::OverallQuantity).stop();
        t.main().quantityEdit(4).userSetText(c.typed);
        // In the decimal case the first row has already set 2 x 10 = 20 when "12,5" fails, so the
        // price is new while the total still reads "before".
        EXPECT_EQ(t.price(4), c.price);
        EXPECT_EQ(t.sum(), c.total);
        EXPECT_EQ(t.errors(), c.errors);
        EXPECT_EQ(t.main().step(TForm1::Step::OverallQuantity).enabled(), c.errors.empty());
    }
}

TEST_F(SlotQuantity, TheOverallQuantityFollowsEveryRecompute) {
    listSlot(1, "S", {"A"});
    addRows({{"S", "A", "a", "100"}});
    pick(1, "A");
    p.advance(1000);
    main().Edit(138).setText("2");
    p.advance(1000);
    EXPECT_EQ(sum(), "200");
    main().quantityEdit(1).userSetText("3");
    EXPECT_EQ(sum(), "300");
    EXPECT_EQ(main().sumText().text(), "300");
    // The plain 3 x 100 = 300 stands until the step runs and applies the overall quantity of 2.
    p.advance(100);
    EXPECT_EQ(sum(), "600");
    // A recompute whose plain sum equals the text already shown still ends multiplied.
    main().quantityEdit(1).userSetText("4");
    // The sum is now a plain 400. Stopping the step keeps it there, so "04" produces the same text
    // again and only the recompute itself can restart the step.
    main().step(TForm1::Step::OverallQuantity).stop();
    main().quantityEdit(1).userSetText("04");
    EXPECT_EQ(sum(), "400");
    EXPECT_TRUE(main().step(TForm1::Step::OverallQuantity).enabled());
    p.advance(100);
    EXPECT_EQ(sum(), "800");
}

TEST_F(SlotQuantity, DeletingTheLastDigitReportsAndChangesNothing) {
    listSlot(1, "S", {"A"});
    addRows({{"S", "A", "a", "100"}});
    pick(1, "A");
    p.advance(1000);
    // The box held a single digit, so it is now empty. The conversion fails before the price or
    // the sum is touched, and typing 4 afterwards recovers to 4 x 100.
    main().quantityEdit(1).userBackspace();
    EXPECT_EQ(errors(), std::vector<std::string>{"'' is not a valid integer value."});
    EXPECT_EQ(price(1), "100");
    EXPECT_EQ(sum(), "100");
    main().quantityEdit(1).userType("4");
    EXPECT_EQ(price(1), "400");
}

TEST_F(SlotQuantity, AHiddenQuantityChangedByCodeStillRecomputes) {
    listSlot(2, "S", {"A"});
    main().valueBox(2).setText("A");
    addRows({{"S", "A", "a", "100"}});
    main().quantityEdit(2).Visible = false;
    // A write by code counts as a change for this box, and neither its being hidden nor its source
    // holds the recompute back.
    main().quantityEdit(2).setText("5");
    EXPECT_EQ(price(2), "500");
    EXPECT_EQ(sum(), "500");
}

struct StepCase {
    std::string start;
    bool plus;
    std::string quantity, price;
    int errors;
};

TEST_F(SlotQuantity, MinusAndPlusStepByOneWithoutBound) {
    // The row price is 100, so 0 minus one gives -1 and -100, and "007" plus one gives 8 and 800.
    // Text that is not a number stays as it is, with one error and the old price.
    const std::vector<StepCase> cases = {
        {"1", false, "0", "0", 0},    {"0", false, "-1", "-100", 0}, {"9999", true, "10000", "1000000", 0},
        {"007", true, "8", "800", 0}, {"1", true, "2", "200", 0},    {"abc", false, "abc", "9", 1},
        {"", true, "", "9", 1},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.start + (c.plus ? " +" : " -"));
        SlotWorld t;
        t.listSlot(20, "S", {"A"});
        t.main().valueBox(20).setText("A");
        t.addRows({{"S", "A", "a", "100"}});
        t.main().quantityEdit(20).setText(c.start);
        // Setting the start text may already have priced the slot or reported an error. The marker
        // and the cleared messages leave only the button's effect to be counted.
        t.main().priceEdit(20).setText("9");
        t.p.messages.shown.clear();
        const SlotBinding& b = t.main().slot(20);
        t.main().SpeedButton(c.plus ? b.plusButton : b.minusButton).userClick();
        EXPECT_EQ(t.main().quantityEdit(20).text(), c.quantity);
        EXPECT_EQ(t.price(20), c.price);
        EXPECT_EQ(static_cast<int>(t.errors().size()), c.errors);
        if (c.errors == 0) {
            EXPECT_EQ(t.sum(), c.price);
        }
    }
}

}  // namespace
}  // namespace quotaris
