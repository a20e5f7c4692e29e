// The option dialogs of slots 21-30: the ten windows, their rows, the row
// editing, the price column, the activation layout and the look-up.
#include "slot_fixture.h"

namespace quotaris {
namespace {

using testing::PriceRow;
using testing::SlotTest;
using testing::SlotWorld;

OptionDialogB& dialogB(const SlotWorld& t, int slot) { return *t.p.windows->dialogB[static_cast<std::size_t>(slot)]; }

class OptionDialogsB : public SlotTest {};

TEST_F(OptionDialogsB, TenWindowsHoldTheSameControls) {
    for (int s = 21; s <= 30; ++s) {
        SCOPED_TRACE("slot " + std::to_string(s));
        OptionDialogB& d = dialogB(*this, s);
        EXPECT_EQ(&d, &main().dialogWindow(s));
        EXPECT_EQ(d.name(), "TForm" + std::to_string(s + 9));
        EXPECT_EQ(d.caption(), "Form" + std::to_string(s + 9));
        EXPECT_EQ(d.slot(), s);
        for (int i = 1; i <= kOptions; ++i) {
            SCOPED_TRACE("row " + std::to_string(i));
            EXPECT_EQ(d.CheckBox(i).Visible, i == 1);
            EXPECT_TRUE(d.CheckBox(i).Enabled);
            EXPECT_FALSE(d.CheckBox(i).checked());
            EXPECT_EQ(d.CheckBox(i).caption(), "");
            EXPECT_EQ(d.CheckBox(i).Left, 136);
            EXPECT_EQ(d.optionRowPresent(i), i == 1);
            EXPECT_FALSE(d.renameBuffer(i).Visible);
            EXPECT_TRUE(d.priceBox(i).Visible);
            EXPECT_TRUE(d.priceBox(i).ReadOnly);
            EXPECT_EQ(d.priceBox(i).Top, 72 + 24 * (i - 1));
            EXPECT_EQ(d.priceBox(i).Left, 40);
            EXPECT_FALSE(d.priceCopy(i).Visible);
            EXPECT_FALSE(d.Button(i).Visible);
            EXPECT_FALSE(d.renameButton(i).Visible);
            EXPECT_FALSE(d.confirmButton(i).Visible);  // all fifteen, TForm39 too
            EXPECT_FALSE(d.SpeedButton(3 * i - 1).Visible);
            if (i == 1) {
                EXPECT_FALSE(d.SpeedButton(2).OnClick);  // row 1 is never removed
                continue;
            }
            EXPECT_TRUE(d.removeButton(i).OnClick);
            EXPECT_FALSE(d.addButton(i).Visible);
            EXPECT_EQ(d.addButton(i).caption(), " Добавить пункт");
            EXPECT_EQ(d.addButton(i).Top, 96 + 24 * (i - 2));
        }
        EXPECT_EQ(d.Label(1).caption(), "Выберите пункты");
        EXPECT_EQ(d.Label(2).caption(), "Цена,");
        EXPECT_EQ(d.Label(5).caption(), "USD");
        EXPECT_TRUE(d.pricesShown());
        EXPECT_FALSE(d.Edit(16).Visible);
        EXPECT_FALSE(d.SpeedButton(46).Visible);
        EXPECT_FALSE(d.SpeedButton(47).Visible);
        EXPECT_EQ(d.SpeedButton(48).caption(), "Показать цену");
        EXPECT_EQ(d.SpeedButton(52).caption(), "Скрыть цену");
        EXPECT_FALSE(d.get<ui::ToolBar>("ToolBar1").Visible);
        EXPECT_FALSE(d.Edit(63).Visible);
        EXPECT_FALSE(d.Label(70).Visible);
        for (int n : {32, 64, 65}) EXPECT_FALSE(d.Edit(n).Visible);
        EXPECT_EQ(d.Timer(1).interval(), 100);
        EXPECT_FALSE(d.Timer(1).enabled());
        EXPECT_FALSE(d.Timer.has(2));  // no per-option step in this design
        EXPECT_EQ(d.Width, 802);
        EXPECT_EQ(d.Height, 500);
    }
}

}  // namespace
}  // namespace quotaris
