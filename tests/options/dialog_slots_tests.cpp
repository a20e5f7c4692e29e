// One table over the twenty windows of the first design: each is bound to its own slot.
#include "dialog_fixture.h"

namespace quotaris::testing {
namespace {

// One window of the first design with the control numbers of the main window that belong to it.
// The tables are built by arithmetic, so a window wired to its neighbour's controls shows up under
// that slot's trace.
struct SlotCase {
    int slot;
    int priceEdit;  // TForm1.Edit(35 + S)
    int chooseButton;
};

// The price edits run on from 36 for slot 1 to 55 for slot 20. The choose buttons follow 141 + s
// from slot 2 on, so slot 2 has 143 and slot 20 has 161; slot 1 stands outside that row with 77.
std::vector<SlotCase> twentySlots() {
    std::vector<SlotCase> out;
    for (int s = 1; s <= kListSlots; ++s) out.push_back({s, 35 + s, s == 1 ? 77 : 141 + s});
    return out;
}

TEST(DialogSlots, APricedTickGivesTheSlotsBlockAndPrice) {
    for (const SlotCase& c : twentySlots()) {
        SCOPED_TRACE(c.slot);
        // A fresh world for each slot, so ticks, rows and fragments of one case cannot reach the
        // next.
        DialogWorld w;
        const std::string name = "Slot" + std::to_string(c.slot);
        OptionDialogA& d = w.optionDialog(c.slot, name, {"Opt", "Other"});
        EXPECT_EQ(&w.main().SpeedButton(c.chooseButton), &d.chooseButton());
        // The columns are slot name, option, article fragment and price. The two marker rows
        // supply the texts that open and close the block, so ticking "Opt" must give "[" + "F" +
        // "]".
        w.addRows({{name, "-Начало блока-", "[", ""}, {name, "Opt", "F", "12.5"}, {name, "-Конец блока-", "]", ""}});
        // The neighbours show a value, so the totals step keeps their fragments.
        const std::string before = c.slot > 1 ? "<" : "";
        // Slot 1 has no left neighbour, so its expected text starts at the block itself: "[F]>"
        // instead of "<[F]>".
        if (c.slot > 1) {
            w.main().valueBox(c.slot - 1).setText("v");
            w.main().ArticleFragment[static_cast<std::size_t>(c.slot - 1)] = "<";
        }
        // For slot 20 this reaches index 21, so the value boxes and the fragments must extend one
        // place past the twenty windows.
        w.main().valueBox(c.slot + 1).setText("v");
        w.main().ArticleFragment[static_cast<std::size_t>(c.slot + 1)] = ">";
        w.click(c.slot, 1);
        w.settle();
        EXPECT_EQ(w.fragment(c.slot), "[F]");
        // Finding the block directly between both neighbours proves its position in the article as
        // well as its content.
        EXPECT_NE(w.main().articleCode().text().find(before + "[F]>"), std::string::npos)
            << w.main().articleCode().text();
        EXPECT_EQ(w.main().Edit(c.priceEdit).text(), "12.5");
        EXPECT_EQ(d.priceBox(1).text(), "12.5");
        // The neighbours have a value but no price, so the total equals this slot's price alone.
        EXPECT_EQ(w.sum(), "12.5");
    }
}

TEST(DialogSlots, ARuleKeyedOnTheSlotsNameApplies) {
    for (const SlotCase& c : twentySlots()) {
        SCOPED_TRACE(c.slot);
        DialogWorld w;
        const std::string name = "Slot" + std::to_string(c.slot);
        OptionDialogA& d = w.optionDialog(c.slot, name, {"Opt", "Other"});
        // The neighbour sits in slot 1, or in slot 2 when slot 1 itself is under test, so the two
        // dialogs do not share a slot.
        OptionDialogA& neighbour = w.optionDialog(c.slot == 1 ? 2 : 1, "Neighbour", {"Other"});
        // A rule row reads: this slot, with this option ticked, excludes that slot's option. The
        // second row points back at "Opt" but is keyed on the neighbour, where nothing is ticked,
        // so it must not take effect.
        w.setRules({{name, "Opt", name, "Other"}, {"Neighbour", "Other", name, "Opt"}});
        w.click(c.slot, 1);
        EXPECT_FALSE(d.CheckBox(2).Enabled);
        EXPECT_TRUE(d.CheckBox(1).Enabled);
        EXPECT_TRUE(neighbour.CheckBox(1).Enabled);
    }
}

TEST(DialogSlots, ARenameToTheSlotsNameIsRefused) {
    for (const SlotCase& c : twentySlots()) {
        SCOPED_TRACE(c.slot);
        DialogWorld w;
        const std::string name = "Slot" + std::to_string(c.slot);
        OptionDialogA& d = w.optionDialog(c.slot, name, {"Opt", "Other"});
        // Gives the remaining rows captions of their own, so the slot's name is the one thing the
        // new text collides with.
        for (int i = 3; i <= kOptions; ++i) d.CheckBox(i).setCaption("x" + std::to_string(i));
        d.StartOptionRename(1);
        d.renameBuffer(1).setText(name);
        d.ConfirmOptionRename(1);
        // A hard stop, because the next check reads the first message and needs it to exist.
        ASSERT_EQ(w.p.messages.shown.size(), 1u);
        EXPECT_EQ(w.p.messages.shown[0].text, "Строка не может совпадать с именем параметра");
        EXPECT_EQ(d.CheckBox(1).caption(), "Opt");
        // The refusal keeps row 1 in rename mode with its old caption, so the user can correct the
        // text.
        EXPECT_EQ(d.renamingRow(), 1);
    }
}

TEST(DialogSlots, TheListChoicePassRunsTheWindowOnlyWhileItsChooseButtonShows) {
    for (const SlotCase& c : twentySlots()) {
        SCOPED_TRACE(c.slot);
        DialogWorld w;
        const std::string name = "Slot" + std::to_string(c.slot);
        OptionDialogA& d = w.optionDialog(c.slot, name, {"Opt", "Other"});
        w.setRules({{name, "Opt", name, "Other"}});
        d.CheckBox(1).setChecked(true);
        // The tick has already run a pass of its own. Resetting first means that the exclusion
        // checked below comes from the direct call and is not left over.
        w.main().resetPass();
        w.main().runOptionSlotsRules();
        EXPECT_FALSE(d.CheckBox(2).Enabled);
        w.main().chooseButton(c.slot).Visible = false;
        w.main().resetPass();
        w.main().runOptionSlotsRules();
        // The first run left option 2 disabled while option 1 stays ticked, so it is enabled here
        // only if the exclusion was lifted and the hidden button kept the window out of the second
        // run.
        EXPECT_TRUE(d.CheckBox(2).Enabled);
    }
}

}  // namespace
}  // namespace quotaris::testing

namespace quotaris::testing {
namespace {

TEST(DialogSlots, ShowPriceDrivesThePriceColumnOfAllTwentyWindows) {
    DialogWorld w;
    // Option 2 is shown in the even windows only, which later tells a price box that follows its
    // option from one that merely follows the column.
    for (int s = 1; s <= kListSlots; ++s) w.dialog(s).CheckBox(2).Visible = s % 2 == 0;
    w.params().CheckBox(1).setChecked(false);
    for (int s = 1; s <= kListSlots; ++s) {
        SCOPED_TRACE(s);
        OptionDialogA& d = w.dialog(s);
        EXPECT_FALSE(d.Panel(1).Visible);
        for (int i = 1; i <= kOptions; ++i) EXPECT_FALSE(d.priceBox(i).Visible) << i;
        // Without the price column the options move left, from 138 to 63.
        EXPECT_EQ(d.CheckBox(1).Left, 63);
    }
    w.params().CheckBox(1).setChecked(true);
    for (int s = 1; s <= kListSlots; ++s) {
        SCOPED_TRACE(s);
        OptionDialogA& d = w.dialog(s);
        EXPECT_TRUE(d.Panel(1).Visible);
        EXPECT_TRUE(d.priceBox(1).Visible);
        // Bringing the column back must not show a price box beside an option that is hidden.
        EXPECT_EQ(d.priceBox(2).Visible, s % 2 == 0);
        EXPECT_FALSE(d.priceBox(3).Visible);
        EXPECT_EQ(d.CheckBox(1).Left, 138);
    }
}

}  // namespace
}  // namespace quotaris::testing
