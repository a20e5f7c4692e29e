/*
 * Picks and types values in list slots and checks which price-table row supplies the slot's
 * article fragment and price. A pick runs the rule commands and then looks the value up, all
 * before the call returns; a restore step at 10 ms and a totals step at 200 ms finish the work as
 * p.advance moves the clock. Slots 1 and 14 stand for the look-up that multiplies by the quantity,
 * slots 21 and 30 for the one that ignores letter case and takes the price as written.
 */
#include <algorithm>

#include "slot_fixture.h"

namespace quotaris {
namespace {

using testing::PriceRow;
using testing::SlotTest;
using testing::SlotWorld;

class ValueChoice : public SlotTest {};

struct ListCase {
    const char* what;
    std::vector<PriceRow> rows;
    std::string quantity;
    // The price is multiplied only while both fields are visible: 250 with quantity 3 gives 750,
    // but stays 250 when either one is hidden.
    bool priceShown, quantityShown;
    std::string fragment, price;  // expected after picking "A"
    std::vector<std::string> errors;
};

TEST_F(ValueChoice, ListSlotsFindTheirRowByNameAndValueExactly) {
    const std::string S = "Размер";
    // The price text is copied first and converted for the multiplication afterwards. That is why
    // "12,5" with quantity 2 stays in the field next to the error, an empty quantity leaves 250
    // standing, and an empty price raises no error. Of several matching rows the last one counts
    // (20 * 2 = 40), unless one has no article: that row then wins, even if it comes first.
    const std::vector<ListCase> cases = {
        {"one row, quantity 3", {{S, "A", "AB", "250"}}, "3", true, true, "AB", "750", {}},
        {"prices hidden", {{S, "A", "AB", "250"}}, "3", false, true, "AB", "250", {}},
        {"quantity hidden", {{S, "A", "AB", "250"}}, "3", true, false, "AB", "250", {}},
        {"quantity 0", {{S, "A", "AB", "250"}}, "0", true, true, "AB", "0", {}},
        {"negative quantity", {{S, "A", "AB", "250"}}, "-2", true, true, "AB", "-500", {}},
        {"empty article", {{S, "A", "", "250"}}, "1", true, true, "", "250", {}},
        {"empty price: no multiplication", {{S, "A", "AB", ""}}, "3", true, true, "AB", "", {}},
        {"last matching row wins", {{S, "A", "X1", "10"}, {S, "A", "X2", "20"}}, "2", true, true, "X2", "40", {}},
        {"a row without article takes precedence",
         {{S, "A", "", "10"}, {S, "A", "AB", "20"}},
         "1",
         true,
         false,
         "",
         "10",
         {}},
        {"no row for the value", {{S, "B", "BB", "5"}}, "1", true, true, "old", "9", {}},
        {"letter case matters", {{S, "a", "AB", "5"}}, "1", true, true, "old", "9", {}},
        {"another slot's row", {{"Цвет", "A", "ZZ", "5"}}, "1", true, true, "old", "9", {}},
        {"name differs in case", {{"размер", "A", "ZZ", "5"}}, "1", true, true, "old", "9", {}},
        {"product beyond 32 bits shown exactly",
         {{S, "A", "AB", "2000000000"}},
         "9999",
         true,
         true,
         "AB",
         "19998000000000",
         {}},
        {"article of two blanks kept", {{S, "A", "  ", "7"}}, "1", true, true, "  ", "7", {}},
        {"decimal price",
         {{S, "A", "AB", "12,5"}},
         "2",
         true,
         true,
         "AB",
         "12,5",
         {"'12,5' is not a valid integer value."}},
        {"empty quantity", {{S, "A", "AB", "250"}}, "", true, true, "AB", "250", {"'' is not a valid integer value."}},
        {"decimal price but prices hidden", {{S, "A", "AB", "12,5"}}, "2", false, true, "AB", "12,5", {}},
    };
    for (int k : {1, 14}) {
        for (const ListCase& c : cases) {
            SCOPED_TRACE(std::string(c.what) + ", slot " + std::to_string(k));
            SlotWorld t;  // a fresh window per case
            t.listSlot(k, S, {"A", "B"});
            t.addRows(c.rows);
            // "old" and "9" mark a slot the look-up left alone; the cases without a matching row
            // expect exactly these two back.
            t.main().ArticleFragment[k] = "old";
            t.main().priceEdit(k).setText("9");
            t.main().quantityEdit(k).setText(c.quantity);
            t.main().priceEdit(k).Visible = c.priceShown;
            t.main().quantityEdit(k).Visible = c.quantityShown;
            // Put back after the quantity and visibility changes, so that each case starts from
            // "9" whatever those lines did to the price.
            t.main().priceEdit(k).setText("9");
            // Drops messages the setup itself may have raised, such as one for the empty quantity,
            // so that errors() holds those of the pick.
            t.p.messages.shown.clear();

            // No time passes between the pick and the checks, so the values come from the pass
            // itself and not from a later step.
            t.pick(k, "A");
            EXPECT_EQ(t.fragment(k), c.fragment);
            EXPECT_EQ(t.price(k), c.price);
            EXPECT_EQ(t.errors(), c.errors);
        }
    }
}

TEST_F(ValueChoice, TheConversionErrorIsTitledWithTheApplicationTitle) {
    listSlot(1, "S", {"A"});
    addRows({{"S", "A", "AB", "abc"}});
    // Set after the program was created, so the check also shows that the title is read when the
    // error is raised.
    p.app->Title = "Quotaris Maker";
    pick(1, "A");
    // Stops the test here if the count is wrong, because the lines below index the first message.
    ASSERT_EQ(p.messages.shown.size(), 1u);
    EXPECT_EQ(p.messages.shown[0].kind, ui::MessageKind::Error);
    EXPECT_EQ(p.messages.shown[0].title, "Quotaris Maker");
    EXPECT_EQ(p.messages.shown[0].text, "'abc' is not a valid integer value.");
    // The pass went on: its steps are scheduled.
    EXPECT_TRUE(main().step(TForm1::Step::Restore).enabled());
    EXPECT_TRUE(main().step(TForm1::Step::Totals).enabled());
}

TEST_F(ValueChoice, AValueWithoutARowKeepsThePreviousFragmentIntoTheArticle) {
    listSlot(1, "S", {"A", "New"});
    addRows({{"S", "A", "AB", "250"}});
    pick(1, "A");
    // Lets the steps of the first pick run out, so that what follows comes from the second pick
    // alone.
    p.advance(300);
    pick(1, "New");
    EXPECT_EQ(fragment(1), "AB");
    EXPECT_EQ(price(1), "250");
    // The totals step builds the article from the stored fragment, so "AB" and 250 count although
    // the box now says "New".
    p.advance(200);
    EXPECT_EQ(main().articleCode().text(), "AB");
    EXPECT_EQ(sum(), "250");
}

TEST_F(ValueChoice, TypingRunsThePassAndTheLookUpAtEveryKeystroke) {
    listSlot(1, "S", {"AB"});
    addRows({{"S", "A", "x", "1"}, {"S", "AB", "y", "2"}});
    recordClicks();
    main().valueBox(1).userType("A");
    EXPECT_EQ(fragment(1), "x");
    main().valueBox(1).userType("BC");  // "AB" matches, "ABC" does not
    EXPECT_EQ(fragment(1), "y");
    EXPECT_EQ(price(1), "2");
    // One B31 for each of the keystrokes A, B and C: the pass also ran for "ABC", which has no row
    // and so leaves "y" and "2" in place.
    EXPECT_EQ(std::count(clicks.begin(), clicks.end(), "B31"), 3);
}

TEST_F(ValueChoice, ClearingTheListEmptiesFragmentAndPriceAtTheTotalsStep) {
    listSlot(1, "S", {"A"});
    addRows({{"S", "A", "AB", "250"}});
    pick(1, "A");
    p.advance(300);
    main().valueBox(1).userSetText("");
    // The pass does not touch the fragment when the text becomes empty; the totals step 200 ms
    // later does the emptying.
    EXPECT_EQ(fragment(1), "AB");
    p.advance(200);
    EXPECT_EQ(fragment(1), "");
    EXPECT_EQ(price(1), "");
    EXPECT_EQ(sum(), "0");
}

TEST_F(ValueChoice, ThePassRunsItsCommandsInOrderThenLooksTheValueUp) {
    listSlot(1, "S", {"A"});
    addRows({{"S", "A", "AB", "250"}});
    optionSlot(3, "Опции");
    optionSlot(22, "Ещё");
    recordClicks();
    // Differs from the empty price expected below, so the test also fails if the wrapped handler
    // is not called.
    std::string priceDuringOptionRules = "unset";
    auto optionRules = main().Button(33).OnClick;
    // Notes the price at the moment B33 runs, then calls the former handler, held by value, so
    // that the rest of the pass goes on as usual.
    main().Button(33).OnClick = [&, optionRules] {
        priceDuringOptionRules = price(1);
        optionRules();
    };
    pick(1, "A");

    std::vector<std::string> expected = {"B31"};
    // List slots run the rules 1 to 30 before 35 to 64; a yes/no box takes the two ranges the
    // other way round.
    append(expected, ruleHandlers(1, 30));
    append(expected, ruleHandlers(35, 64));
    append(expected, {"B33"});
    append(expected, dialogButtons(3));
    // Option 7 of a window of slots 21-30 ends with the untick command.
    std::vector<std::string> wide = dialogButtons(22);
    // Index 7 puts the pair behind the first seven buttons of the dialog.
    wide.insert(wide.begin() + 7, {"B32", "B70"});
    append(expected, wide);
    EXPECT_EQ(clicks, expected);
    // Still empty during the option rules: the look-up comes after every command of the pass.
    EXPECT_EQ(priceDuringOptionRules, "");
    EXPECT_EQ(price(1), "250");
    EXPECT_TRUE(main().step(TForm1::Step::Restore).enabled());
    EXPECT_TRUE(main().step(TForm1::Step::Totals).enabled());
}

TEST_F(ValueChoice, AValueARuleRemovesIsPricedThenClearedByTheDeferredSteps) {
    listSlot(1, "S", {"A", "B"});
    addRows({{"S", "A", "AB", "250"}});
    // Stand-in for a value rule that excludes the slot's own value.
    main().Button(1).OnClick = [this] {
        ui::ComboBox& box = main().valueBox(1);
        int i = box.Items.indexOf("A");
        // The index is negative when an earlier run has already removed the entry. Removing it
        // leaves the text in the box as it was.
        if (i >= 0) box.Items.remove(i);
        // Without a saved selection the restore step has nothing to put back, so it leaves the box
        // empty.
        if (box.text() == "A") main().SavedSelection[1].clear();
    };
    pick(1, "A");
    EXPECT_EQ(fragment(1), "AB");
    EXPECT_EQ(price(1), "250");
    EXPECT_EQ(main().valueBox(1).text(), "A");
    // 9 + 1 ms reaches the restore step at 10 ms, and another 189 + 1 ms the totals step at 200
    // ms. In between the box is empty while fragment and price still stand.
    p.advance(9);
    EXPECT_EQ(main().valueBox(1).text(), "A");
    p.advance(1);
    EXPECT_EQ(main().valueBox(1).text(), "");
    p.advance(189);
    EXPECT_EQ(fragment(1), "AB");
    p.advance(1);
    EXPECT_EQ(fragment(1), "");
    EXPECT_EQ(price(1), "");
}

struct WideCase {
    const char* what;
    std::vector<PriceRow> rows;
    std::string pick;
    std::string fragment, price;
    int currentRow;  // expected current row of the price table, -1: unchanged
};

// The value is compared without regard to case but the slot name exactly, and the first matching
// row wins, not the last as in the lower slots. Rows count from the header as 0, so the first
// added row is 1.
TEST_F(ValueChoice, Slots21To30TakeTheirOwnRowIgnoringLetterCase) {
    const std::string S = "Цвет";
    const std::vector<WideCase> cases = {
        {"same case", {{S, "Красный", "R", "10"}}, "Красный", "R", "10", 1},
        {"Cyrillic case differs", {{"x", "y", "", ""}, {S, "КРАСНЫЙ", "R", "10"}}, "красный", "R", "10", 2},
        {"Latin case differs", {{S, "Blue", "B", "5"}}, "BLUE", "B", "5", 1},
        {"another slot's earlier row is not taken",
         {{"Размер", "Красный", "X", "99"}, {S, "Красный", "R", "10"}},
         "Красный",
         "R",
         "10",
         2},
        {"only another slot's row",
         {{"Размер", "Красный", "X", "99"}, {S, "Синий", "B", "5"}},
         "Красный",
         "old",
         "9",
         -1},
        {"the header row is not a value", {{S, "Синий", "B", "5"}}, "Значения", "old", "9", -1},
        {"name differs in case", {{"цвет", "Красный", "R", "10"}}, "Красный", "old", "9", -1},
        {"article of blanks gives no fragment", {{S, "Красный", "  ", "10"}}, "Красный", "", "10", 1},
        {"first of two own rows", {{S, "Красный", "R1", "1"}, {S, "красный", "R2", "2"}}, "Красный", "R1", "1", 1},
        {"no quantity: a decimal price stays", {{S, "Красный", "R", "12,5"}}, "Красный", "R", "12,5", 1},
        {"no row at all", {}, "Красный", "old", "9", -1},
    };
    for (int k : {21, 30}) {
        for (const WideCase& c : cases) {
            SCOPED_TRACE(std::string(c.what) + ", slot " + std::to_string(k));
            SlotWorld t;
            t.listSlot(k, S, {c.pick});
            t.addRows(c.rows);
            // The matches in these cases lie in rows 1 and 2, so a table still at row 5 shows that
            // no row was selected.
            t.table().setRow(5);
            t.main().ArticleFragment[k] = "old";
            t.main().priceEdit(k).setText("9");
            t.pick(k, c.pick);
            EXPECT_EQ(t.fragment(k), c.fragment);
            EXPECT_EQ(t.price(k), c.price);
            EXPECT_EQ(t.table().row(), c.currentRow < 0 ? 5 : c.currentRow);
            EXPECT_TRUE(t.p.messages.shown.empty());
        }
    }
}

}  // namespace
}  // namespace quotaris
