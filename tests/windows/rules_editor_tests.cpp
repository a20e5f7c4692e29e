// The rules editor as an author uses it: open it from the edit toolbar, pick
// the two sides from the lists, write and delete rules, scroll the table.
#include <functional>

#include "rules/rules_editor_window.h"
#include "slot_fixture.h"

namespace quotaris {
namespace {

using testing::SlotWorld;
using Items = std::vector<std::string>;
using Row = std::vector<std::string>;  // six cells

// The editor's boxes 1 and 2 hold the name and value of side A, boxes 3 and 4 those of side B. In
// a table row, cells 0 and 1 are side A, cell 2 the sign "<>", cells 3 and 4 side B, and cell 5 a
// further text that a write leaves as it is.
struct RulesWorld : SlotWorld {
    TForm4& rules() const { return *p.windows->Form4; }
    ui::StringGrid& table() const { return rules().ruleTable(); }

    // Slot K of the option kind with captions for its rows 1..n (all present).
    void options(int k, const std::string& name, const Items& captions) {
        optionSlot(k, name);
        for (int j = 1; j <= kOptions; ++j) {
            ui::CheckBox& box = main().dialogWindow(k).option(j);
            box.Visible = j <= static_cast<int>(captions.size());
            box.setCaption(j <= static_cast<int>(captions.size()) ? captions[j - 1] : "");
        }
    }
    void open() { main().SpeedButton(183).click(); }
    // Entered as a user does it, so the box's change event runs and fills the lists that depend on
    // the name.
    void pickA(const std::string& a) { rules().ComboBox(1).userSetText(a); }
    void pickB(const std::string& b) { rules().ComboBox(3).userSetText(b); }
    Items items(int box) const { return rules().ComboBox(box).Items.items(); }

    // Writes the cells directly, past the editor's write button, so a test can start from rows the
    // button would refuse or remove. Short rows are filled up with empty cells.
    void load(const std::vector<Row>& rows) {
        table().setRowCount(static_cast<int>(rows.size()));
        for (int r = 0; r < static_cast<int>(rows.size()); ++r)
            for (int c = 0; c < 6; ++c) table().setCell(c, r, c < static_cast<int>(rows[r].size()) ? rows[r][c] : "");
    }
    std::vector<Row> rows() const {
        std::vector<Row> out;
        for (int r = 0; r < table().rowCount(); ++r) {
            Row row;
            for (int c = 0; c < 6; ++c) row.push_back(table().cell(c, r));
            out.push_back(row);
        }
        return out;
    }
    // Fills the boxes from 1 to 4: a change of A empties the other three, so A's name has to go in
    // first.
    void write(const std::string& a, const std::string& av, const std::string& b, const std::string& bv) {
        for (auto [box, text] : {std::pair{1, a}, {2, av}, {3, b}, {4, bv}}) rules().ComboBox(box).setText(text);
        rules().SpeedButton(1).userClick();
    }
};

// --- Candidate lists

struct CandidateCase {
    const char* what;
    // Sets up the slots before the window is opened, because the editor takes over names and
    // option captions when it refreshes.
    std::function<void(RulesWorld&)> project;
    std::string a;
    Items valuesA, candidatesB;
};

TEST(RuleCandidates, FollowTheKindOfParameterA) {
    // Builds slots 1 to 5 named P1 to P5. The numbers passed become option slots with the captions
    // o1 to o5, the others list slots with the values v1 to v5.
    auto fiveSlots = [](std::initializer_list<int> optionSlots) {
        // A copy: the list's own array ends with the expression that made it.
        return [slots = std::vector<int>(optionSlots)](RulesWorld& w) {
            for (int k = 1; k <= 5; ++k) {
                std::string name = "P" + std::to_string(k);
                if (std::find(slots.begin(), slots.end(), k) != slots.end())
                    w.options(k, name, {"o" + std::to_string(k)});
                else w.listSlot(k, name, {"v" + std::to_string(k)});
            }
        };
    };
    // For an option or yes/no A, the names of option slots are taken out of B's candidates; an
    // option A then gets its own name back at the position given by its slot number. With slots 2
    // and 3 as option slots and A = P3, the names P1, P4, P5 remain and P3 goes in third: P1, P4,
    // P3, P5. If fewer names remain than that position needs, A's name goes last.
    const std::vector<CandidateCase> cases = {
        {"list A offers every visible name", fiveSlots({2}), "P3", {"v3"}, {"P1", "P2", "P3", "P4", "P5"}},
        {"option A put back as its K-th entry", fiveSlots({2}), "P2", {"o2"}, {"P1", "P2", "P3", "P4", "P5"}},
        {"two option slots: the K-th entry, not slot order", fiveSlots({2, 3}), "P3", {"o3"}, {"P1", "P4", "P3", "P5"}},
        {"a name inside another: yes/no A drops it",
         [](RulesWorld& w) {
             // "Size" is also found inside "Size of box", so taking out the option slot's name
             // takes the list slot's name with it, and "Lock" alone remains.
             w.options(1, "Size", {"S", "M"});
             w.listSlot(2, "Size of box", {"small"});
             w.yesNoSlot(3, "Lock");
         },
         "Lock",
         {"V"},
         {"Lock"}},
        {"a name inside another: list A keeps it",
         [](RulesWorld& w) {
             w.options(1, "Size", {"S", "M"});
             w.listSlot(2, "Size of box", {"small"});
             w.yesNoSlot(3, "Lock");
         },
         "Size of box",
         {"small"},
         {"Size", "Size of box", "Lock"}},
        {"a name inside another: option A drops it and the yes/no slot",
         [](RulesWorld& w) {
             // The option's and the yes/no slot's names both go, and "Size of box" goes with them;
             // "Size", being A, is then put back into the empty list.
             w.options(1, "Size", {"S", "M"});
             w.listSlot(2, "Size of box", {"small"});
             w.yesNoSlot(3, "Lock");
         },
         "Size",
         {"S", "M"},
         {"Size"}},
        {"empty names of option and yes/no slots remove nothing",
         [](RulesWorld& w) {
             w.listSlot(1, "L", {"a"});
             w.options(2, "", {"x"});
             w.yesNoSlot(3, "");
         },
         "L",
         {"a"},
         {"L", "", ""}},
        {"yes/no A beside an option slot with an empty name",
         [](RulesWorld& w) {
             // An empty text is contained in any name, so a plain search for slot 2's name would
             // drop "L" and "Y" as well. It must remove nothing, not even its own entry.
             w.listSlot(1, "L", {"a"});
             w.options(2, "", {"x"});
             w.yesNoSlot(3, "Y");
         },
         "Y",
         {"V"},
         {"L", "", "Y"}},
        {"two slots of one name: the later yes/no wins",
         [](RulesWorld& w) {
             // Both slots answer to the name, and the values come from the later one: "V" instead
             // of "a" and "b".
             w.listSlot(1, "Same", {"a", "b"});
             w.yesNoSlot(2, "Same");
         },
         "Same",
         {"V"},
         {"Same", "Same"}},
        {"two option slots of A's name: A's name once, placed by the later",
         [](RulesWorld& w) {
             // Slots 2 and 4 both lose their entry, which leaves L1 and L3. "O" returns once, at
             // the place for slot 4 and so at the end; slot 2's place would have put it between
             // the two.
             w.listSlot(1, "L1", {"a"});
             w.options(2, "O", {"x"});
             w.listSlot(3, "L3", {"b"});
             w.options(4, "O", {"y"});
         },
         "O",
         {"y"},
         {"L1", "L3", "O"}},
        {"option slots 21 and 30 offer their own captions",
         [](RulesWorld& w) {
             // W21 is taken out as another option slot, leaving the empty name of slot 1. Position
             // 30 lies past the end, so W30 comes last.
             w.options(21, "W21", {"c21"});
             w.options(30, "W30", {"c30a", "c30b"});
         },
         "W30",
         {"c30a", "c30b"},
         {"", "W30"}},  // slot 1's row is always there
        {"a text that names no slot", [](RulesWorld& w) { w.listSlot(1, "L", {"a"}); }, "nothing", {}, {"L"}},
        {"letter case matters", [](RulesWorld& w) { w.listSlot(1, "L", {"a"}); }, "l", {}, {"L"}},
        {"a free-text slot offers nothing",
         [](RulesWorld& w) {
             // The name is shown but the list is hidden, so the slot has no values to offer on
             // side A. Its name can still be chosen for side B.
             w.listSlot(1, "L", {"a"});
             w.main().nameEdit(2).Visible = true;
             w.main().nameEdit(2).setText("Free");
             w.main().valueBox(2).Visible = false;
         },
         "Free",
         {},
         {"L", "Free"}},
        {"blank items dropped, padded items kept",
         [](RulesWorld& w) {
             // Items made of blanks or tabs alone are left out, but an item that is kept is not
             // trimmed, since rules compare the whole exact text.
             w.listSlot(1, "L", {"", " a ", "  ", "\t", "b"});
         },
         "L",
         {" a ", "b"},
         {"L"}},
        {"hidden rows are not offered",
         [](RulesWorld& w) {
             w.listSlot(1, "L", {"a"});
             w.listSlot(2, "Gone", {"b"});
             w.main().nameEdit(2).Visible = false;
         },
         "L",
         {"a"},
         {"L"}},
        {"a short list takes A's name at its end",
         [](RulesWorld& w) {
             // Slot 5 would put its name back in fifth place, but with the option names taken out
             // the list is empty, so "O5" becomes its single entry.
             w.main().nameEdit(1).Visible = false;
             w.options(5, "O5", {"x"});
             w.options(6, "O6", {"y"});
         },
         "O5",
         {"x"},
         {"O5"}},
    };
    for (const CandidateCase& c : cases) {
        RulesWorld w;
        c.project(w);
        w.open();
        w.pickA(c.a);
        EXPECT_EQ(w.items(2), c.valuesA) << c.what;
        EXPECT_EQ(w.items(3), c.candidatesB) << c.what;
    }
}

TEST(RuleCandidates, ValuesARuleRemovedAreNotOffered) {
    RulesWorld w;
    w.listSlot(1, "Color", {"red", "green", "blue"});
    // The editor reads the box's current items, so a value that a rule has taken out is missing
    // from the lists of both sides.
    w.main().valueBox(1).Items.assign({"red", "blue"});  // as a pass left it
    w.open();
    w.pickA("Color");
    EXPECT_EQ(w.items(2), (Items{"red", "blue"}));
    w.pickB("Color");
    EXPECT_EQ(w.items(4), (Items{"red", "blue"}));
}

TEST(RuleCandidates, EveryChangeOfAEmptiesTheOtherBoxes) {
    RulesWorld w;
    w.listSlot(1, "Color", {"red"});
    w.yesNoSlot(2, "Lock");
    w.open();
    w.pickA("Color");
    w.rules().ComboBox(2).setText("red");
    w.pickB("Lock");
    EXPECT_EQ(w.items(4), Items{"V"});
    // The new text names no slot, so box 2 has no values to offer, while box 3 lists the names in
    // full because none is taken out.
    w.rules().ComboBox(1).userType("x");  // one more keystroke
    for (int box : {2, 3, 4}) EXPECT_EQ(w.rules().ComboBox(box).text(), "") << box;
    EXPECT_TRUE(w.items(2).empty());
    EXPECT_TRUE(w.items(4).empty());
    EXPECT_EQ(w.items(3), (Items{"Color", "Lock"}));
}

TEST(RuleCandidates, ParameterBIsLookedUpAmongAllSlots) {
    RulesWorld w;
    w.options(1, "Opt", {"o1", "", "o3"});
    w.main().dialogWindow(1).option(2).Visible = true;
    w.listSlot(2, "Hidden", {"h"});
    w.main().nameEdit(2).Visible = false;
    w.open();
    w.pickB("Opt");
    EXPECT_EQ(w.items(4), (Items{"o1", "o3"}));
    w.pickB("Hidden");  // typed: no visibility test on B's name
    EXPECT_EQ(w.items(4), Items{"h"});
    w.pickB("none");
    EXPECT_TRUE(w.items(4).empty());
}

// --- Refresh

TEST(RuleRefresh, ActivationEmptiesTheBoxesAndListsTheSlotsInUse) {
    RulesWorld w;
    w.listSlot(1, "A", {"a"});
    w.listSlot(2, "Gone", {"b"});
    w.main().nameEdit(2).Visible = false;  // a deleted row keeps its text
    w.listSlot(3, "A", {"c"});
    w.listSlot(4, "", {"d"});
    w.open();
    // Shown names enter the list as they stand and in slot order: the double "A" and the empty
    // name stay, the hidden "Gone" is left out.
    EXPECT_EQ(w.items(1), (Items{"A", "A", ""}));
    w.pickA("A");
    w.rules().ComboBox(4).setText("typed");
    // Going to the main form and back activates the editor a second time, and that activation
    // clears the texts and the dependent lists.
    w.main().showForm();  // away and back
    w.rules().showForm();
    for (int box = 1; box <= 4; ++box) EXPECT_EQ(w.rules().ComboBox(box).text(), "") << box;
    for (int box = 2; box <= 4; ++box) EXPECT_TRUE(w.items(box).empty()) << box;
    EXPECT_EQ(w.items(1), (Items{"A", "A", ""}));
}

TEST(RuleRefresh, CaptionListsHoldThePresentCaptionedRowsOfOptionSlots) {
    RulesWorld w;
    w.options(1, "O1", {"a", "", "c", "d"});
    // With row 3 hidden and the caption of row 2 empty, rows 1 and 4 are left: "a" and "d".
    w.main().dialogWindow(1).option(3).Visible = false;  // a hidden row between present ones
    w.options(2, "O2", {"x"});
    // The dialog of slot 2 still holds the caption "x". What counts is the kind the slot shows
    // now, so its caption list comes out empty.
    w.main().chooseButton(2).Visible = false;  // switched to another kind
    w.main().valueBox(2).Visible = true;
    w.options(20, "O20", {"t"});
    w.options(21, "O21", {"u", "u"});
    w.options(30, "O30", {"z"});
    w.open();
    EXPECT_EQ(w.rules().optionCaptionList(1).Lines.items(), (Items{"a", "d"}));
    // The memo numbers run one ahead of the slot numbers: slot 1 is Memo 2, slot 20 is Memo 21,
    // slot 30 is Memo 31.
    EXPECT_EQ(w.rules().Memo(2).Lines.items(), (Items{"a", "d"}));
    EXPECT_TRUE(w.rules().optionCaptionList(2).Lines.items().empty());
    EXPECT_EQ(w.rules().Memo(21).Lines.items(), Items{"t"});
    EXPECT_EQ(w.rules().Memo(22).Lines.items(), (Items{"u", "u"}));
    EXPECT_EQ(w.rules().Memo(31).Lines.items(), Items{"z"});
    // A caption changed after the refresh shows at the next one.
    w.main().dialogWindow(30).option(1).setCaption("z2");
    // The values of an option A come from the captions stored at the last refresh, so "z" stands
    // until button 3 is clicked. A is entered again after that because a refresh empties the
    // boxes.
    w.pickA("O30");
    EXPECT_EQ(w.items(2), Items{"z"});
    w.rules().SpeedButton(3).userClick();
    w.pickA("O30");
    EXPECT_EQ(w.items(2), Items{"z2"});
}

TEST(RuleRefresh, AMessageOfTheWindowIsNoActivation) {
    RulesWorld w;
    w.listSlot(1, "A", {"a"});
    w.open();
    int refreshes = 0;
    auto refresh = w.rules().SpeedButton(3).OnClick;
    // Activation refreshes through this button's handler, so wrapping it counts the refreshes. If
    // the return from the message box counted as an activation, the boxes would be emptied and the
    // refused rule would have to be entered again.
    w.rules().SpeedButton(3).OnClick = [&] {
        ++refreshes;
        refresh();
    };
    w.write("A", "a", "A", "a");  // refused with a message box
    EXPECT_EQ(refreshes, 0);
    EXPECT_EQ(w.rules().ComboBox(1).text(), "A");
}

// --- Writing rules

struct WriteCase {
    const char* what;
    std::vector<Row> before;
    Row boxes;  // A, a, B, b
    std::vector<Row> after;
    bool refused;
};

TEST(RuleWrite, StoresNewRulesOnceAndRefusesEqualSides) {
    const Row blank = {"", "", "", "", "", ""};
    // A write also tidies the table: rows whose six cells are blank go, even when the rule is
    // refused, though one row is left in an otherwise empty table. A rule counts as present when
    // cells 0, 1, 3 and 4 equal the boxes exactly. An empty box is stored as " " but compared as
    // "", so writing "A", "", "B", "b" twice gives two equal rows.
    const std::vector<WriteCase> cases = {
        {"into an empty table", {blank}, {"A", "a", "B", "b"}, {{"A", "a", "<>", "B", "b", ""}}, false},
        {"into the first row empty in columns 0-4, column 5 kept",
         {{"A", "a", "<>", "B", "b", ""}, {"", "", "", "", "", "note"}, {"", "", "", "", "", ""}},
         {"C", "c", "D", "d"},
         {{"A", "a", "<>", "B", "b", ""}, {"C", "c", "<>", "D", "d", "note"}},
         false},
        {"as a new last row; partly empty rows stay",
         {{"A", "a", "<>", "B", "b", ""}, {"X", "", "", "", "", ""}},
         {"C", "c", "D", "d"},
         {{"A", "a", "<>", "B", "b", ""}, {"X", "", "", "", "", ""}, {"C", "c", "<>", "D", "d", ""}},
         false},
        {"the same rule again: nothing",
         {{"A", "a", "<>", "B", "b", ""}},
         {"A", "a", "B", "b"},
         {{"A", "a", "<>", "B", "b", ""}},
         false},
        {"columns 2 and 5 are not compared",
         {{"A", "a", "x", "B", "b", "n"}},
         {"A", "a", "B", "b"},
         {{"A", "a", "x", "B", "b", "n"}},
         false},
        {"an empty box stored as a blank", {blank}, {"A", "", "B", "b"}, {{"A", " ", "<>", "B", "b", ""}}, false},
        {"an empty box again: a second equal row",
         {{"A", " ", "<>", "B", "b", ""}},
         {"A", "", "B", "b"},
         {{"A", " ", "<>", "B", "b", ""}, {"A", " ", "<>", "B", "b", ""}},
         false},
        {"letter case makes another rule",
         {{"A", "a", "<>", "B", "b", ""}},
         {"A", "A", "B", "b"},
         {{"A", "a", "<>", "B", "b", ""}, {"A", "A", "<>", "B", "b", ""}},
         false},
        {"one slot on both sides with other values",
         {blank},
         {"A", "V", "A", "a"},
         {{"A", "V", "<>", "A", "a", ""}},
         false},
        {"equal sides refused", {blank}, {"A", "a", "A", "a"}, {blank}, true},
        {"all boxes empty refused",
         {{"A", "a", "<>", "B", "b", ""}},
         {"", "", "", ""},
         {{"A", "a", "<>", "B", "b", ""}},
         true},
        {"a loaded equal-sided rule stays, refused",
         {{"A", "a", "<>", "A", "a", ""}, {" ", " ", " ", " ", " ", " "}},
         {"A", "a", "A", "a"},
         {{"A", "a", "<>", "A", "a", ""}},
         true},
        {"loaded blank rows removed, a row with only column 5 kept",
         {{"A", "a", "<>", "B", "b", ""}, {" ", " ", "\t", " ", "\n", " "}, {"", "", "", "", "", "keep"}},
         {"A", "a", "B", "b"},
         {{"A", "a", "<>", "B", "b", ""}, {"", "", "", "", "", "keep"}},
         false},
        {"a blank row of spaces is no empty row: the rule goes below",
         {{"A", "a", "<>", "B", "b", ""}, {" ", " ", " ", " ", " ", " "}, {"Z", "z", "<>", "Y", "y", ""}},
         {"C", "c", "D", "d"},
         {{"A", "a", "<>", "B", "b", ""}, {"Z", "z", "<>", "Y", "y", ""}, {"C", "c", "<>", "D", "d", ""}},
         false},
    };
    for (const WriteCase& c : cases) {
        RulesWorld w;
        w.open();
        w.load(c.before);
        w.write(c.boxes[0], c.boxes[1], c.boxes[2], c.boxes[3]);
        EXPECT_EQ(w.rows(), c.after) << c.what;
        if (c.refused) {
            ASSERT_EQ(w.p.messages.shown.size(), 1u) << c.what;
            EXPECT_EQ(w.p.messages.shown[0].title, "Ошибка") << c.what;
            EXPECT_EQ(w.p.messages.shown[0].text, "Невозможно добавить") << c.what;
            EXPECT_EQ(w.p.app->Title, "Ошибка") << c.what;
        } else {
            EXPECT_TRUE(w.p.messages.shown.empty()) << c.what;
        }
        // The boxes keep their texts after the click, whether the rule was stored, already present
        // or refused.
        for (int box = 1; box <= 4; ++box)
            EXPECT_EQ(w.rules().ComboBox(box).text(), c.boxes[static_cast<std::size_t>(box - 1)]) << c.what;
    }
}

TEST(RuleWrite, TheRefusalSpeaksTheLanguageLastApplied) {
    RulesWorld w;
    w.main().switchToEnglish();  // English
    w.open();
    w.write("A", "a", "A", "a");
    ASSERT_EQ(w.p.messages.shown.size(), 1u);
    EXPECT_EQ(w.p.messages.shown[0].title, "Error");
    EXPECT_EQ(w.p.messages.shown[0].text, "Unable to add");
}

// --- Deleting rules

std::vector<Row> numberedRules(int n) {
    std::vector<Row> rows;
    // The names A0, A1 and so on make the rows distinct, so a comparison shows which of them were
    // deleted and whether the rest kept their order.
    for (int i = 0; i < n; ++i) rows.push_back({"A" + std::to_string(i), "a", "<>", "B", "b", ""});
    return rows;
}

TEST(RuleDelete, DeletesTheSelectedRowsKeepingTheOthersInOrder) {
    RulesWorld w;
    w.open();
    w.load(numberedRules(6));
    w.table().userSelectCell(0, 2);
    // The range runs from the cell chosen before, in row 2, to column 3 of row 4, so rows 2, 3 and
    // 4 are selected.
    w.table().userSelectRange(3, 4);
    EXPECT_TRUE(w.table().RowSelect);
    w.rules().SpeedButton(2).userClick();
    std::vector<Row> expected = numberedRules(6);
    expected.erase(expected.begin() + 2, expected.begin() + 5);
    EXPECT_EQ(w.rows(), expected);
    EXPECT_TRUE(w.p.messages.shown.empty());
}

TEST(RuleDelete, AllRowsLeaveOneBlankRow) {
    RulesWorld w;
    w.open();
    w.load(numberedRules(4));
    w.table().userSelectCell(1, 3);
    // Extended upwards from row 3 to row 0, which must select the same four rows as going down
    // would.
    w.table().userSelectRange(1, 0);
    w.rules().SpeedButton(2).userClick();
    EXPECT_EQ(w.rows(), (std::vector<Row>{{"", "", "", "", "", ""}}));
    w.rules().SpeedButton(2).userClick();  // from an empty table: nothing changes
    EXPECT_EQ(w.table().rowCount(), 1);
}

TEST(RuleDelete, NothingSelectedDeletesTheCurrentRowZero) {
    RulesWorld w;
    w.open();
    w.load(numberedRules(3));
    EXPECT_FALSE(w.table().RowSelect);  // the current cell alone is marked until a selection
    // No cell was chosen by the user, so the current cell, still in row 0, decides which row goes.
    w.rules().SpeedButton(2).userClick();
    std::vector<Row> expected = numberedRules(3);
    expected.erase(expected.begin());
    EXPECT_EQ(w.rows(), expected);
}

// --- Scrolling

TEST(RuleTableWheel, ScrollsByRowsWithoutMovingTheCurrentRow) {
    RulesWorld w;
    w.open();
    w.load(numberedRules(3));
    w.table().userSelectCell(0, 1);
    w.table().userWheel(-1);  // up at the top: nothing
    EXPECT_EQ(w.table().TopRow, 0);
    // The top row is not held back at the last rule: with three rows it goes from 0 to 5, then
    // back to 3, and 3 - 9 stops at 0.
    w.table().userWheel(5);  // down past the end: the rows scroll out of view
    EXPECT_EQ(w.table().TopRow, 5);
    w.table().userWheel(-2);
    EXPECT_EQ(w.table().TopRow, 3);
    w.table().userWheel(-9);
    EXPECT_EQ(w.table().TopRow, 0);
    // The wheel moves the view alone. The current row and the selection stay on row 1, which
    // matters because a delete acts on them and not on what is in view.
    EXPECT_EQ(w.table().row(), 1);
    EXPECT_EQ(w.table().selectionTop(), 1);
    EXPECT_EQ(w.table().selectionBottom(), 1);
}

// --- The window

TEST(RulesEditorWindow, LaysOutItsBandStripAndTable) {
    RulesWorld w;
    TForm4& f = w.rules();
    EXPECT_EQ(f.clientWidth(), 931);
    EXPECT_EQ(f.clientHeight(), 707);
    ui::Control& band = f.Panel(1);
    EXPECT_EQ(band.Height, 325);
    EXPECT_EQ(band.Width, 931);
    EXPECT_EQ(f.Panel(2).Left, 0);
    EXPECT_EQ(f.Panel(2).Top, 325);
    EXPECT_EQ(f.Panel(2).Width, 17);
    const ui::StringGrid& g = f.ruleTable();
    EXPECT_EQ(g.Left, 17);
    EXPECT_EQ(g.Top, 325);
    // The table takes what the strip and the band leave: 931 - 17 = 914 wide and 707 - 325 = 382
    // high.
    EXPECT_EQ(g.Width, 914);
    EXPECT_EQ(g.Height, 382);
    EXPECT_EQ(g.colCount(), 6);
    EXPECT_EQ(g.rowCount(), 1);
    EXPECT_EQ(g.FixedRows, 0);
    EXPECT_FALSE(g.Editing);
    EXPECT_TRUE(g.RangeSelect);
    for (int box = 1; box <= 4; ++box) {
        EXPECT_EQ(f.ComboBox(box).DropDownCount, 20);
        EXPECT_EQ(f.ComboBox(box).Width, 300);
        EXPECT_EQ(f.ComboBox(box).parent(), &band);
    }
    EXPECT_EQ(f.ComboBox(2).Left, 318);
    EXPECT_EQ(f.ComboBox(3).Top, 172);
    EXPECT_EQ(f.SpeedButton(2).Top, 243);
    EXPECT_EQ(f.Label(1).Left, 18);
    EXPECT_FALSE(f.Edit(1).Visible);
    for (int m = 2; m <= 33; ++m) EXPECT_FALSE(f.Memo(m).Visible) << m;
    // The table follows the window.
    f.setClientWidth(1000);
    f.setClientHeight(800);
    // Passes the new window size on to the controls. The strip keeps its 17 and the band its 325,
    // so the table becomes 1000 - 17 = 983 wide and 800 - 325 = 475 high.
    f.realign();
    EXPECT_EQ(g.Width, 983);
    EXPECT_EQ(g.Height, 475);
    // Closing hides it and keeps the table.
    w.open();
    w.write("A", "a", "B", "b");
    f.close();
    EXPECT_FALSE(f.Visible);
    // Read through the reference taken before the close: the window is hidden and not destroyed,
    // so the written rule is still there.
    EXPECT_EQ(g.cell(0, 0), "A");
}

}  // namespace
}  // namespace quotaris
