// The client edition's fixed lists of slot 5, chosen by what slots 3 and 4
// show at the start of slot 3's value rules.
#include "rule_fixture.h"

namespace quotaris {
namespace {

using testing::Rule;
using testing::RuleTest;
using Items = std::vector<std::string>;

// Slot 5's full list, and also the expected result wherever the client table does not apply. The
// order matters, as the lists are compared item by item.
const Items kFull = {"630 А", "1000 А", "1250 А", "2000 А", "2500 А", "4000 А"};

// Sets the client word and fills slots 3, 4 and 5. Slot 3's list also holds near spellings of one
// value, so that a mismatch comes from the exact comparison and not from a value missing in the
// list.
class ClientLists : public RuleTest {
protected:
    void SetUp() override {
        main().clientMarker().setText("жрд");
        listSlot(3, "Ток", {"20 кА", "25 кА", "31,5 кА", "31.5 кА", "31,5 kA", "31,5 кА "});
        listSlot(4, "Размер", {"210 мм", "275 мм", "150 мм"});
        listSlot(5, "Номинал", kFull);
    }
    // Slot 3 is filled first, so both texts are in place when slot 4 changes as if by the user.
    // Callers read slot 5 straight afterwards, without advancing the clock.
    void show(const std::string& slot3, const std::string& slot4) {
        main().valueBox(3).setText(slot3);
        main().valueBox(4).userSetText(slot4);
    }
};

// The name becomes part of a GoogleTest name, which takes letters, digits and underscores; hence
// "31_5" for 31,5.
struct ClientCase {
    const char* name;  // the case's test name
    std::string slot3, slot4;
    Items slot5;
};

class ClientCases : public ClientLists, public ::testing::WithParamInterface<ClientCase> {};

TEST_P(ClientCases, ThePairOfSlotsThreeAndFourGivesSlotFiveItsList) {
    show(GetParam().slot3, GetParam().slot4);
    EXPECT_EQ(items(5), GetParam().slot5);
}

INSTANTIATE_TEST_SUITE_P(
    , ClientCases,
    ::testing::Values(
        ClientCase{"Ka20Mm210", "20 кА", "210 мм", {"2000 А", "2500 А"}},
        ClientCase{"Ka25Mm210", "25 кА", "210 мм", {"2000 А", "2500 А"}},
        ClientCase{"Ka20Mm275", "20 кА", "275 мм", {"2500 А"}}, ClientCase{"Ka25Mm275", "25 кА", "275 мм", {"2500 А"}},
        ClientCase{"Ka31_5Mm275", "31,5 кА", "275 мм", {"2500 А"}},
        ClientCase{"Ka31_5Mm210", "31,5 кА", "210 мм", {"630 А", "1000 А", "1250 А", "2000 А", "2500 А"}},
        ClientCase{"Ka31_5Mm150", "31,5 кА", "150 мм", {"630 А", "1000 А", "1250 А"}},
        // Near misses and a pair outside the table keep the full list.
        ClientCase{"PointForComma", "31.5 кА", "210 мм", kFull}, ClientCase{"LatinKa", "31,5 kA", "210 мм", kFull},
        ClientCase{"TrailingBlank", "31,5 кА ", "210 мм", kFull},
        ClientCase{"PairOutsideTheTable", "20 кА", "150 мм", kFull}, ClientCase{"LatinMm", "31,5 кА", "210 mm", kFull}),
    [](const auto& info) { return std::string(info.param.name); });

// The pair shown would cut the list to five items, without "4000 А", if the switch were on. The
// full list therefore proves that it is off.
TEST_F(ClientLists, AnythingButTheExactClientWordLeavesTheSwitchOff) {
    for (const char* word : {"жрд-", "ЖРД", "жрд ", ""}) {
        main().clientMarker().setText(word);
        show("31,5 кА", "210 мм");
        EXPECT_EQ(items(5), kFull) << word;
    }
}

TEST_F(ClientLists, SlotFiveKeepsItsShownValueAndSavedSelection) {
    pick(5, "630 А");
    p.advance(300);
    show("20 кА", "275 мм");
    // The value picked before is no longer in the list. Neither the saved selection nor the shown
    // text may follow the list, even after the clock moves on.
    EXPECT_EQ(items(5), (Items{"2500 А"}));
    EXPECT_EQ(main().SavedSelection[5], "630 А");
    p.advance(10);
    EXPECT_EQ(main().valueBox(5).text(), "630 А");
}

TEST_F(ClientLists, EarlierRulesAreReplacedLaterOnesStillRemove) {
    listSlot(1, "A", {"a"});
    main().valueBox(1).setText("a");
    // A rule keyed on slot 1 removes "2500 А", but the client's list is put in at the start of
    // slot 3's rules and brings it back.
    setRules({{"A", "a", "Номинал", "2500 А"}});
    show("31,5 кА", "210 мм");
    EXPECT_EQ(items(5), (Items{"630 А", "1000 А", "1250 А", "2000 А", "2500 А"}));
    // The same rule keyed on slot 4, whose rules run after slot 3's.
    setRules({{"Размер", "210 мм", "Номинал", "2500 А"}});
    show("31,5 кА", "210 мм");
    EXPECT_EQ(items(5), (Items{"630 А", "1000 А", "1250 А", "2000 А"}));
}

TEST_F(ClientLists, SlotFiveOfAnotherKindStillGetsTheList) {
    yesNoSlot(5, "Номинал");
    show("25 кА", "275 мм");
    EXPECT_EQ(items(5), (Items{"2500 А"}));
    // The narrowed list is a view for the moment; the source list in Form3 must not be
    // overwritten, or the other values would be lost.
    EXPECT_EQ(p.windows->Form3->valueList(5).Lines.items(), kFull);  // the full list stays
}

}  // namespace
}  // namespace quotaris
