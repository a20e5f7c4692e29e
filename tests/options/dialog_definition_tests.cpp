// The twenty windows of the first dialog design as built, before any layout.
#include "slot_fixture.h"

namespace quotaris::testing {
namespace {

// The array is indexed by the slot number itself, counted from 1. The window belongs to p, so the
// reference must not outlive it.
OptionDialogA& dialog(Program& p, int slot) { return *p.windows->dialogA[static_cast<std::size_t>(slot)]; }

// Checks the state right after construction, with no clicks and no time passing, so the values are
// those the later layout starts from.
TEST(DialogDefinition, EveryWindowHasTheSameRowsAtTheSamePlaces) {
    Program p;
    for (int s = 1; s <= kListSlots; ++s) {
        OptionDialogA& d = dialog(p, s);
        SCOPED_TRACE(d.name());
        // Names are compared exactly, including case: slot 1 is "TForm6" with a capital F, slot 2
        // is "Tform7" and slot 20 is "Tform25".
        EXPECT_EQ(d.name(), s == 1 ? "TForm6" : "Tform" + std::to_string(s + 5));
        EXPECT_EQ(d.caption(), "Выбор параметров");
        for (int i = 1; i <= kOptions; ++i) {
            SCOPED_TRACE(i);
            // Rows are 24 apart: row 1 is at 80, row 2 at 104 and row 15 at 80 + 24 * 14 = 416.
            const int top = 80 + 24 * (i - 1);
            // Only the first option shows at first, although the price boxes of all rows are
            // visible.
            EXPECT_EQ(d.option(i).Visible, i == 1);
            EXPECT_EQ(d.option(i).Left, 136);
            EXPECT_EQ(d.option(i).Width, 600);
            EXPECT_EQ(d.option(i).font.name, "Arial");
            EXPECT_EQ(d.option(i).caption(), "");
            // Compares addresses: priceBox(i) must be the very same control as the numbered edit,
            // Edit(33) for row 1 and Edit(47) for row 15, not a copy with equal properties.
            EXPECT_EQ(&d.priceBox(i), &d.Edit(32 + i));
            EXPECT_EQ(d.priceBox(i).Left, 40);
            EXPECT_EQ(d.priceBox(i).Top, top);
            EXPECT_EQ(d.priceBox(i).Width, 75);
            EXPECT_TRUE(d.priceBox(i).ReadOnly);
            EXPECT_TRUE(d.priceBox(i).Visible);
            EXPECT_FALSE(d.renameBuffer(i).Visible);
            EXPECT_EQ(d.renameBuffer(i).Width, 600);
            EXPECT_FALSE(d.priceCopy(i).Visible);
            EXPECT_FALSE(d.printScratch(i).Visible);
            EXPECT_FALSE(d.Button(i).Visible);
            EXPECT_EQ(d.optionTimer(i).interval(), 200);
            // The interval is set in advance but the timer stays off, so nothing runs until
            // something enables it.
            EXPECT_FALSE(d.optionTimer(i).enabled());
            // Row 1 is included, so it has these three buttons as well, all hidden.
            for (ui::SpeedButton* b : {&d.renameButton(i), &d.confirmButton(i), &d.deleteButton(i)}) {
                EXPECT_FALSE(b->Visible) << b->name();
                EXPECT_EQ(b->Width, 23) << b->name();
                EXPECT_EQ(b->Height, 22) << b->name();
                EXPECT_TRUE(b->Flat) << b->name();
            }
            EXPECT_EQ(d.deleteButton(i).Left, 16);
        }
        // Listed by hand because the steps are uneven. The tops follow 97 + 24 * (i - 2) except in
        // rows 5 and 10, which sit 4 higher, at 165 and 285; the same two rows are 8 further
        // right. The 14 entries serve rows 2 to 15, so a larger kOptions needs more of them.
        const int addTops[] = {97, 121, 145, 165, 193, 217, 241, 265, 285, 313, 337, 361, 385, 409};
        for (int i = 2; i <= kOptions; ++i) {
            ui::SpeedButton& a = d.addButton(i);
            // Row 2 has SpeedButton53 and row 15 has SpeedButton66.
            EXPECT_EQ(a.name(), "SpeedButton" + std::to_string(51 + i));
            EXPECT_EQ(a.caption(), " Добавить пункт");
            EXPECT_FALSE(a.Visible);
            EXPECT_EQ(a.Left, i == 5 || i == 10 ? 912 : 904) << i;
            EXPECT_EQ(a.Top, addTops[i - 2]) << i;
            EXPECT_EQ(a.Width, 130);
            EXPECT_EQ(a.font.height, 12);
        }
    }
}

TEST(DialogDefinition, HeadingToolbarPriceHeaderAndHiddenTexts) {
    Program p;
    // A sample of slots is enough for the fixed controls: the first, whose name is spelled
    // differently, the last and two between them.
    for (int s : {1, 2, 11, 20}) {
        OptionDialogA& d = dialog(p, s);
        SCOPED_TRACE(d.name());
        EXPECT_EQ(d.Label(1).caption(), "Выберите пункты");
        EXPECT_TRUE(d.Label(1).font.bold);
        EXPECT_EQ(d.Label(1).Top, 40);
        EXPECT_FALSE(d.Edit(16).Visible);
        EXPECT_EQ(d.Edit(16).Top, 39);
        EXPECT_EQ(d.Edit(16).Width, 297);
        EXPECT_FALSE(d.SpeedButton(46).Visible);
        EXPECT_FALSE(d.SpeedButton(47).Visible);
        EXPECT_EQ(d.Label(3).caption(), "1/15");
        EXPECT_FALSE(d.Label(3).Visible);
        // Must be an assertion, since the next line dereferences the pointer.
        ASSERT_NE(d.ToolBar1, nullptr);
        EXPECT_FALSE(d.ToolBar1->Visible);
        // Left is measured inside the parent, so the order check below means something only if
        // both buttons sit on the same toolbar.
        EXPECT_EQ(d.SpeedButton(52).parent(), d.ToolBar1);
        EXPECT_EQ(d.SpeedButton(48).parent(), d.ToolBar1);
        EXPECT_EQ(d.SpeedButton(52).caption(), "Скрыть цену");
        EXPECT_EQ(d.SpeedButton(48).caption(), "Показать цену");
        // The order on the toolbar runs against the numbers: 52, which hides the price, comes
        // before 48, which shows it.
        EXPECT_LT(d.SpeedButton(52).Left, d.SpeedButton(48).Left);
        EXPECT_TRUE(d.Panel(1).Visible);
        EXPECT_EQ(d.Label(2).caption(), "Цена,");
        EXPECT_EQ(d.Label(5).caption(), "USD");
        EXPECT_EQ(d.Label(5).parent(), &d.Panel(1));
        EXPECT_EQ(d.SpeedButton(49).caption(), "OK");
        EXPECT_TRUE(d.SpeedButton(49).Visible);
        EXPECT_FALSE(d.Button(16).Visible);
        // These two edits hold ready message texts: a line may not equal the parameter's name, and
        // lines may not contain the same text. The wording is compared in full, so a changed text
        // must be changed here too.
        EXPECT_EQ(d.Edit(17).text(), "Строка не может совпадать с именем параметра");
        EXPECT_EQ(d.Edit(18).text(), "Строки не могут содержать одинаковый текст");
        // These edits must start both hidden and empty.
        for (int n : {32, 63, 64, 65}) {
            EXPECT_FALSE(d.Edit(n).Visible) << n;
            EXPECT_EQ(d.Edit(n).text(), "") << n;
        }
        EXPECT_FALSE(d.Label(70).Visible);
        // Both step timers are set to 100 but start switched off, like the option timers.
        EXPECT_EQ(d.refreshStep().interval(), 100);
        EXPECT_FALSE(d.refreshStep().enabled());
        EXPECT_EQ(d.rowCountStep().interval(), 100);
        EXPECT_FALSE(d.rowCountStep().enabled());
        // No stray controls: row 1 has a delete button that nothing shows, slot 3 no extra edit.
        EXPECT_FALSE(d.Edit.has(19));
        EXPECT_FALSE(d.Edit.has(81));
    }
}

}  // namespace
}  // namespace quotaris::testing
