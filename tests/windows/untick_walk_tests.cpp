// The untick command at the end of every rule handler: its walk over the 480
// boxes, the nested passes its unticks start, and their bound.
#include <algorithm>
#include <cstdint>

#include "rule_fixture.h"

namespace quotaris {
namespace {

using testing::Rule;
using testing::RuleTest;
using Ticks = std::vector<std::string>;

class UntickWalk : public RuleTest {};

TEST_F(UntickWalk, YesNoBoxesComeFirstThenTheDialogsInSlotOrderAndOptionsInOrder) {
    struct Box {
        ui::CheckBox* box;
        const char* tag;
    };
    // Named slots would start passes that enable everything again.
    std::vector<Box> boxes = {{&dialog(21).CheckBox(3), "21.3"}, {&dialog(1).CheckBox(4), "1.4"},
                              {&dialog(20).CheckBox(4), "20.4"}, {&main().yesNoBox(30), "Y30"},
                              {&dialog(1).CheckBox(3), "1.3"},   {&main().yesNoBox(2), "Y2"}};
    Ticks ticks;
    for (Box& b : boxes) {
        tickQuietly(*b.box);
        b.box->Enabled = false;
        // Only the walk's order is looked at: the option boxes' own passes are left out.
        if (b.tag[0] != 'Y') b.box->OnClick = nullptr;
        recordTick(*b.box, b.tag, ticks);
    }
    ui::CheckBox& enabled = dialog(5).CheckBox(1);
    enabled.OnClick = nullptr;
    tickQuietly(enabled);
    recordClicks();
    main().untickDisabledBoxes();
    EXPECT_EQ(ticks, (Ticks{"Y2", "Y30", "1.3", "1.4", "20.4", "21.3"}));
    for (Box& b : boxes) EXPECT_FALSE(b.box->checked()) << b.tag;
    EXPECT_TRUE(enabled.checked());
    // Yes/no boxes without a name are unticked silently: no message, no pass.
    EXPECT_TRUE(p.messages.shown.empty());
    EXPECT_EQ(clicks, (Ticks{"B70"}));
}

TEST_F(UntickWalk, ADisabledUntickedBoxRunsNothing) {
    yesNoSlot(2, "Y");
    main().yesNoBox(2).Enabled = false;
    Ticks ticks;
    recordTick(main().yesNoBox(2), "Y", ticks);
    main().untickDisabledBoxes();
    EXPECT_TRUE(ticks.empty());
}

TEST_F(UntickWalk, ABoxAlreadyUntickedByANestedRunIsLeftAlone) {
    listSlot(1, "A", {"a"});
    yesNoSlot(2, "X");
    yesNoSlot(3, "B");
    setRules({{"A", "a", "X", "V"}, {"A", "a", "B", "V"}});
    tickQuietly(main().yesNoBox(2));
    tickQuietly(main().yesNoBox(3));
    Ticks ticks;
    recordTick(main().yesNoBox(2), "X", ticks);
    recordTick(main().yesNoBox(3), "B", ticks);
    pick(1, "a");
    EXPECT_EQ(ticks, (Ticks{"X", "B"}));  // B's event once, inside X's pass
    EXPECT_FALSE(main().yesNoBox(2).checked());
    EXPECT_FALSE(main().yesNoBox(3).checked());
    EXPECT_FALSE(main().yesNoBox(2).Enabled);
    EXPECT_FALSE(main().yesNoBox(3).Enabled);
}

TEST_F(UntickWalk, ABoxEnabledAgainByTheNestedPassKeepsItsTick) {
    yesNoSlot(2, "X");
    yesNoSlot(3, "B");
    setRules({{"X", "V", "X", "V"}, {"X", "V", "B", "V"}});
    tickQuietly(main().yesNoBox(3));
    main().yesNoBox(2).userClick();
    EXPECT_FALSE(main().yesNoBox(2).checked());
    EXPECT_TRUE(main().yesNoBox(3).checked());
    EXPECT_TRUE(main().yesNoBox(3).Enabled);
}

TEST_F(UntickWalk, AnOptionDisabledOnlyByItsDialogsRuleKeepsItsTickThroughAYesNoPass) {
    bindOptionTicks();
    listSlot(1, "A", {"a"});
    yesNoSlot(2, "X");
    optionSlot(3, "O");
    setRules({{"A", "a", "X", "V"}});
    tickQuietly(main().yesNoBox(2));
    main().valueBox(1).setText("a");
    tickQuietly(dialog(3).CheckBox(2));
    // As the dialog's own option rule leaves it.
    main().resetPass();
    dialog(3).CheckBox(2).Enabled = false;
    main().runValueRules(1);  // X disabled: its untick's pass enables the option again
    EXPECT_FALSE(main().yesNoBox(2).checked());
    EXPECT_TRUE(dialog(3).CheckBox(2).checked());
    EXPECT_TRUE(dialog(3).CheckBox(2).Enabled);
}

TEST_F(UntickWalk, EveryRuleHandlerEndsWithItAlsoTheYesNoHandlersOfTheWideSlots) {
    listSlot(1, "A", {"a"});
    recordClicks();
    pick(1, "a");
    EXPECT_EQ(std::count(clicks.begin(), clicks.end(), "B70"), 60);
    // Slots 21-30 never tick their yes/no box, yet their handler still unticks.
    yesNoSlot(2, "X");
    tickQuietly(main().yesNoBox(2));
    main().yesNoBox(2).Enabled = false;
    Ticks ticks;
    recordTick(main().yesNoBox(2), "X", ticks);
    main().runTickRules(26);
    EXPECT_EQ(ticks, (Ticks{"X"}));
    EXPECT_FALSE(main().yesNoBox(2).checked());
}

// One value excludes all 480 boxes, ticked: each untick's pass unticks the
// next box, 480 passes deep. The stack each level takes is recorded.
TEST_F(UntickWalk, FourHundredEightyNestedPassesRunToTheEnd) {
    bindOptionTicks();
    std::vector<Rule> rows;
    listSlot(1, "A", {"a"});
    for (int k = 1; k <= kSlots; ++k) {
        std::string name = k == 1 ? "A" : "S" + std::to_string(k);
        if (k > 1) yesNoSlot(k, name);
        rows.push_back({"A", "a", name, "V"});
        rows.push_back({"A", "a", name, "o"});
        for (int j = 1; j <= kOptions; ++j) {
            dialog(k).CheckBox(j).setCaption("o");
            tickQuietly(dialog(k).CheckBox(j));
        }
        tickQuietly(main().yesNoBox(k));
    }
    setRules(rows);
    int depth = 0, deepest = 0, passes = 0;
    std::uintptr_t top = 0, bottom = 0;
    ui::Handler reset = main().Button(31).OnClick;
    main().Button(31).OnClick = [&, reset] {
        char here;
        auto at = reinterpret_cast<std::uintptr_t>(&here);
        if (!top) top = at;
        bottom = std::min(bottom ? bottom : at, at);
        ++passes;
        reset();
    };
    auto countDepth = [&](ui::CheckBox& box) {
        ui::Handler prev = box.OnClick;
        box.OnClick = [&, prev] {
            deepest = std::max(deepest, ++depth);
            prev();
            --depth;
        };
    };
    for (int k = 1; k <= kSlots; ++k) {
        countDepth(main().yesNoBox(k));
        for (int j = 1; j <= kOptions; ++j) countDepth(dialog(k).CheckBox(j));
    }
    pick(1, "a");
    EXPECT_EQ(deepest, 480);
    EXPECT_EQ(passes, 481);
    for (int k = 1; k <= kSlots; ++k) {
        EXPECT_FALSE(main().yesNoBox(k).checked()) << k;
        EXPECT_FALSE(main().yesNoBox(k).Enabled) << k;
        for (int j = 1; j <= kOptions; ++j) EXPECT_FALSE(dialog(k).CheckBox(j).checked()) << k << "." << j;
    }
    std::uintptr_t used = top - bottom;
    RecordProperty("stack_bytes_per_level", std::to_string(used / 480));
    std::printf("stack: %zu bytes for 480 nested passes, %zu a level\n", static_cast<std::size_t>(used),
                static_cast<std::size_t>(used / 480));
    EXPECT_LT(used, 4u * 1024u * 1024u);  // half the 8 MB main-thread stack the programs get
}

}  // namespace
}  // namespace quotaris
