// What a damaged or odd project can put into a first-design dialog.
#include "dialog_fixture.h"

namespace quotaris::testing {
namespace {

// Both rows captioned "A" match the single price row, so the fragment "KA" comes twice and the sum
// is 10 + 10 = 20. The rule names "B", which is row 3.
TEST_F(DialogTest, DuplicateCaptionsShareTheirRowAndTheirRules) {
    OptionDialogA& d = optionDialog(3, "Комплект", {"A", "A", "B"});
    addRows({{"Комплект", "A", "KA", "10"}});
    setRules({{"Комплект", "A", "Комплект", "B"}});
    click(3, 1);
    click(3, 2);
    settle();
    EXPECT_EQ(fragment(3), "KAKA");
    EXPECT_EQ(price(3), "20");
    EXPECT_FALSE(d.CheckBox(3).Enabled);
}

TEST_F(DialogTest, RowsWithAGapFollowTheActivationsSteps) {
    OptionDialogA& d = optionDialog(3, "Комплект", {"A", "B", "C", "D", "E"});
    d.CheckBox(3).Visible = false;
    d.CheckBox(4).Visible = false;
    d.ToolBar1->Visible = true;
    // The activation runs twice because the first one still reads the built places; only the
    // second gives the laid-out numbers.
    d.FormActivate();
    d.FormActivate();
    // Rows 1, 2 and 5 are present, and the last of them decides: 104 + 24 * 5 = 224. Delete and
    // add follow it too, on rows 5 and 6.
    EXPECT_EQ(d.SpeedButton(49).Top, 104 + 24 * 5);
    EXPECT_TRUE(d.deleteButton(5).Visible);
    EXPECT_FALSE(d.deleteButton(2).Visible);
    EXPECT_TRUE(d.addButton(6).Visible);
    EXPECT_FALSE(d.renameButton(3).Visible);
    EXPECT_TRUE(d.renameButton(5).Visible);
    EXPECT_FALSE(d.priceBox(4).Visible);
    d.rowCountStep().start();
    p.advance(100);
    // The count is the number of the last present row, so three shown rows still read "5/15".
    EXPECT_EQ(d.Label(3).caption(), "5/15");
}

TEST_F(DialogTest, TextsWithEdgeBlanksStayAsTheyAre) {
    OptionDialogA& d = optionDialog(3, " Комплект ", {" A ", "B"});
    // The second price row is the same text without its blanks; if names or captions were trimmed,
    // "X" and 9 could turn up below.
    addRows({{" Комплект ", " A ", " K ", " 5 "}, {"Комплект", "A", "X", "9"}});
    click(3, 1);
    settle();
    EXPECT_EQ(fragment(3), " K ");
    EXPECT_EQ(d.priceBox(1).text(), " 5 ");
    // Only the sum reads " 5 " as a number; the price box keeps the blanks.
    EXPECT_EQ(price(3), "5");
    d.StartOptionRename(2);
    d.renameBuffer(2).setText(" B ");
    d.ConfirmOptionRename(2);
    EXPECT_EQ(d.CheckBox(2).caption(), " B ");
}

TEST_F(DialogTest, AnEmptyCaptionAndAnEmptySlotNameAreOrdinaryTexts) {
    OptionDialogA& d = optionDialog(3, "", {""});
    table().setRowCount(2);  // a blank row would match too, and its empty article wins
    addRows({{"", "", "E", "4"}});
    // The one blank rule row of an empty rule table excludes exactly such an option.
    click(3, 1);
    settle();
    EXPECT_FALSE(d.CheckBox(1).checked());
    EXPECT_FALSE(d.CheckBox(1).Enabled);
    EXPECT_EQ(fragment(3), "");
    setRules({{"Другой", "x", "Другой", "y"}});
    // Replacing the rules does not enable the box again, so the test does it before the click.
    d.CheckBox(1).Enabled = true;
    click(3, 1);
    settle();
    EXPECT_EQ(fragment(3), "E");
    EXPECT_EQ(price(3), "4");
    EXPECT_TRUE(p.messages.shown.empty());
    // A rename to the empty slot name is refused like any other.
    for (int i = 2; i <= kOptions; ++i) d.CheckBox(i).setCaption("x" + std::to_string(i));
    d.StartOptionRename(1);
    // The buffer still holds the empty caption, which equals the empty slot name. With the other
    // captions filled, the duplicate check stays quiet and exactly one message appears.
    d.ConfirmOptionRename(1);
    ASSERT_EQ(p.messages.shown.size(), 1u);
    EXPECT_EQ(p.messages.shown[0].text, d.Edit(17).text());
}

TEST_F(DialogTest, APriceTableWithOnlyItsHeaderKeepsWhatTheOptionHad) {
    OptionDialogA& d = optionDialog(3, "Комплект", {"A"});
    table().setRowCount(1);
    // With no price row to look in, the typed 3 is neither cleared nor replaced, and it still
    // reaches the sum.
    d.priceBox(1).setText("3");
    click(3, 1);
    settle();
    EXPECT_EQ(d.priceBox(1).text(), "3");
    EXPECT_EQ(price(3), "3");
}

}  // namespace
}  // namespace quotaris::testing
