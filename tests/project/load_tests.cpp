/*
 * Checks what happens between choosing a project file and a usable program: the order in which
 * keys reach the controls, the ticks that set off handlers, the rebuild that follows, and the
 * staged load step with its clean-up. Most tests write a small project text, open it in a
 * ProjectWorld and look at the controls. Where an intermediate state matters, a test replaces or
 * wraps a control's handler and takes its snapshot there. Such a probe runs only if the loaded
 * value differs from the present one, so the texts are chosen to change the probed control.
 */
#include <functional>

#include "editmode/password_windows.h"
#include "options/option_dialog_a.h"
#include "shell/catalog.h"
#include "project_fixture.h"

namespace quotaris::testing {
namespace {

std::string n(int i) { return std::to_string(i); }

// Row 2 shown as the option slot "Фурнитура" with these options present.
void showOptionSlot2(ProjectWorld& pw, const std::vector<std::string>& options) {
    TForm1& m = pw.m();
    m.nameEdit(2).setText("Фурнитура");
    m.nameEdit(2).Visible = true;
    // An option slot shows the choose button in place of the value box; both are set so that the
    // row is saved as one kind only.
    m.valueBox(2).Visible = false;
    m.chooseButton(2).Visible = true;
    OptionDialog& d = pw.w().optionDialog(2);
    for (std::size_t i = 0; i < options.size(); ++i) {
        // Options count from 1 and the vector from 0. Options beyond the given captions are left
        // as they are.
        d.option(static_cast<int>(i) + 1).setCaption(options[i]);
        d.option(static_cast<int>(i) + 1).Visible = true;
    }
}

// Opens a plain project text written in the project code page.
void openText(ProjectWorld& pw, const std::string& text, const std::string& name = "p.ini") {
    writeProject(pw.path(name), text);
    pw.open(pw.path(name));
}

// What the load's order guarantees the handlers see, probed at the moment they run.
TEST(LoadOrder, HandlersSeeWhatWasReadBeforeThem) {
    ProjectWorld pw;
    TForm1& m = pw.m();
    TForm2& params = *pw.w().Form2;
    // The probes start empty, so a handler that never ran fails its comparison. The exception is
    // valueAtYesNo, which is expected to be empty; quantityAtYesNo, set in the same handler,
    // proves that the handler ran.
    std::string prefixAtTick, printPriceAtShowPrice, quantityAtYesNo, valueAtYesNo;
    std::vector<std::string> valueListsAtTick;
    params.CheckBox(16).OnClick = [&] { prefixAtTick = params.Edit(204).text(); };
    // Kept as text, "1" or "0", so that a handler that did not run can be told from an unticked
    // box.
    params.CheckBox(1).OnClick = [&] { printPriceAtShowPrice = pw.w().Form29->CheckBox(1).checked() ? "1" : "0"; };
    m.CheckBox(1).OnClick = [&] {
        quantityAtYesNo = m.Edit(118).text();
        valueAtYesNo = m.ComboBox(2).text();
    };
    // Slot 3 reads its ticks from CheckForm8, and Str2 there is option 2.
    pw.w().optionDialog(3).option(2).OnClick = [&] { valueListsAtTick = pw.w().Form3->Memo(4).Lines.items(); };
    // The sections stand in a different order from the one the load must follow: the chosen value
    // comes first here and is applied last, and the tick b1 stands before the quantity n1. Reading
    // the text from top to bottom would fail the expectations below.
    openText(pw,
             "[ZnCombo]\r\nComboBox2=Дуб\r\n[Chb_2]\r\nb1=1\r\n[integer_n]\r\nn1=3\r\n[T]\r\nT4=x,y\r\n"
             "[Print]\r\nPrint18=0\r\n[CheckForm8]\r\nStr2=1\r\n[EditTxt]\r\nEdit1Txt=Фасад\r\n"
             "[A]\r\nA204=PRE-\r\nCheckBox16=1\r\nCheckBox1=0\r\n");
    EXPECT_EQ(prefixAtTick, "PRE-");                                    // affix texts before their options
    EXPECT_EQ(printPriceAtShowPrice, "0");                              // "Print18" before ShowPrice
    EXPECT_EQ(quantityAtYesNo, "3");                                    // quantities before yes/no ticks
    EXPECT_EQ(valueAtYesNo, "");                                        // chosen values last
    EXPECT_EQ(valueListsAtTick, (std::vector<std::string>{"x", "y"}));  // value lists before option ticks
    // The value that was still missing when the tick's handler ran has arrived by the end.
    EXPECT_EQ(m.ComboBox(2).text(), "Дуб");
    EXPECT_TRUE(m.CheckBox(1).checked());
}

// The same order with the windows' own handlers.
TEST(LoadOrder, ConsequencesWithTheRealHandlers) {
    struct Case {
        const char* what;
        std::string text;
        std::function<void(ProjectWorld&)> check;
    };
    const std::vector<Case> cases = {
        {"a ticked prefix is in the article at once", "[A]\r\nA204=PRE-\r\nCheckBox16=1\r\n",
         [](ProjectWorld& pw) {
             EXPECT_EQ(pw.m().articleCode().text().rfind("PRE-", 0), 0u) << pw.m().articleCode().text();
             EXPECT_TRUE(pw.w().Form2->Edit(204).Enabled);
         }},
        {"ShowPrice turned off overrides Print18", "[Print]\r\nPrint18=1\r\n[A]\r\nCheckBox1=0\r\n",
         [](ProjectWorld& pw) {
             // Print18=1 ticks the print option first. Turning ShowPrice off then runs its
             // handler, which unticks it again; in the other order the stored 1 would stand.
             EXPECT_FALSE(pw.w().Form29->CheckBox(1).checked());
             EXPECT_FALSE(pw.m().Label(3).Visible);
         }},
        {"an unchanged ShowPrice leaves Print18 as stored", "[Print]\r\nPrint18=0\r\n[A]\r\nCheckBox1=1\r\n",
         [](ProjectWorld& pw) { EXPECT_FALSE(pw.w().Form29->CheckBox(1).checked()); }},
        {"values come last and stand",
         "[EditTxt]\r\nEdit1Txt=Цвет\r\n[T]\r\nT1=Белый,Дуб\r\n[ZnCombo]\r\nComboBox1=Дуб\r\n",
         [](ProjectWorld& pw) {
             EXPECT_EQ(pw.m().ComboBox(1).text(), "Дуб");
             // The list T1 becomes the choices of the combo box, and filling them must not cost it
             // the value from ZnCombo.
             EXPECT_EQ(pw.m().ComboBox(1).Items.items(), (std::vector<std::string>{"Белый", "Дуб"}));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProjectWorld pw;
        openText(pw, c.text);
        // Lets the deferred steps run as well, so the checks hold for the settled program and not
        // just for the moment after the load.
        pw.p.advance(2000);
        EXPECT_TRUE(pw.errors().empty());
        c.check(pw);
    }
}

TEST(LoadOrder, TheSecondReadOfThePricePanelDecides) {
    struct Case {
        const char* p3;
        const char* panel1;
        bool shown;
    };
    // Both keys set the same panel, and the two cases contradict each other in opposite ways.
    // Showing the panel if either key is 1 would fail the second case, and requiring both would
    // fail the first.
    for (const Case& c : {Case{"0", "1", true}, Case{"1", "0", false}}) {
        ProjectWorld pw;
        openText(pw, std::string("[price_p1_1_4]\r\nP3=") + c.p3 + "\r\n[panel1_4]\r\npanel1=" + c.panel1 + "\r\n");
        EXPECT_EQ(pw.w().optionDialog(4).Panel(1).Visible, c.shown) << c.p3 << c.panel1;
    }
}

// Each changed tick runs its option's handler to its end before the next key is
// read; a handler that unticks another (a rule and the untick step) nests.
TEST(RestoreOptionTicks, ChainsRunOneByOneAndOnlyForChangedTicks) {
    ProjectWorld pw;
    OptionDialog& d = pw.w().optionDialog(2);
    // Each entry is the option's number and its state when the handler began, so "3-" means that
    // option 3 had just been unticked.
    std::vector<std::string> runs;
    for (int j = 1; j <= kOptions; ++j)
        d.option(j).OnClick = [&, j] {
            runs.push_back(n(j) + (d.option(j).checked() ? "+" : "-"));
            // Option 1 excludes option 3 while it is ticked.
            if (j == 1 && d.option(1).checked()) d.option(3).Enabled = false;
            // Unticking runs this handler again before the outer call returns. The inner call
            // finds option 3 unticked and goes no further, so the nesting ends after one level.
            if (d.option(3).checked() && !d.option(3).Enabled) d.option(3).setChecked(false);
        };
    // The quantities are read right after the ticks: look at the ticks there.
    std::vector<std::string> runsAtEnd;
    std::vector<bool> ticksAtEnd;
    // An untouched quantity is 1, so the n1=2 below is a change and sets off this probe.
    pw.m().Edit(118).OnChange = [&] {
        runsAtEnd = runs;
        for (int j = 1; j <= 5; ++j) ticksAtEnd.push_back(d.option(j).checked());
    };
    openText(pw,
             "[CheckForm7]\r\nStr1=1\r\nStr2=0\r\nStr3=1\r\nStr4=yes\r\nStr5=5\r\n"
             "[integer_n]\r\nn1=2\r\n");
    // Option 3 is ticked, its handler unticks it at once (nested), then option 5.
    EXPECT_EQ(runsAtEnd, (std::vector<std::string>{"1+", "3+", "3-", "5+"}));
    // Str2=0 changes nothing and so leaves no entry in runs. Str4=yes does not tick its option,
    // while Str5=5 does: a number other than 0 counts as ticked.
    EXPECT_EQ(ticksAtEnd, (std::vector<bool>{true, false, false, false, true}));

    // A project without any tick keys must not run a single option handler, since no tick changes.
    ProjectWorld none;
    int count = 0;
    for (int k = 1; k <= 20; ++k)
        for (int j = 1; j <= kOptions; ++j) none.w().optionDialog(k).option(j).OnClick = [&] { ++count; };
    openText(none, "[EditTxt]\r\nEdit80Txt=x\r\n");
    EXPECT_EQ(count, 0);
}

// A project with an option slot whose block rows carry article cells, saved under
// one interface language and opened under another: the rows keep their cells.
// With the dialogs' own tick chains: a rule of slot 2 between options 1 and 3.
TEST(RestoreOptionTicks, TheRuleDecidesNotTheOrderOfTheKeys) {
    // The sides of the rule are option captions from C_2: A is option 1 and C is option 3.
    struct Case {
        const char* what;
        const char* sideA;
        const char* sideB;
        std::vector<bool> ticks;  // options 1 and 3 after the restore
        int option3Runs;
    };
    // Str1 is applied before Str3 in both cases. If A excludes C, option 3 is ticked and unticked
    // again, which makes two runs. If C excludes A, ticking option 3 runs once and takes the tick
    // from option 1.
    const Case cases[] = {
        {"option 1 excludes option 3", "A", "C", {true, false}, 2},
        {"option 3 excludes option 1", "C", "A", {false, true}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProjectWorld pw;
        OptionDialog& d = pw.w().optionDialog(2);
        int option3Runs = 0;
        // Runs of option 3 before the load are not counted. Chb=0 in the text changes Form2's
        // CheckBox(3), whose handler switches the counting on.
        bool counting = false;
        // Only wrapped, not replaced: the dialog's own handler has to run, as it is the one that
        // applies the rule.
        d.option(3).OnClick = [&, inner = d.option(3).OnClick] {
            if (counting) ++option3Runs;
            if (inner) inner();
        };
        pw.w().Form2->CheckBox(3).OnClick = [&, inner = pw.w().Form2->CheckBox(3).OnClick] {
            counting = true;  // the load has begun
            if (inner) inner();
        };
        std::vector<bool> ticks;
        bool option3Enabled = true;
        pw.m().Edit(118).OnChange = [&, inner = pw.m().Edit(118).OnChange] {
            // Only the first change is recorded, the one made right after the ticks were restored;
            // later changes of the quantity must not overwrite it.
            if (ticks.empty()) {
                ticks = {d.option(1).checked(), d.option(3).checked()};
                option3Enabled = d.option(3).Enabled;
            }
            if (inner) inner();
        };
        // Slot 2 is named "Опции" and set up as an option slot with three options, A, B and C. The
        // single row of StringGrid2 names that slot in columns 0 and 3 and the two options in
        // columns 1 and 4.
        openText(pw, std::string("[F2_Chb]\r\nChb=0\r\n[EditTxt]\r\nEdit2Txt=Опции\r\n[E3]\r\nE3_2=1\r\n"
                                 "[S]\r\nS2=1\r\n[B]\r\nB2=0\r\n[C_2]\r\nC1=A\r\nC2=B\r\nC3=C\r\n"
                                 "[G_2]\r\nG1=1\r\nG2=1\r\nG3=1\r\n[StringGrid2]\r\nRowCount=1\r\n0=Опции\r\n1=") +
                         c.sideA + "\r\n2=-\r\n3=Опции\r\n4=" + c.sideB +
                         "\r\n5=\r\n[CheckForm7]\r\nStr1=1\r\nStr3=1\r\n[integer_n]\r\nn1=2\r\n");
        EXPECT_EQ(ticks, c.ticks);
        EXPECT_EQ(option3Runs, c.option3Runs);
        // Where option 3 loses, it must also be disabled, not merely unticked.
        if (c.option3Runs == 2) {
            EXPECT_FALSE(option3Enabled);
        }
    }
}

TEST(Rebuild, BlockRowsComeIntoTheInterfaceLanguageWithTheirArticleCells) {
    const char* languages[] = {"Русский", "English", "中国人"};
    // All nine pairs are tried, including the three where both languages are the same and the
    // markers must simply stay.
    for (const char* saved : languages)
        for (const char* opened : languages) {
            SCOPED_TRACE(std::string(saved) + " -> " + opened);
            ProjectWorld a;
            a.w().Form40->ComboBox(1).setText(saved);
            a.w().Form40->switchToLanguageOfBox();
            showOptionSlot2(a, {"Ручки"});
            ui::StringGrid& g = a.w().Form2->priceTable();
            // The table gets its block rows from the slot shown just before, so the slot has to be
            // set up first.
            a.w().Form2->rebuildPriceTable();
            a.p.advance(500);
            const Language from = *languageNamed(saved);
            int blockRows = 0;
            for (int r = 1; r < g.rowCount(); ++r) {
                // The article cells are given texts that do not depend on the language, so they
                // can be recognised after the marker beside them has been translated.
                if (g.cell(1, r) == blockStartMarker()[from]) g.setCell(2, r, "BEG"), ++blockRows;
                if (g.cell(1, r) == blockEndMarker()[from]) g.setCell(2, r, "END"), ++blockRows;
            }
            // Exactly one start row and one end row must have been marked; without them the saved
            // project would have nothing to check.
            ASSERT_EQ(blockRows, 2);
            a.save(a.path("b.project"));

            ProjectWorld b;
            // The second program is switched before the open, as the markers are renamed into the
            // language in use at that time.
            b.w().Form40->ComboBox(1).setText(opened);
            b.w().Form40->switchToLanguageOfBox();
            b.open(a.path("b.project"));
            b.p.advance(1000);
            const Language to = *languageNamed(opened);
            const ui::StringGrid& h = b.w().Form2->priceTable();
            // Both stay empty if no row carries the marker of the new language, so a marker left
            // untranslated fails below.
            std::string start, end;
            for (int r = 1; r < h.rowCount(); ++r) {
                if (h.cell(1, r) == blockStartMarker()[to]) start = h.cell(2, r);
                if (h.cell(1, r) == blockEndMarker()[to]) end = h.cell(2, r);
            }
            EXPECT_EQ(start, "BEG");
            EXPECT_EQ(end, "END");
        }
}

// Only whole cells equal to a marker are renamed, whatever their row.
TEST(Rebuild, OnlyCellsThatAreExactlyAMarkerAreRenamed) {
    ProjectWorld pw;
    pw.w().Form40->ComboBox(1).setText("English");
    pw.w().Form40->switchToLanguageOfBox();
    TForm1& m = pw.m();
    std::vector<std::string> cells;
    // The renaming runs before the table is rebuilt: look at it there.
    pw.w().Form2->SpeedButton(3).OnClick = [&] {
        const ui::StringGrid& g = pw.w().Form2->priceTable();
        for (int r = 1; r < 6; ++r) cells.push_back(g.cell(1, r));
    };
    (void)m;
    // Row 0 holds "V", so the five cells looked at begin with "-Начало блока-". The lower-case
    // "-конец блока-" and the " -End-" with a leading blank are no markers and stay; "-Конец
    // блока-" becomes "-End-".
    openText(pw, "[StringGrid]\r\nRowCount=6\r\n1=V,-Начало блока-,-конец блока-, -End-,-Конец блока-,-Beginning-\r\n");
    EXPECT_EQ(cells, (std::vector<std::string>{"-Beginning-", "-конец блока-", " -End-", "-End-", "-Beginning-"}));
}

TEST(Rebuild, ChineseMarkersSaveAsEnglishUnderACodePageWithoutThem) {
    ProjectWorld pw;
    ui::StringGrid& g = pw.w().Form2->priceTable();
    g.setCell(1, 1, "-开始-");
    g.setCell(1, 2, "-结束-");
    // A single character that is no marker has no English form and is saved as a question mark,
    // which shows that only whole markers are replaced.
    g.setCell(1, 3, "开");
    pw.save(pw.path("zh.project"));
    const ParsedText t = parseText(pw.textOf(pw.path("zh.project")));
    // The leading comma belongs to the cell of row 0; more rows may follow, hence a search and not
    // a comparison.
    EXPECT_NE(t.values.at("StringGrid/1").find(",-Beginning-,-End-,?"), std::string::npos)
        << t.values.at("StringGrid/1").substr(0, 80);
}

TEST(Rebuild, QuantityLayoutFollowsShowQuantity) {
    for (bool showQuantity : {true, false}) {
        SCOPED_TRACE(showQuantity);
        ProjectWorld pw;
        TForm1& m = pw.m();
        // Without the tick's own handler, the layout checked below can only come from the rebuild.
        pw.w().Form2->CheckBox(3).OnClick = nullptr;
        openText(pw, std::string("[F2_Chb]\r\nChb=") + (showQuantity ? "1" : "0") +
                         "\r\n[B]\r\nB1=1\r\nB2=0\r\n[S]\r\nS2=1\r\n[E3]\r\nE3_2=1\r\n");
        EXPECT_EQ(m.quantityEdit(1).Visible, showQuantity);
        EXPECT_EQ(m.SpeedButton(m.slot(1).plusButton).Visible, showQuantity);
        EXPECT_FALSE(m.quantityEdit(2).Visible);  // an option-dialog slot has none
        EXPECT_EQ(m.Panel(3).Visible, showQuantity);
        EXPECT_EQ(m.Panel(3).Left, m.Edit(118).Left - 5);
        EXPECT_EQ(m.Panel(3).Top, m.Panel(2).Top);
        // Slot 1 has a value box and slot 2 an option dialog. Both price edits follow the same
        // rule, although slot 2 has no visible quantity.
        for (int k : {1, 2}) {
            // With quantities, the price starts at the right edge of the plus button. Without them
            // it moves to 10 right of the left edge of button 184 for slot 1 and 185 for slot 2.
            const int expected =
                showQuantity ? m.SpeedButton(m.slot(k).plusButton).right() : m.SpeedButton(183 + k).Left + 10;
            EXPECT_EQ(m.priceEdit(k).Left, expected) << k;
            EXPECT_EQ(m.priceEdit(k).Top, m.valueBox(k).Top) << k;
        }
    }
}

TEST(Rebuild, CurrencyPrintDefaultsAndTitle) {
    ProjectWorld pw;
    TForm29& print = *pw.w().Form29;
    // An empty edit takes its default during the rebuild, while one holding only blanks counts as
    // filled. The two edits start out as one of each.
    print.Edit(6).setText("");
    print.Edit(11).setText("   ");
    openText(pw, "[P]\r\nV=EUR\r\n[EditTxt]\r\nEdit80Txt=Шкаф-купе\r\ntitle=Старый\r\n[Print]\r\nPrint10=\r\n");
    TForm1& m = pw.m();
    EXPECT_EQ(m.Label(10).caption(), "EUR");
    EXPECT_EQ(m.Label(2).caption(), "EUR");
    EXPECT_EQ(print.Edit(6).text(), "Старый");  // the heading as loaded, before it takes the edit's text
    EXPECT_EQ(print.Edit(11).text(), "   ");    // blanks are a text
    EXPECT_EQ(m.Label(8).caption(), "Шкаф-купе");

    ProjectWorld fresh;
    fresh.w().Form29->Edit(11).setText("");
    openText(fresh, "[P]\r\nV=USD\r\n");
    // The default is made from the price label and the loaded currency; the first program could
    // not show this, as its edit held blanks.
    EXPECT_EQ(fresh.w().Form29->Edit(11).text(), fresh.m().Label(3).caption() + " USD");
}

// A dialog of slots 21-30 left open through an open shows the new project's
// currency, and so do the hidden dialogs of both designs.
TEST(Rebuild, EveryDialogsCurrencyLabelTakesTheLoadedCurrency) {
    ProjectWorld pw;
    TForm1& m = pw.m();
    // S22=1 shows the choose button of slot 22, which the next line clicks to open the dialog.
    openText(pw, "[P]\r\nV=RUB\r\n[S]\r\nS22=1\r\n");
    m.chooseButton(22).userClick();
    OptionDialog& shown = pw.w().optionDialog(22);
    ASSERT_TRUE(shown.Visible);
    EXPECT_EQ(shown.Label(5).caption(), "RUB");

    // The second open happens with the dialog still on screen; the other file name keeps the first
    // project untouched.
    openText(pw, "[P]\r\nV=EUR\r\n[S]\r\nS22=1\r\n", "q.ini");
    EXPECT_TRUE(shown.Visible);
    for (int k = 1; k <= kSlots; ++k) {
        EXPECT_EQ(pw.w().optionDialog(k).Label(5).caption(), "EUR") << "slot " << k;
        // The load must neither close the open dialog nor bring up one of the hidden ones.
        EXPECT_EQ(pw.w().optionDialog(k).Visible, k == 22) << "slot " << k;
    }
    EXPECT_EQ(m.Label(10).caption(), "EUR");
}

TEST(Rebuild, EditModeComesBackAsItWas) {
    struct Case {
        const char* what;
        const char* password;
        bool enabled, passwordWindow, entered;
    };
    const Case cases[] = {
        {"no password: edit mode again at once", "", true, false, true},
        {"a password: asked for, main window waits", "pw", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProjectWorld pw;
        TForm1& m = pw.m();
        m.ToolBar1->Visible = true;
        // The handler is removed before the open because it would end edit mode, and then there
        // would be nothing to come back to.
        m.SpeedButton(78).OnClick = nullptr;  // edit mode stays on through the open
        bool entered = false;
        // Replaces the button's action, so the test sees only whether edit mode was entered again,
        // without its effects.
        m.Button(73).OnClick = [&] { entered = true; };
        openText(pw, std::string("[Edit_p]\r\nEdit_p1=") + c.password + "\r\n");
        // The password that counts is the one in the opened file. If there is one, the main window
        // stays disabled while the password window is up.
        EXPECT_EQ(m.Enabled, c.enabled);
        EXPECT_EQ(pw.w().Form47->Visible, c.passwordWindow);
        EXPECT_EQ(entered, c.entered);
        EXPECT_FALSE(pw.w().Form27->Visible);
    }
}

TEST(LoadStep, RunsOnceLeavesNoStagingFileAndKeepsTheFile) {
    // The same content is loaded once as saved and once as an .ini file in windows-1251.
    for (const char* name : {"s.project", "s.ini"}) {
        SCOPED_TRACE(name);
        ProjectWorld pw;
        pw.m().Edit(80).setText("Комод");
        pw.save(pw.path("s.project"));
        if (std::string(name) == "s.ini")
            writeFile(pw.path(name), toCodePage(pw.textOf(pw.path("s.project")), "windows-1251"));
        const std::string file = readFile(pw.path(name));
        // Another text first, so that the load has a change to make; the counter is attached
        // afterwards and does not count this one.
        pw.m().Edit(80).setText("другое");
        int loads = 0;
        pw.m().Edit(80).OnChange = [&] { ++loads; };
        pw.open(pw.path(name));
        // Far longer than the load needs, so that a step left switched on would get the chance to
        // run again.
        pw.p.advance(20000);
        EXPECT_EQ(loads, 1);
        EXPECT_EQ(pw.m().Edit(80).text(), "Комод");
        EXPECT_FALSE(pw.stagingExists());
        EXPECT_EQ(readFile(pw.path(name)), file);
        EXPECT_TRUE(pw.usable());
        EXPECT_TRUE(pw.p.messages.shown.empty());
    }
}

// The counters follow the rows the load made present, the dialogs' as the main window's.
TEST(LoadStep, RowCountersShowTheLoadedRows) {
    ProjectWorld a;
    showOptionSlot2(a, {"Ручка 1", "Ручка 2", "Ручка 3"});
    a.save(a.path("rows.project"));

    ProjectWorld b;
    b.open(a.path("rows.project"));
    b.p.advance(20000);
    // Row 1 is present from the start and row 2 came with the slot, which makes 2 of 20.
    EXPECT_EQ(b.m().Label(14).caption(), "2/20");
    EXPECT_EQ(b.w().dialogA[2]->Label(3).caption(), "3/15");
    // The dialog of slot 3 was not touched and still counts its one initial option.
    EXPECT_EQ(b.w().dialogA[3]->Label(3).caption(), "1/15");
}

TEST(LoadStep, TheStagedTextIsWhatLoadsEvenIfTheFileChangesMeanwhile) {
    ProjectWorld pw;
    writeProject(pw.path("c.project"), "[EditTxt]\r\nEdit80Txt=первый\r\n");
    // The queued answer is what the file dialog returns to the click below.
    pw.p.files.answers.push_back(pw.path("c.project"));
    pw.m().Open->userClick();
    EXPECT_TRUE(pw.stagingExists());
    // The load is still waiting here. With the chosen file gone, the text can only come from the
    // staging copy.
    std::filesystem::remove(pw.path("c.project"));
    pw.p.advance(5000);
    EXPECT_EQ(pw.m().Edit(80).text(), "первый");
    EXPECT_FALSE(pw.stagingExists());
    EXPECT_TRUE(pw.usable());
}

TEST(LoadStep, AnErrorEscapingTheLoadEndsItUsable) {
    ProjectWorld pw;
    // The handler throws in the middle of the load: Chb=0 changes this tick, so the error arises
    // while keys are still being read.
    pw.w().Form2->CheckBox(3).OnClick = [] { throw std::runtime_error("handler failed"); };
    writeProject(pw.path("e.project"), "[F2_Chb]\r\nChb=0\r\n[EditTxt]\r\nEdit80Txt=x\r\n");
    pw.open(pw.path("e.project"));
    // An assertion, because the next line indexes the list.
    ASSERT_EQ(pw.errors().size(), 1u);
    EXPECT_EQ(pw.errors()[0], "handler failed");
    EXPECT_TRUE(pw.usable());
    EXPECT_FALSE(pw.stagingExists());
    // The step must be off after a failure too, or it would start the same load again.
    EXPECT_FALSE(pw.m().step(TForm1::Step::Load).enabled());
}

TEST(LoadStep, TheProgramEndingWhileTheLoadWaitsRemovesTheStagingFile) {
    const auto appData = freshTempFolder("ending");
    const std::string file = (appData / "w.project").string();
    std::string staging;
    {
        // The program lives in its own block so that its end can be observed; it is created
        // directly because the folder has to outlast it.
        Program p(makerEdition(), appData.string());
        startUp(p);
        writeProject(file, "[EditTxt]\r\nEdit80Txt=x\r\n");
        p.files.answers.push_back(file);
        p.main().Open->userClick();
        // The path is copied out, as the window it comes from is gone when the file is looked for
        // below.
        staging = p.main().stagingFilePath();
        // No time is advanced after the click, so the load is still waiting when the block ends.
        // The file must exist now, or its absence afterwards would prove nothing.
        ASSERT_TRUE(std::filesystem::exists(staging));
    }
    EXPECT_FALSE(std::filesystem::exists(staging));
    // Only the staging copy is removed; the user's own project stays.
    EXPECT_TRUE(std::filesystem::exists(file));
    std::filesystem::remove_all(appData);
}

}  // namespace
}  // namespace quotaris::testing
