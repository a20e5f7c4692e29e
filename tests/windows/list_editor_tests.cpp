// The list editor's Apply: empty lines, lists into drop-down lists, lines equal
// to the slot's name refused with the window brought back.
#include "slot_fixture.h"

namespace quotaris {
namespace {

using testing::SlotWorld;
using Lines = std::vector<std::string>;

// Copies the lines in order, empty ones included, into a vector that can be compared with a braced
// list and printed on failure.
Lines linesOf(const ui::StringList& l) {
    Lines out;
    for (int i = 0; i < l.count(); ++i) out.push_back(l[i]);
    return out;
}

// Apply works on the lists of all slots, not just the one that was opened, so some cases open slot
// 3 and check slot 5 or 25. It filters each list into the slot's drop-down list and reports lines
// equal to the slot's name. The list itself keeps such lines, while the empty lines of a list slot
// are removed from both.
TEST(ListEditor, Apply) {
    struct Case {
        std::string what;
        std::function<void(SlotWorld&)> arrange;  // slot 3 is opened in the editor afterwards
        int slot;                                 // the slot whose lists are checked
        Lines list, items;
        // Counted over the whole Apply, one for each clashing line: {"X", "N", "Y", "N", "Z"} in a
        // slot named "N" gives two messages and leaves X, Y, Z to choose from.
        int messages;
        bool hiddenAtOnce;                 // Apply closes the window
        std::vector<int> memosShownAfter;  // memos visible once the window is back (none: not back)
    };
    const std::vector<Case> cases = {
        {"a list slot loses its empty lines",
         [](SlotWorld& w) {
             w.listSlot(3, "P3", {"A", "", "B"});
         },
         3,
         {"A", "B"},
         {"A", "B"},
         0,
         true,
         {}},
        {"a yes/no slot keeps them",
         [](SlotWorld& w) {
             w.listSlot(3, "P3", {"A", "", "B"});
             w.yesNoSlot(3, "P3");
         },
         3,
         {"A", "", "B"},
         {"A", "", "B"},
         0,
         true,
         {}},
        {"lines equal to the name: one message each, the list kept",
         [](SlotWorld& w) {
             w.listSlot(3, "N", {"X", "N", "Y", "N", "Z"});
         },
         3,
         {"X", "N", "Y", "N", "Z"},
         {"X", "Y", "Z"},
         2,
         true,
         {3}},
        {"a list of the name alone", [](SlotWorld& w) { w.listSlot(3, "N", {"N"}); }, 3, {"N"}, {}, 1, false, {3}},
        {"case and blanks make another value",
         [](SlotWorld& w) {
             w.listSlot(3, "N", {"n", " N", "N "});
         },
         3,
         {"n", " N", "N "},
         {"n", " N", "N "},
         0,
         true,
         {}},
        {"every list empty", [](SlotWorld& w) { w.listSlot(3, "P3", {}); }, 3, {}, {}, 0, false, {}},
        {"another slot's list holding its own name",
         [](SlotWorld& w) {
             w.listSlot(3, "P3", {"a"});
             w.listSlot(5, "Q", {"Q", "b"});
         },
         5,
         {"Q", "b"},
         {"b"},
         1,
         true,
         {5}},
        {"a slot 25 list with an empty line",
         [](SlotWorld& w) {
             w.listSlot(3, "P3", {"a"});
             w.listSlot(25, "W", {"x", ""});
         },
         25,
         {"x", ""},
         {"x", ""},
         0,
         true,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SlotWorld w;
        c.arrange(w);
        TForm3& editor = *w.p.windows->Form3;
        w.main().ListEditClick(3);
        ASSERT_TRUE(editor.Visible);
        editor.SpeedButton(1).click();
        // Read right after the click, before the clock moves, because the window may come back
        // later and would then blur whether Apply had closed it.
        EXPECT_EQ(linesOf(editor.valueList(c.slot).Lines), c.list);
        EXPECT_EQ(linesOf(w.main().valueBox(c.slot).Items), c.items);
        EXPECT_EQ(static_cast<int>(w.p.messages.shown.size()), c.messages);
        for (const auto& m : w.p.messages.shown) {
            EXPECT_EQ(m.text, editor.Edit(2).text());
            EXPECT_EQ(m.title, w.main().message(TForm1::Message::ErrorTitle).text());
        }
        EXPECT_EQ(editor.Visible, !c.hiddenAtOnce);
        // Lets the delayed reshow run. After a clash the editor comes back as the active window,
        // showing the memo of the clashing slot, while its title still names slot 3, the one that
        // was opened.
        w.p.advance(200);
        if (!c.memosShownAfter.empty()) {
            EXPECT_TRUE(editor.Visible);
            EXPECT_EQ(w.p.app->activeForm(), &editor);
            EXPECT_EQ(editor.Label(1).caption(), w.main().nameEdit(3).text());
            std::vector<int> shown;
            // Collected in ascending slot order, so the vector can be compared directly and an
            // extra visible memo fails as well as a missing one.
            for (int k = 1; k <= kSlots; ++k)
                if (editor.valueList(k).Visible) shown.push_back(k);
            EXPECT_EQ(shown, c.memosShownAfter);
        } else {
            // No clash, so the passing time must change nothing: a closed window stays closed, and
            // the one left open because every list was empty stays open.
            EXPECT_EQ(editor.Visible, !c.hiddenAtOnce);
        }
    }
}

TEST(ListEditor, ApplyLeavesTheShownValueAndRunsNoChoice) {
    SlotWorld w;
    w.listSlot(3, "P3", {"A", "B"});
    w.main().valueBox(3).setText("B");
    int changes = 0;
    // Attached after setText, so that just the changes caused by opening and applying are counted.
    w.main().valueBox(3).OnChange = [&] { ++changes; };
    w.main().ListEditClick(3);
    w.p.windows->Form3->valueList(3).Lines.assign({"A", "C"});
    w.p.windows->Form3->SpeedButton(1).click();
    EXPECT_EQ(linesOf(w.main().valueBox(3).Items), (Lines{"A", "C"}));
    // "B" is no longer among the items, yet it stays as the shown text; replacing the list does
    // not choose a value.
    EXPECT_EQ(w.main().valueBox(3).text(), "B");
    EXPECT_EQ(changes, 0);
}

// The name is used at two moments: the title takes it when the editor opens, the comparison when
// Apply runs. After the rename the line "New" counts as a clash, although it was an ordinary value
// when the window was opened.
TEST(ListEditor, ANameChangedWhileOpenIsComparedButTheTitleKeepsTheOldOne) {
    SlotWorld w;
    w.listSlot(3, "Old", {"New", "a"});
    TForm3& editor = *w.p.windows->Form3;
    w.main().ListEditClick(3);
    EXPECT_EQ(editor.Label(1).caption(), "Old");
    w.main().nameEdit(3).setText("New");
    editor.SpeedButton(1).click();
    EXPECT_EQ(linesOf(w.main().valueBox(3).Items), (Lines{"a"}));
    EXPECT_EQ(w.p.messages.shown.size(), 1u);
    w.p.advance(200);
    EXPECT_TRUE(editor.Visible);
    EXPECT_EQ(editor.Label(1).caption(), "Old");
    // The reshow has to switch itself off once it has run, or it would bring the window back again
    // later.
    EXPECT_FALSE(editor.reshowStep().enabled());
}

}  // namespace
}  // namespace quotaris
