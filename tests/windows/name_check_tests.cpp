// The parameter name check before the parameters window.
#include <functional>

#include "slot_fixture.h"

namespace quotaris {
namespace {

using testing::SlotWorld;

const char* kOption = "Текст строки не может совпадать с текстом чекбокса";
const char* kListLine = "Текст строки не может совпадать с текстом из выпадающего списка";
const char* kEmptyList = "Выпадающий список не может быть пустым";
const char* kSame = "Строки не могут содержать одинаковый текст";
const char* kEmptyName = "Строка с наименованием не должна быть пустой";

// One row of the table: the state to build and the four results to compare. Messages are listed in
// the order they must appear, and red holds slot numbers in ascending order.
struct Case {
    const char* what;
    std::function<void(SlotWorld&)> setUp;
    std::vector<std::string> messages;
    std::vector<int> red;
    // In the cases below the text is "11" when nothing is reported, "1" when either an empty name
    // or one of the tests that turn names red reports, and empty where both kinds do.
    const char* flag;
};

// Rows 1..3 present list rows with distinct names and lists: every test passes.
void goodRows(SlotWorld& w) {
    for (int k = 1; k <= 3; ++k) w.listSlot(k, "Name" + std::to_string(k), {"v1", "v2"});
}

TEST(NameCheck, CasesInOrder) {
    const Case cases[] = {
        {"all good", goodRows, {}, {}, "11"},
        {"slot 4 present with an empty name",
         [](SlotWorld& w) {
             goodRows(w);
             w.yesNoSlot(4, "");
         },
         {kEmptyName},
         {},
         "1"},
        {"slots 4 and 6 with empty names: one message",
         [](SlotWorld& w) {
             goodRows(w);
             // Two empty names give one message, and they are not reported as equal to each other.
             // An empty name does not turn red either.
             w.yesNoSlot(4, "");
             w.optionSlot(6, "");
         },
         {kEmptyName},
         {},
         "1"},
        {"a list slot without a list",
         [](SlotWorld& w) {
             goodRows(w);
             // Setting slot 2 again replaces the list from goodRows with an empty one, while its
             // name stays valid.
             w.listSlot(2, "Name2", {});
         },
         {kEmptyList},
         {2},
         "1"},
        {"a yes/no slot without a list",
         [](SlotWorld& w) {
             goodRows(w);
             w.yesNoSlot(2, "Name2");
             // The list is emptied after the slot has become a yes/no slot, which shows that the
             // empty-list test applies to list slots.
             w.p.windows->Form3->valueList(2).Lines.clear();
         },
         {},
         {},
         "11"},
        {"a name equal to options 2 and 9 of its own dialog",
         [](SlotWorld& w) {
             goodRows(w);
             w.main().dialogWindow(2).option(2).setCaption("Name2");
             // Two captions match but one message is expected, so this test reports once for each
             // slot. The list test further down reports once for each matching line.
             w.main().dialogWindow(2).option(9).setCaption("Name2");
             w.main().dialogWindow(3).option(1).setCaption("Name1");  // another slot's: no message
         },
         {kOption},
         {2},
         "1"},
        {"an empty name and an empty option caption",
         [](SlotWorld& w) {
             goodRows(w);
             // Row 5 was not set up and stays absent, so its empty name is not reported, neither
             // as empty nor as equal to an empty option caption.
             w.main().nameEdit(5).setText("");
         },
         {},
         {},
         "11"},
        {"a name equal to two lines of its own list",
         [](SlotWorld& w) {
             goodRows(w);
             // The name equals the first and the third line, which gives two messages but a single
             // red slot.
             w.listSlot(3, "v", {"v", "w", "v"});
         },
         {kListLine, kListLine},
         {3},
         "1"},
        {"an empty name with an empty line in its list",
         [](SlotWorld& w) {
             goodRows(w);
             // Here an empty name does match an empty line. The order of the messages shows that
             // the list test reports before the empty-name test.
             w.listSlot(2, "", {"a", "", "b"});
         },
         {kListLine, kEmptyName},
         {2},
         ""},
        {"slots 2, 5 and 7 named alike",
         [](SlotWorld& w) {
             goodRows(w);
             // Three equal names form the pairs 2-5, 2-7 and 5-7, hence three messages. The loop
             // after this one gives slots 4 and 6 names of their own so that they add none.
             for (int k : {2, 5, 7}) w.listSlot(k, "Same", {"x"});
             for (int k = 4; k <= 7; ++k)
                 if (k != 5 && k != 7) w.listSlot(k, "N" + std::to_string(k), {"x"});
         },
         {kSame, kSame, kSame},
         {2, 5, 7},
         "1"},
        {"a removed row named like a present one",
         [](SlotWorld& w) {
             goodRows(w);
             w.main().nameEdit(9).setText("Name1");  // hidden row
         },
         {kSame},
         {1, 9},
         "1"},
        {"letter case and a trailing blank differ",
         [](SlotWorld& w) {
             goodRows(w);
             w.listSlot(2, "name1", {"x"});
             w.listSlot(3, "Name1 ", {"x"});
             w.main().Edit(81).setText("Name1");  // slot 21: not checked
         },
         {},
         {},
         "11"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a new world, so messages, colours and the flag cannot carry over
        // from the one before.
        SlotWorld w;
        c.setUp(w);
        w.main().checkParameterNames();
        std::vector<std::string> texts;
        for (const auto& m : w.p.messages.shown) {
            texts.push_back(m.text);
            EXPECT_EQ(m.title, "Ошибка");
        }
        EXPECT_EQ(texts, c.messages);
        std::vector<int> red;
        // All the checked slots are scanned, not just the expected ones, so a name turned red by
        // mistake fails too.
        for (int k = 1; k <= kListSlots; ++k)
            if (w.main().nameEdit(k).font.color == ui::kRed) red.push_back(k);
        EXPECT_EQ(red, c.red);
        EXPECT_EQ(w.main().nameCheckFlag().text(), c.flag);
        EXPECT_EQ(w.params().Visible, std::string(c.flag) == "11");
    }
}

TEST(NameCheck, TwentyEqualNamesGiveEveryPair) {
    SlotWorld w;
    // Twenty equal names form 20 * 19 / 2 = 190 pairs, and each pair has its own message. The flag
    // still reads "1", so it does not count messages.
    for (int k = 1; k <= kListSlots; ++k) w.listSlot(k, "Same", {"x"});
    w.main().checkParameterNames();
    EXPECT_EQ(w.p.messages.shown.size(), 190u);
    EXPECT_EQ(w.main().nameCheckFlag().text(), "1");
}

TEST(NameCheck, ARedNameTurnsBlackWhenTypedInto) {
    SlotWorld w;
    w.listSlot(1, "Same", {"x"});
    w.listSlot(2, "Same", {"x"});
    w.main().enterEditMode();
    w.main().checkParameterNames();
    ASSERT_EQ(w.main().nameEdit(2).font.color, ui::kRed);
    // Typing makes the name differ from slot 1's, which lets the second run pass. Until that run
    // slot 1 stays red, because typing clears the colour of the edited name alone.
    w.main().nameEdit(2).userType("!");
    EXPECT_EQ(w.main().nameEdit(2).font.color, ui::kBlack);
    EXPECT_EQ(w.main().nameEdit(1).font.color, ui::kRed);
    // The next run starts black and passes.
    w.main().checkParameterNames();
    EXPECT_EQ(w.main().nameEdit(1).font.color, ui::kBlack);
    EXPECT_EQ(w.main().nameCheckFlag().text(), "11");
}

TEST(NameCheck, ParametersButtonOpensTheWindowOnlyWhenTheCheckPasses) {
    for (bool good : {true, false}) {
        SlotWorld w;
        // The bad name is an empty one, which fails the check without turning red, so the window
        // has to depend on the flag and not on colours.
        w.listSlot(1, good ? "One" : "", {"x"});
        w.main().enterEditMode();
        w.main().SpeedButton(4).userClick();
        EXPECT_EQ(w.params().Visible, good);
    }
}

}  // namespace
}  // namespace quotaris
