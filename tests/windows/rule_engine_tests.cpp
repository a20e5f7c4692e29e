// Value rules and yes/no rules as a seller meets them: values leaving the
// lists, options and yes/no boxes disabled, selections dropped at the restore.
#include <algorithm>

#include "rule_fixture.h"

namespace quotaris {
namespace {

using testing::Rule;
using testing::RuleTest;
using Items = std::vector<std::string>;

class ValueRules : public RuleTest {};

TEST_F(ValueRules, AChoiceRemovesTheExcludedValueAndTheRestoreShowsTheSlotEmpty) {
    listSlot(1, "Цвет", {"red", "blue"});
    listSlot(2, "Размер", {"S", "M", "L", "M"});
    setRules({{"Цвет", "red", "Размер", "M"}});
    pick(2, "M");
    p.advance(300);
    pick(1, "red");
    EXPECT_EQ(items(2), (Items{"S", "L"}));     // both "M" gone
    EXPECT_EQ(main().valueBox(2).text(), "M");  // still shown until the restore
    EXPECT_EQ(main().SavedSelection[2], "");
    // The steps of 9 and 1 pin the restore to the tenth millisecond: at 9 the old text still
    // stands, at 10 the emptied saved selection replaces it.
    p.advance(9);
    EXPECT_EQ(main().valueBox(2).text(), "M");
    p.advance(1);
    EXPECT_EQ(main().valueBox(2).text(), "");
    // Another choice lifts the exclusion; the slot stays without a value.
    pick(1, "blue");
    // The list comes back whole, in its old order and with both "M", but the saved selection was
    // emptied when "M" went, so the restore has nothing to show.
    EXPECT_EQ(items(2), (Items{"S", "M", "L", "M"}));
    p.advance(10);
    EXPECT_EQ(main().valueBox(2).text(), "");
}

TEST_F(ValueRules, AValueInTheListButNotShownGoesWhileTheSlotKeepsItsValue) {
    listSlot(1, "A", {"a"});
    listSlot(2, "B", {"b", "c"});
    setRules({{"A", "a", "B", "b"}});
    pick(2, "c");
    pick(1, "a");
    EXPECT_EQ(items(2), (Items{"c"}));
    p.advance(10);
    EXPECT_EQ(main().valueBox(2).text(), "c");
}

TEST_F(ValueRules, ATypedExcludedValueIsDroppedTenMillisecondsLater) {
    listSlot(1, "A", {"a"});
    listSlot(2, "B", {"b", "c"});
    setRules({{"A", "a", "B", "b"}});
    pick(1, "a");
    // The exclusion is in force before "b" is typed, and the shown list no longer offers it. The
    // text still counts as excluded because the slot's full list holds it, so the saved selection
    // is emptied. The next test has the same rule with a list that lacks "b".
    main().valueBox(2).userSetText("b");
    EXPECT_EQ(items(2), (Items{"c"}));
    EXPECT_EQ(main().SavedSelection[2], "");
    p.advance(10);
    EXPECT_EQ(main().valueBox(2).text(), "");
}

TEST_F(ValueRules, ATypedTextOutsideTheListStaysEvenWhenARuleNamesIt) {
    listSlot(1, "A", {"a"});
    listSlot(2, "B", {"c"});
    setRules({{"A", "a", "B", "b"}});
    // Slot 2's list has no "b", so the rule finds no item to remove, and without a removal the
    // saved selection is kept.
    main().valueBox(2).setText("b");
    pick(1, "a");
    EXPECT_EQ(main().SavedSelection[2], "b");
    p.advance(10);
    EXPECT_EQ(main().valueBox(2).text(), "b");
}

TEST_F(ValueRules, ATickMarkTargetDisablesTheListItemTheOptionAndTheBoxAlike) {
    listSlot(1, "A", {"a"});
    listSlot(4, "B", {"V", "w"});
    dialog(4).CheckBox(6).setCaption("V");
    // On side B, "V" is compared as plain text with list items and option captions and is also the
    // mark for the yes/no box, so one row acts in three places. Option 5 has another caption and
    // stays enabled.
    setRules({{"A", "a", "B", "V"}});
    pick(1, "a");
    EXPECT_EQ(items(4), (Items{"w"}));
    EXPECT_FALSE(dialog(4).CheckBox(6).Enabled);
    EXPECT_FALSE(main().yesNoBox(4).Enabled);
    EXPECT_TRUE(dialog(4).CheckBox(5).Enabled);
}

TEST_F(ValueRules, HiddenListsUnusedOptionRowsAndHiddenBoxesAreActedOnAndSlotsOneAndTwoHaveNoGuard) {
    listSlot(3, "A", {"a"});
    yesNoSlot(1, "B");  // its list hidden
    optionSlot(2, "C");
    // Both the box's items and the Form3 list are set, since a pass rebuilds the items from that
    // list before removing values.
    main().valueBox(1).Items.assign({"b", "x"});
    p.windows->Form3->valueList(1).Lines.assign({"b", "x"});
    main().valueBox(1).setText("b");
    dialog(2).CheckBox(15).setCaption("c");  // a row not in use
    setRules({{"A", "a", "B", "b"}, {"A", "a", "C", "c"}, {"A", "a", "C", "V"}});
    pick(3, "a");
    EXPECT_EQ(items(1), (Items{"x"}));
    EXPECT_EQ(main().SavedSelection[1], "");
    EXPECT_FALSE(dialog(2).CheckBox(15).Enabled);
    EXPECT_FALSE(main().yesNoBox(2).Enabled);  // hidden, disabled all the same
}

// A text for the rule table that comes close to an item of the lists without equalling it: "red"
// beside "RED" and "Red", "L " beside "L", "v" beside "V", " Red" beside "Red".
struct NearMiss {
    const char* label;  // the case's test name
    std::string ruleValue, shown;
};

class ExactTexts : public RuleTest, public ::testing::WithParamInterface<NearMiss> {};

TEST_P(ExactTexts, OnlyTheWholeExactTextMatches) {
    const NearMiss& c = GetParam();
    listSlot(1, "A", {c.shown, "Red", "L", "x"});
    listSlot(2, "B", {c.shown, "Red", "L", "V", "x"});
    dialog(2).CheckBox(1).setCaption("L");
    // Side A with the near miss, against the shown value.
    setRules({{"A", c.ruleValue, "B", "x"}, {"A", c.shown, "B", c.ruleValue}, {"A", c.shown, "B", "v"}});
    pick(1, c.shown);
    // The first row fails on side A, the other two on side B, so the five items stay. With
    // LetterCase, the value "red" removes neither "RED" nor "Red".
    EXPECT_EQ(items(2), (Items{c.shown, "Red", "L", "V", "x"})) << c.label;
    EXPECT_TRUE(dialog(2).CheckBox(1).Enabled);
    EXPECT_TRUE(main().yesNoBox(2).Enabled);
}

INSTANTIATE_TEST_SUITE_P(, ExactTexts,
                         ::testing::Values(NearMiss{"LetterCase", "red", "RED"},
                                           NearMiss{"TrailingBlankAndCase", "L ", "l"}, NearMiss{"LowerTick", "v", "w"},
                                           NearMiss{"LeadingBlank", " Red", "R"}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(ValueRules, TheBlankRowReachesSlotsWithEmptyNamesOnly) {
    // Slots 26-30 start with no name, so the blank row reaches them too.
    listSlot(1, "A", {"a"});
    // Slot 28 gets its values in the Form3 list alone; the pass fills the box from there, which is
    // how "z" comes to be shown in its items below.
    p.windows->Form3->valueList(28).Lines.assign({"", "z", ""});
    p.windows->Form3->valueList(1).Lines.assign({"a", ""});
    dialog(28).CheckBox(3).setCaption("o");
    pick(1, "a");  // one blank row: rows of ("", "") apply for every unnamed slot showing nothing
    EXPECT_EQ(items(28), (Items{"z"}));
    // Option 1 of slot 28 has an empty caption, which equals the rule's empty value, while option
    // 3 is spared by its caption "o". The yes/no box answers to "V" and not to an empty value.
    EXPECT_FALSE(dialog(28).CheckBox(1).Enabled);
    EXPECT_TRUE(dialog(28).CheckBox(3).Enabled);
    EXPECT_TRUE(main().yesNoBox(28).Enabled);
    EXPECT_EQ(items(1), (Items{"a", ""}));  // a named slot is no target of the blank row
    EXPECT_TRUE(dialog(1).CheckBox(1).Enabled);
    for (int k : {26, 27, 29, 30}) EXPECT_FALSE(dialog(k).CheckBox(15).Enabled) << k;
}

TEST_F(ValueRules, ARuleNamingItsOwnSlotOnBothSidesDropsTheChosenValue) {
    listSlot(1, "A", {"a", "b"});
    // Picking "a" brings the first row into force, and the slot loses the value it shows. Picking
    // "b" brings in the second, which again takes "a" but leaves the shown "b" alone.
    setRules({{"A", "a", "A", "a"}, {"A", "b", "A", "a"}});
    pick(1, "a");
    EXPECT_EQ(items(1), (Items{"b"}));
    p.advance(10);
    EXPECT_EQ(main().valueBox(1).text(), "");
    pick(1, "b");
    EXPECT_EQ(items(1), (Items{"b"}));
    p.advance(10);
    EXPECT_EQ(main().valueBox(1).text(), "b");
}

TEST_F(ValueRules, TwoSlotsSharingSideBsNameAreBothTargets) {
    listSlot(1, "A", {"a"});
    listSlot(5, "B", {"b", "c"});
    listSlot(6, "B", {"b", "c"});
    setRules({{"A", "a", "B", "b"}});
    pick(1, "a");
    EXPECT_EQ(items(5), (Items{"c"}));
    EXPECT_EQ(items(6), (Items{"c"}));
}

TEST_F(ValueRules, AnOptionDisabledWhileTickedStartsItsPassInsideTheHandler) {
    // Must come before recordTick: binding skips a box that already has a handler, so the option
    // would be recorded but start no pass.
    bindOptionTicks();
    listSlot(1, "A", {"a"});
    listSlot(2, "B", {"b", "c"});
    optionSlot(3, "O");
    dialog(3).CheckBox(1).setCaption("o");
    tickQuietly(dialog(3).CheckBox(1));
    setRules({{"A", "a", "O", "o"}, {"A", "a", "B", "b"}});
    std::vector<std::string> ticks;
    recordTick(dialog(3).CheckBox(1), "o", ticks);
    // Disabling the ticked option also unticks it, and that change runs the box's event while slot
    // 1's pass is still at work. The nested pass must not undo the outer one, so the effects of
    // both rows are checked afterwards.
    pick(1, "a");
    EXPECT_EQ(ticks, (std::vector<std::string>{"o"}));
    EXPECT_FALSE(dialog(3).CheckBox(1).checked());
    EXPECT_FALSE(dialog(3).CheckBox(1).Enabled);
    EXPECT_EQ(items(2), (Items{"c"}));  // every value rule in force at the end
}

class TickRules : public RuleTest {};

TEST_F(TickRules, ATickedBoxRemovesValuesAndItsUntickBringsThemBack) {
    yesNoSlot(1, "Y");
    listSlot(3, "B", {"b", "c", "b"});
    setRules({{"Y", "V", "B", "b"}});
    pick(3, "b");
    p.advance(300);
    main().yesNoBox(1).userClick();
    EXPECT_EQ(items(3), (Items{"c"}));
    EXPECT_EQ(main().SavedSelection[3], "");
    p.advance(10);
    EXPECT_EQ(main().valueBox(3).text(), "");
    main().yesNoBox(1).userClick();
    EXPECT_EQ(items(3), (Items{"b", "c", "b"}));
}

TEST_F(TickRules, AnUntickedSourceChangesNothing) {
    yesNoSlot(1, "Y");
    yesNoSlot(2, "Z");
    listSlot(3, "B", {"b"});
    setRules({{"Y", "V", "B", "b"}, {"Y", "V", "Z", "V"}});
    main().yesNoBox(2).userClick();
    EXPECT_EQ(items(3), (Items{"b"}));
    EXPECT_TRUE(main().yesNoBox(2).Enabled);
    EXPECT_TRUE(main().yesNoBox(2).checked());
}

TEST_F(TickRules, ABoxRuleDisablesAndUnticksTheTargetInANestedPass) {
    yesNoSlot(1, "Y");
    yesNoSlot(2, "Z");
    setRules({{"Y", "V", "Z", "V"}});
    main().yesNoBox(2).userClick();
    // Lets the step started by Z's own click run out, so that the step found enabled at the end
    // comes from the nested pass.
    p.advance(300);
    std::vector<std::string> ticks;
    recordTick(main().yesNoBox(2), "Z", ticks);
    recordClicks();
    main().yesNoBox(1).userClick();
    EXPECT_EQ(ticks, (std::vector<std::string>{"Z"}));
    EXPECT_FALSE(main().yesNoBox(2).checked());
    EXPECT_FALSE(main().yesNoBox(2).Enabled);
    EXPECT_TRUE(main().yesNoBox(1).checked());
    EXPECT_EQ(std::count(clicks.begin(), clicks.end(), "B31"), 2);  // the outer pass and Z's
    EXPECT_TRUE(main().yesNoStep(2).enabled());                     // Z's own step started by its pass
}

TEST_F(TickRules, ABoxExcludingItselfEndsUntickedAndEnabled) {
    yesNoSlot(4, "Y");
    setRules({{"Y", "V", "Y", "V"}});
    // Ticking puts the rule in force, which unticks the box; the pass started by that untick finds
    // no ticked source, so the box ends enabled. In the test above the target stays disabled
    // because its source, another box, is still ticked.
    main().yesNoBox(4).userClick();
    EXPECT_FALSE(main().yesNoBox(4).checked());
    EXPECT_TRUE(main().yesNoBox(4).Enabled);
}

TEST_F(TickRules, TheListsOfSlotsOneAndTwoAreReachedOnlyWhileShownOthersAlways) {
    yesNoSlot(5, "Y");
    for (int k : {1, 2, 3}) {
        yesNoSlot(k, "T" + std::to_string(k));  // lists hidden
        main().valueBox(k).Items.assign({"b", "c"});
        p.windows->Form3->valueList(k).Lines.assign({"b", "c"});
        main().valueBox(k).setText("b");
    }
    listSlot(4, "T4", {"b", "c"});
    // The same rule is aimed at four lists: 1 to 3 are hidden and 4 is shown. The hidden lists of
    // slots 1 and 2 keep "b" and their saved text, while the equally hidden list of slot 3 loses
    // both.
    setRules({{"Y", "V", "T1", "b"}, {"Y", "V", "T2", "b"}, {"Y", "V", "T3", "b"}, {"Y", "V", "T4", "b"}});
    main().yesNoBox(5).userClick();
    EXPECT_EQ(items(1), (Items{"b", "c"}));
    EXPECT_EQ(main().SavedSelection[1], "b");
    EXPECT_EQ(items(2), (Items{"b", "c"}));
    EXPECT_EQ(items(3), (Items{"c"}));
    EXPECT_EQ(main().SavedSelection[3], "");
    EXPECT_EQ(items(4), (Items{"c"}));
    // Shown again, slot 1's list is reached.
    main().valueBox(1).Visible = true;
    // Two clicks are needed: the first unticks Y, the second ticks it again and so applies the
    // rules with slot 1's list now shown.
    main().yesNoBox(5).userClick();
    main().yesNoBox(5).userClick();
    EXPECT_EQ(items(1), (Items{"c"}));
}

TEST_F(TickRules, OptionsAreNeverTouchedAndTheMarkMustBeExact) {
    yesNoSlot(1, "Y");
    optionSlot(2, "O");
    listSlot(3, "B", {"b", "c"});
    dialog(2).CheckBox(1).setCaption("o");
    // The first row has the exact mark but aims at an option, which a ticked box leaves alone. The
    // other two aim at list items, but "v" and "V " are not the mark "V", so slot 3 keeps both
    // values.
    setRules({{"Y", "V", "O", "o"}, {"Y", "v", "B", "b"}, {"Y", "V ", "B", "c"}});
    main().yesNoBox(1).userClick();
    EXPECT_TRUE(dialog(2).CheckBox(1).Enabled);
    EXPECT_EQ(items(3), (Items{"b", "c"}));
}

// Every slot as the source of one value rule and one yes/no rule, against the
// next slot as target: exactly the target's item, option and box go.
class EverySlot : public RuleTest, public ::testing::WithParamInterface<int> {
protected:
    int source() const { return GetParam(); }
    // The next slot, wrapping at the end: source 3 gives 4, and source kSlots gives 1.
    int target() const { return GetParam() % kSlots + 1; }
    void SetUp() override {
        for (int k = 1; k <= kSlots; ++k) {
            listSlot(k, "P" + std::to_string(k), {"s", "t"});
            dialog(k).CheckBox(5).setCaption("t");
        }
    }
    // Pass false for yes/no rules, which leave options enabled; the item "t" and the target's box
    // must go in both cases. The other slots hold the same values under other names, so a rule
    // that matched by value alone would show up here.
    void expectOnlyTargetHit(bool optionHit) {
        for (int k = 1; k <= kSlots; ++k) {
            bool hit = k == target();
            EXPECT_EQ(items(k), (hit ? Items{"s"} : Items{"s", "t"})) << "slot " << k;
            EXPECT_EQ(dialog(k).CheckBox(5).Enabled, !(hit && optionHit)) << "slot " << k;
            EXPECT_EQ(main().yesNoBox(k).Enabled, !hit) << "slot " << k;
        }
    }
};

TEST_P(EverySlot, AValueRuleReachesExactlyItsTarget) {
    std::string a = "P" + std::to_string(source()), b = "P" + std::to_string(target());
    setRules({{a, "s", b, "t"}, {a, "s", b, "V"}});
    recordClicks();
    pick(source(), "s");
    expectOnlyTargetHit(true);
}

TEST_P(EverySlot, AYesNoRuleReachesExactlyItsTarget) {
    std::string a = "P" + std::to_string(source()), b = "P" + std::to_string(target());
    setRules({{a, "V", b, "t"}, {a, "V", b, "V"}});
    main().yesNoBox(source()).setChecked(true);
    expectOnlyTargetHit(false);
}

// The upper bound is excluded, so kSlots + 1 is needed to reach the last slot.
INSTANTIATE_TEST_SUITE_P(, EverySlot, ::testing::Range(1, kSlots + 1),
                         [](const auto& info) { return "Slot" + std::to_string(info.param); });

}  // namespace
}  // namespace quotaris
