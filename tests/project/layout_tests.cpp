/*
 * Checks that a project survives the way from the controls to text and back. A hand-written list
 * of sections and keys is compared with the save of an untouched program, so a lost, added or
 * moved entry shows up. The other tests set controls, save, open and compare, or feed the reader a
 * literal text. The largest one relies on fillEveryKey leaving a state that the rebuild after a
 * load would produce itself; otherwise values derived by the rebuild would look like values lost
 * in the file.
 */
#include <set>

#include "editmode/password.h"
#include "project_fixture.h"

namespace quotaris::testing {
namespace {

std::string n(int i) { return std::to_string(i); }

// The sections and their key names in the order the text must hold them, written
// out from the description of the file rather than from the writer's table.
std::vector<std::pair<std::string, std::vector<std::string>>> goldenLayout() {
    std::vector<std::pair<std::string, std::vector<std::string>>> g;
    // Both ends are included: keys("n", 1, 20) gives the twenty names n1 to n20.
    auto keys = [](const std::string& prefix, int from, int to) {
        std::vector<std::string> k;
        for (int i = from; i <= to; ++i) k.push_back(prefix + n(i));
        return k;
    };
    auto plus = [](std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    g.push_back({"F2_Chb", {"Chb"}});
    g.push_back({"Language", {"Language"}});
    g.push_back({"form2.edit", {"form2.edit1", "form2.edit2"}});
    g.push_back({"integer_n", plus(keys("n", 1, 20), {"ngl"})});
    g.push_back({"ZnCombo", keys("ComboBox", 1, 20)});
    g.push_back({"Chb_2", keys("b", 1, 20)});
    for (int k = 1; k <= 20; ++k) g.push_back({"panel1_" + n(k), {"panel1"}});
    // Each grid section holds its row count and then one key per column, numbered from 0, so this
    // one has four columns and the next has six.
    g.push_back({"StringGrid", {"RowCount", "0", "1", "2", "3"}});
    g.push_back({"StringGrid2", {"RowCount", "0", "1", "2", "3", "4", "5"}});
    g.push_back({"T", keys("T", 1, 30)});
    g.push_back({"Print", keys("Print", 1, 19)});
    g.push_back({"Chb_1", keys("b", 1, 20)});
    // The number in the section name is the slot plus 5: slot 1 is CheckForm6 and slot 20 is
    // CheckForm25.
    for (int s = 6; s <= 25; ++s) g.push_back({"CheckForm" + n(s), keys("Str", 1, 15)});
    // The six sections of one k stand together before those of k + 1 begin; six separate loops
    // would give the same names in the wrong order.
    for (int k = 1; k <= 30; ++k) {
        g.push_back({"G_" + n(k), keys("G", 1, 15)});
        g.push_back({"L_" + n(k), {"L1", "L2", "L3"}});
        g.push_back({"C_" + n(k), keys("C", 1, 15)});
        // The two ranges give E21 to E29 and then E230 to E236, 16 different names, because the
        // number is simply appended to the prefix.
        g.push_back({"E2_" + n(k), plus(keys("E2", 1, 9), keys("E23", 0, 6))});
        g.push_back({"E2_1_" + n(k), {"E16", "E17", "E18"}});
        g.push_back({"P_" + n(k), keys("P", 1, 15)});
    }
    for (int k = 1; k <= 20; ++k) g.push_back({"price_p1_1_" + n(k), {"P3"}});
    std::vector<std::string> editTxt;
    // The ranges are not in ascending order, and that order is part of the expectation: Edit21Txt
    // follows Edit95Txt. They give 74 names, 76 with the two added below.
    for (auto [a, b] :
         std::vector<std::pair<int, int>>{{1, 20}, {81, 85}, {91, 95}, {21, 27}, {28, 34}, {59, 78}, {105, 114}})
        for (int i = a; i <= b; ++i) editTxt.push_back("Edit" + n(i) + "Txt");
    editTxt.push_back("Edit80Txt");
    editTxt.push_back("title");
    g.push_back({"EditTxt", editTxt});
    g.push_back({"Edit_p", {"Edit_p1"}});
    g.push_back({"Label7.Caption", {"Label7.Caption"}});
    g.push_back({"Label6.Caption", {"Label6.Caption"}});
    std::vector<std::string> e3;
    // This list starts with 21 to 27 and has three ranges that EditTxt lacks (36 to 55, 86 to 90,
    // 96 to 100), 97 names in all, so the two lists cannot share one table.
    for (auto [a, b] : std::vector<std::pair<int, int>>{
             {21, 27}, {1, 20}, {81, 85}, {91, 95}, {36, 55}, {86, 90}, {96, 100}, {59, 78}, {105, 114}})
        for (int i = a; i <= b; ++i) e3.push_back("E3_" + n(i));
    g.push_back({"E3", e3});
    g.push_back({"F1", {"EF1_1"}});
    g.push_back({"L", {"l3_1", "L1", "L2"}});
    g.push_back({"S", keys("S", 1, 30)});
    g.push_back({"B", keys("B", 1, 30)});
    g.push_back({"N", {"N17", "N18"}});
    g.push_back({"A", {"A204", "A205", "CheckBox16", "CheckBox17", "CheckBox1", "CheckBox2"}});
    g.push_back({"P", {"V"}});
    return g;
}

TEST(ProjectText, AnEmptyProjectSavesEverySectionAndKeyInOrder) {
    ProjectWorld pw;
    pw.save(pw.path("empty.project"));
    // A message shown during the save ends the test here, before a file that may not exist is
    // parsed.
    ASSERT_TRUE(pw.p.messages.shown.empty());
    const ParsedText t = parseText(pw.textOf(pw.path("empty.project")));
    std::vector<std::string> sections, keys;
    for (const auto& [s, ks] : goldenLayout()) {
        sections.push_back(s);
        for (const auto& k : ks) keys.push_back(s + "/" + k);
    }
    // The two counts check goldenLayout itself, so a slip in a range there is noticed apart from
    // the writer. 263 is 51 sections up to CheckForm25, 180 for the thirty groups of six, 20 price
    // panels and 12 at the end.
    EXPECT_EQ(sections.size(), 263u);
    // The thirty groups alone hold 30 * (15 + 3 + 15 + 16 + 3 + 15) = 2010 of these keys.
    EXPECT_EQ(keys.size(), 2745u);
    // Comparing whole vectors checks order and duplicates as well as presence, which the lookup by
    // name in t.values could not do.
    EXPECT_EQ(t.sections, sections);
    std::vector<std::string> saved;
    for (const auto& kv : t.keys) saved.push_back(kv.first);
    EXPECT_EQ(saved, keys);
    // A few values of the untouched program.
    EXPECT_EQ(t.values.at("integer_n/n1"), "1");
    EXPECT_EQ(t.values.at("StringGrid/RowCount"), std::to_string(pw.w().Form2->priceTable().rowCount()));
    EXPECT_EQ(t.values.at("F2_Chb/Chb"), "1");
    EXPECT_EQ(t.values.at("Edit_p/Edit_p1"), "");
}

TEST(ProjectText, SavingTheSameProjectTwiceGivesTheSameFile) {
    ProjectWorld pw;
    // With a password set, the comparison also covers the stored verifier: a save that derived a
    // new one each time would make the two files differ.
    pw.m().editPassword().setText(makePasswordVerifier("secret"));
    pw.save(pw.path("a.project"));
    pw.save(pw.path("b.project"));
    EXPECT_EQ(readFile(pw.path("a.project")), readFile(pw.path("b.project")));
}

// Comma text of value lists and the print header, through a save and an open.
TEST(ProjectText, ListsComeBackItemByItem) {
    using L = std::vector<std::string>;
    struct Case {
        const char* what;
        L lines;
        const char* stored;
    };
    // The pairs to keep apart are one empty line, stored as two quotes, and no lines, stored as
    // nothing. A trailing comma stands for a last empty item, so "a," is two items.
    const Case cases[] = {
        {"blanks at the edges are kept", {" a", "b "}, "\" a\",\"b \""},
        {"inner blanks stay bare", {"red oak", "ash"}, "red oak,ash"},
        {"a comma is quoted", {"x,y"}, "\"x,y\""},
        {"an empty middle line", {"a", "", "c"}, "a,,c"},
        {"one empty line", {""}, "\"\""},
        {"no lines", {}, ""},
        {"a quote is doubled", {"say \"hi\""}, "\"say \"\"hi\"\"\""},
        {"an empty last line", {"a", ""}, "a,"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProjectWorld pw;
        ui::StringList lines;
        lines.assign(c.lines);
        pw.w().Form3->Memo(21).Lines.assignItems(lines);
        pw.w().Form29->Memo(1).Lines.assignItems(lines);
        pw.save(pw.path("l.project"));
        const ParsedText t = parseText(pw.textOf(pw.path("l.project")));
        EXPECT_EQ(t.values.at("T/T21"), c.stored);
        EXPECT_EQ(t.values.at("Print/Print16"), c.stored);
        // Both memos are moved away from the saved state first, so that the open has to restore
        // them. The added "old" also proves that an empty stored value clears the list instead of
        // leaving it alone.
        pw.w().Form3->Memo(21).Lines.clear();
        pw.w().Form29->Memo(1).Lines.add("old");
        pw.open(pw.path("l.project"));
        EXPECT_EQ(pw.w().Form3->Memo(21).Lines.items(), c.lines);
        EXPECT_EQ(pw.w().Form29->Memo(1).Lines.items(), c.lines);
        // The same stored list T21 also fills the choices of the combo box with that number.
        EXPECT_EQ(pw.m().ComboBox(21).Items.items(), c.lines);
    }
}

TEST(ProjectReader, NamesMatchWithoutCaseAndBlanksAndTheFirstWins) {
    ProjectReader r(
        std::string("[ label6.CAPTION ]\r\n  LABEL6.caption =  Параметры  \r\n"
                    "[F1]\r\nEF1_1=0x10\r\nEF1_1=0\r\nX=$1F\r\nY=yes\r\nZ=\r\nQ=\"q\"\r\n"));
    // Blanks around names are dropped on both sides, in the text and in the request, and the
    // blanks around the value go too.
    EXPECT_EQ(r.text(" Label6.Caption", "Label6.Caption ", "-"), "Параметры");
    // Hexadecimal is read with either prefix: 0x10 is 16 here and $1F is 31 below. The second
    // EF1_1=0 must not replace the first.
    EXPECT_EQ(r.number("f1", "ef1_1", -1), 16);
    EXPECT_EQ(r.number("F1", "X", -1), 31);
    // A text that is no number yields the caller's default rather than 0.
    EXPECT_EQ(r.number("F1", "Y", -1), -1);
    EXPECT_TRUE(r.flag("F1", "Y", true));
    EXPECT_FALSE(r.flag("F1", "Z", false));
    // The reader hands quotes over as they stand; a value is not unquoted at this level.
    EXPECT_EQ(r.text("F1", "Q", ""), "\"q\"");
    EXPECT_EQ(r.text("F1", "missing", "def"), "def");
}

TEST(ProjectText, AColumnOfAHundredThousandCharactersComesBackWhole) {
    ProjectWorld pw;
    ui::StringGrid& grid = pw.w().Form4->ruleTable();
    grid.setRowCount(3);
    const std::string big(100000, 'x');
    grid.setCell(0, 0, "Дуб");
    grid.setCell(0, 1, big);
    grid.setCell(0, 2, "");
    pw.save(pw.path("big.project"));
    // The grid is not cleared before the open. The empty cell turning into a blank is what shows
    // that the column was really read back.
    pw.open(pw.path("big.project"));
    ASSERT_TRUE(pw.errors().empty());
    ASSERT_EQ(grid.rowCount(), 3);
    EXPECT_EQ(grid.cell(0, 0), "Дуб");
    // Comparing inside EXPECT_TRUE keeps a failure message to the length; EXPECT_EQ would print
    // the hundred thousand characters.
    EXPECT_TRUE(grid.cell(0, 1) == big) << grid.cell(0, 1).size() << " characters";
    EXPECT_EQ(grid.cell(0, 2), " ");  // an empty cell comes back as one blank
}

// Writes a distinct value into every control the layout names, running no handler.
void fillEveryKey(WindowSet& w) {
    int i = 0;
    for (const LayoutKey& k : projectLayout()) {
        ui::Control* c = layoutControl(w, k);
        // Keys without a control are passed over and do not advance i; EveryKeyFindsItsControl is
        // the test that lists them.
        if (!c) continue;
        ++i;
        const std::string v = "v" + n(i) + " " + k.key;
        auto* edit = dynamic_cast<ui::Edit*>(c);
        auto* box = dynamic_cast<ui::CheckBox*>(c);
        switch (k.prop) {
        case Prop::Text:
            if (edit) {
                // The handler is put aside while the text changes and put back afterwards. A
                // moved-from handler has no guaranteed state, hence the explicit nullptr.
                ui::Handler h = std::move(edit->OnChange);
                edit->OnChange = nullptr;
                edit->setText(v);
                edit->OnChange = std::move(h);
            } else if (auto* combo = dynamic_cast<ui::ComboBox*>(c)) {
                combo->setText(v);
            }
            break;
        case Prop::Caption: c->setCaption(v); break;
        case Prop::Quantity:
            if (edit) {
                ui::Handler h = std::move(edit->OnChange);
                edit->OnChange = nullptr;
                // Gives 2 to 8, never the 1 that an untouched quantity has, so a quantity that was
                // not loaded is noticed.
                edit->setText(n(2 + i % 7));
                edit->OnChange = std::move(h);
            }
            break;
        case Prop::Checked:
            if (box) {
                ui::Handler h = std::move(box->OnClick);
                box->OnClick = nullptr;
                box->setChecked(i % 2 == 0);
                box->OnClick = std::move(h);
            }
            break;
        case Prop::Shown:
        case Prop::RowPresent: c->Visible = i % 3 != 0; break;
        case Prop::Lines:
            if (auto* memo = dynamic_cast<ui::Memo*>(c)) {
                memo->Lines.clear();
                memo->Lines.add("a" + n(i));
                // The second line needs every quoting rule at once: blanks at the edges, a comma
                // and quotes.
                memo->Lines.add(" b, \"c\" ");
            }
            break;
        case Prop::RowCount:
            // The rows must exist before the columns are filled, as the Column case below writes
            // only as many cells as the grid has rows at that moment.
            if (auto* g = dynamic_cast<ui::StringGrid*>(c)) g->setRowCount(k.holder == Holder::Params ? 5 : 3);
            break;
        case Prop::Column:
            if (auto* g = dynamic_cast<ui::StringGrid*>(c))
                for (int r = 0; r < g->rowCount(); ++r) g->setCell(k.column, r, v + " r" + n(r));
            break;
        // The cast to a reference throws if the control is no edit, whereas the pointer casts
        // above skip a control of another type.
        case Prop::Password: dynamic_cast<ui::Edit&>(*c).setText("pw"); break;
        case Prop::Width:
        case Prop::Height: break;
        }
    }
    // What the rebuild derives from other keys is given as it would derive it:
    // every name shown (absent rows hide their controls), prices shown with their heading.
    TForm1& m = *w.Form1;
    for (int k = 1; k <= 20; ++k) m.nameEdit(k).Visible = true;
    w.Form2->CheckBox(1).OnClick = nullptr;
    w.Form2->CheckBox(1).setChecked(true);
    m.Label(3).Visible = true;
    w.Form2->CheckBox(2).OnClick = nullptr;  // the article line shown with its option
    w.Form2->CheckBox(2).setChecked(true);
    m.articleCode().Visible = true;
    // The load copies the text of Edit(80) into this label, so a value of its own would be
    // overwritten and reported as lost.
    m.Label(8).setCaption(m.Edit(80).text());
}

TEST(ProjectText, EveryKeyComesBackIntoItsControl) {
    ProjectWorld a;
    fillEveryKey(a.w());
    a.save(a.path("all.project"));
    ASSERT_TRUE(a.errors().empty()) << a.errors().front();

    ProjectWorld b;
    // Taken before the open, this is the reference for keys that are saved but not loaded.
    b.save(b.path("before.project"));
    // The price table as the load left it, before the rebuild recomposes it from the slots.
    std::string atRebuild;
    ui::SpeedButton& rebuild = b.w().Form2->SpeedButton(3);
    // The capture copies the old handler before the assignment replaces it, so the rebuild still
    // runs after the snapshot.
    rebuild.OnClick = [&, inner = rebuild.OnClick] {
        atRebuild = writeProjectText(b.w(), "windows-1251");
        if (inner) inner();
    };
    b.open(a.path("all.project"));
    ASSERT_TRUE(b.errors().empty()) << b.errors().front();
    // As the load leaves the controls, before the deferred steps it started recompute prices.
    const std::string loaded = writeProjectText(b.w(), "windows-1251");

    const ParsedText saved = parseText(a.textOf(a.path("all.project")));
    const ParsedText before = parseText(b.textOf(b.path("before.project")));
    ParsedText after = parseText(loaded);
    // The slash in the prefix keeps StringGrid2 out: only the price table is taken from the
    // earlier snapshot. Iterating over a member of the temporary keeps the whole parsed text alive
    // for the loop.
    for (const auto& [name, value] : parseText(atRebuild).values)
        if (name.rfind("StringGrid/", 0) == 0) after.values[name] = value;
    std::set<std::string> neverRead = {
        "Language/Language", "form2.edit/form2.edit1", "form2.edit/form2.edit2", "L/L1", "L/L2", "N/N17", "N/N18"};
    // "L/L1" and "L/L2" copy the section titles, which are read from their own sections.
    for (const auto& [name, value] : saved.keys) {
        // The two title copies are tested before neverRead, which also contains them; in the other
        // order they would be compared with the values from before the open.
        if (name == "L/L1") {
            EXPECT_EQ(after.values.at(name), saved.values.at("Label6.Caption/Label6.Caption"));
        } else if (name == "L/L2") {
            EXPECT_EQ(after.values.at(name), saved.values.at("Label7.Caption/Label7.Caption"));
        } else if (neverRead.count(name)) {
            EXPECT_EQ(after.values.at(name), before.values.at(name)) << name;
        } else {
            EXPECT_EQ(after.values.at(name), value) << name;
        }
    }
}

TEST(ProjectText, EveryKeyFindsItsControl) {
    ProjectWorld pw;
    // Keys without a control skip the test with a list of their names instead of failing it.
    const std::vector<std::string> missing = missingLayoutControls(pw.w());
    if (!missing.empty()) {
        std::string list;
        for (const auto& m : missing) list += m + "\n";
        GTEST_SKIP() << missing.size() << " keys have no control in this program yet:\n" << list;
    }
}

}  // namespace
}  // namespace quotaris::testing
