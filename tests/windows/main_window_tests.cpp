// The main window as created: editions, layout of the regions and the slot rows.
#include "fixture.h"

#include <cstdlib>
#include <filesystem>

#include "options/option_dialog.h"
#include "shell/paths.h"
#include "shell_support.h"

namespace quotaris {
namespace {

using testing::Program;

// Both values go in exactly as written, so the table below can try an empty product and client
// texts that differ from the special one by a single character.
Edition edition(const std::string& product, const std::string& client) {
    Edition e;
    e.product = product;
    e.client = client;
    return e;
}

TEST(Editions, CaptionAndWhatTheViewerHides) {
    struct Case {
        const char* product;
        const char* client;
        const char* caption;
        bool viewerLook;
    };
    // The product picks the name and the client adds the suffix, but the suffix needs both: "3"
    // and "" give the bare "Quotaris", even with "жрд" as the client. The viewer's look depends on
    // the product alone, so both rows with "2" expect it whatever the client is.
    const Case cases[] = {
        {"1", "жрд-", "Quotaris Maker", false},
        {"2", "жрд-", "Quotaris Viewer", true},
        {"1", "жрд", "Quotaris Maker special for QVX", false},
        {"2", "жрд", "Quotaris Viewer special for QVX", true},
        {"3", "жрд-", "Quotaris", false},
        {"", "жрд", "Quotaris", false},
        {"1", "Жрд", "Quotaris Maker", false},   // letter case matters
        {"1", "жрд ", "Quotaris Maker", false},  // so does a trailing blank
    };
    for (const Case& c : cases) {
        // The edition is handed over at construction, so each case needs a Program of its own.
        Program p(edition(c.product, c.client));
        TForm1& m = p.main();
        SCOPED_TRACE(std::string(c.product) + "/" + c.client);
        EXPECT_EQ(m.caption(), c.caption);
        // One flag is checked in both directions: the edit, the panel and the two scroll boxes
        // must be hidden exactly when Panel(4) shows. A change that hides one side without showing
        // the other fails here.
        EXPECT_EQ(m.Edit56->Visible, !c.viewerLook);
        EXPECT_EQ(m.Panel(1).Visible, !c.viewerLook);
        EXPECT_EQ(m.ScrollBox(1).Visible, !c.viewerLook);
        EXPECT_EQ(m.ScrollBox(2).Visible, !c.viewerLook);
        EXPECT_EQ(m.Panel(4).Visible, c.viewerLook);
        // This follows the client text alone. For the pair "" and "жрд" it must be true although
        // the caption carries no suffix.
        EXPECT_EQ(m.isClientEdition(), std::string(c.client) == "жрд");
    }
}

// A default-constructed Edition must behave like the pair "2" and "жрд-". The trailing dash keeps
// the client text from equalling "жрд", so the caption has no suffix.
TEST(Editions, TheDefinitionHoldsTheViewerWithTheClientEditionOff) {
    Program p{Edition{}};
    EXPECT_EQ(p.main().editionMarker().text(), "2");
    EXPECT_EQ(p.main().clientMarker().text(), "жрд-");
    EXPECT_EQ(p.main().caption(), "Quotaris Viewer");
    EXPECT_EQ(p.main().SpeedButton(292).caption(), "Открыть файл");
    EXPECT_EQ(p.main().Label(13).caption(), "Quotaris Viewer");
}

TEST(Creation, RecordsTheSystemLanguageAndMakesTheProgramFolder) {
    auto root = testing::freshTempFolder("create");
    {
        // The inner scope destroys this program before the next one starts over the same root, so
        // the second start meets a folder left behind by a finished run.
        Program p(makerEdition(), root.string());
        EXPECT_EQ(p.main().systemLanguageName().text(), "Русский (Россия)");
        EXPECT_TRUE(std::filesystem::is_directory(root / "Quotaris"));
    }
    Program again(makerEdition(), root.string());  // an existing folder is left alone
    EXPECT_TRUE(std::filesystem::is_directory(root / "Quotaris"));
    // A configuration folder that does not exist yet is made along.
    Program fresh(makerEdition(), (root / "config").string());
    EXPECT_TRUE(std::filesystem::is_directory(root / "config" / "Quotaris"));
    // The expectations above do not end the test when they fail, so a failed one still reaches
    // this cleanup.
    std::filesystem::remove_all(root);
}

#ifndef _WIN32
TEST(Creation, WithoutAnyFolderFromThePlatformTheProgramFolderStaysOffTheRoot) {
    // No application-data folder, no HOME, and started in the root folder.
    ui::ScriptedMessages messages;
    ui::ScriptedFiles files;
    ui::RecordingPreview preview;
    ui::FakeSystem system;
    // The application is built straight from the four services instead of through Program. It is
    // given their addresses, so they are declared first and, being destroyed in reverse order,
    // outlive it.
    ui::Application app{ui::Services{&messages, &files, &preview, &system}};
    std::filesystem::path cwd = std::filesystem::current_path();
    const char* h = std::getenv("HOME");
    // The text is copied because the pointer from getenv may no longer be valid once the variable
    // is unset. Afterwards h serves just as the sign that HOME was set at all.
    std::string home = h ? h : "";
    ::unsetenv("HOME");
    // The working folder and HOME belong to the whole process, so both have to be put back before
    // other tests run.
    std::filesystem::current_path("/");
    std::string base, folder;
    // An exception from this call is recorded as a failure instead of leaving the test before the
    // lines that restore the process state.
    EXPECT_NO_THROW(base = specialFolderPath(app));
    folder = programFolder(app);
    std::filesystem::current_path(cwd);
    if (h) ::setenv("HOME", home.c_str(), 1);
    EXPECT_FALSE(base.empty());
    // A path made of the root alone equals its own root_path, so "/" fails here.
    EXPECT_NE(std::filesystem::path(base), std::filesystem::path(base).root_path());
    // This rejects a program folder directly under the root: "/Quotaris" has the parent "/", which
    // is its root path. A bare relative "Quotaris" fails as well, since its parent and its root
    // path are both empty.
    EXPECT_NE(std::filesystem::path(folder).parent_path(), std::filesystem::path(folder).root_path()) << folder;
}
#endif

TEST(Creation, WindowSizeListsAndEdits) {
    Program p;
    TForm1& m = p.main();
    EXPECT_EQ(m.Width, 850);
    EXPECT_EQ(m.Height, 910);
    EXPECT_FALSE(m.WebBrowser1->Visible);
    for (int k = 1; k <= 30; ++k) {
        EXPECT_TRUE(m.ComboBox(k).Items.strictDelimiter) << k;
        EXPECT_EQ(m.ComboBox(k).ItemHeight, 18) << k;
        EXPECT_TRUE(m.ComboBox(k).IgnoreWheel) << k;
    }
    for (int k = 1; k <= 20; ++k) {
        // The two offsets cover adjoining runs of buttons, 252 to 271 here and 272 to 291 on the
        // next line, without overlap.
        EXPECT_TRUE(m.SpeedButton(251 + k).Flat);
        EXPECT_TRUE(m.SpeedButton(271 + k).Flat);
        EXPECT_TRUE(m.priceEdit(k).Centered) << k;
    }
    // Price edits are centred up to slot 25 and not at slot 26, while the name edit is still
    // centred at slot 30. The two columns therefore cannot share one rule for the last five slots.
    EXPECT_TRUE(m.priceEdit(25).Centered);
    EXPECT_FALSE(m.priceEdit(26).Centered);
    EXPECT_TRUE(m.nameEdit(30).Centered);
}

TEST(Creation, RowOneIsAListSlotAndTheOtherRowsAreAbsent) {
    Program p;
    TForm1& m = p.main();
    EXPECT_TRUE(m.nameEdit(1).Visible);
    EXPECT_TRUE(m.valueBox(1).Visible);
    EXPECT_EQ(m.quantityEdit(1).text(), "1");
    EXPECT_EQ(m.priceEdit(1).text(), "");
    // A hidden name edit is what marks a row as absent. Row 1 is left out here, but the next loop
    // includes it, because a list slot has no choose button either.
    for (int k = 2; k <= 30; ++k) EXPECT_FALSE(m.nameEdit(k).Visible) << k;
    for (int k = 1; k <= 30; ++k) EXPECT_FALSE(m.chooseButton(k).Visible) << k;
    // Slots 26-30 start with empty name, price and value boxes, like the others.
    for (int k = 26; k <= 30; ++k) {
        EXPECT_EQ(m.nameEdit(k).text(), "") << k;
        EXPECT_EQ(m.priceEdit(k).text(), "") << k;
        EXPECT_EQ(m.valueBox(k).text(), "") << k;
    }
}

// Layout: row 1 as the rules place it, every other row of slots 1-20 24 pixels lower per row.
TEST(Layout, SlotRowOne) {
    Program p;
    TForm1& m = p.main();
    // The buttons of a row have no common numbering rule in this test. Their numbers come from the
    // slot's binding, while the edits and boxes are reached by slot number.
    const SlotBinding& b = slotBinding(1);
    struct Place {
        const char* what;
        ui::Control& c;
        int left, top;
    };
    // Several entries share a position on purpose of the table: the value box and the free text
    // edit both start at 322, and three buttons start at 523. The table compares coordinates and
    // does not look at which control is visible.
    const Place places[] = {
        {"name", m.nameEdit(1), 25, 36},
        {"combo", m.valueBox(1), 322, 36},
        {"yes/no", m.yesNoBox(1), 329, 39},
        {"choose", m.chooseButton(1), 326, 36},
        {"to free text", m.SpeedButton(b.toFreeText), 391, 36},
        {"free text", m.freeTextEdit(1), 322, 36},
        {"to list", m.SpeedButton(b.toList), 523, 36},
        {"edit list", m.SpeedButton(b.editListButton), 523, 36},
        {"to yes/no", m.SpeedButton(b.toYesNo), 546, 36},
        {"to option", m.SpeedButton(b.toOption), 349, 36},
        {"minus", m.SpeedButton(b.minusButton), 523, 36},
        {"quantity", m.quantityEdit(1), 546, 36},
        {"plus", m.SpeedButton(b.plusButton), 581, 36},
        {"price", m.priceEdit(1), 604, 36},
        {"delete", m.SpeedButton(b.deleteButton), 2, 36},
    };
    for (const Place& pl : places) {
        EXPECT_EQ(pl.c.Left, pl.left) << pl.what;
        EXPECT_EQ(pl.c.Top, pl.top) << pl.what;
    }
    // The right edges meet the next control without a gap: the name ends at 322 where the value
    // box starts, the value box at 523 where the minus button starts, and the choose button at 391
    // where the free text button starts.
    EXPECT_EQ(m.nameEdit(1).right(), 322);
    EXPECT_EQ(m.valueBox(1).right(), 523);
    EXPECT_EQ(m.chooseButton(1).right(), 391);
    EXPECT_EQ(m.priceEdit(1).right(), 699);
}

TEST(Layout, RowKIsRowOneMovedDown) {
    Program p;
    TForm1& m = p.main();
    // The order of this list matters, because rows are compared by index: entry i must be the same
    // kind of control for each k.
    auto controls = [&](int k) {
        const SlotBinding& b = slotBinding(k);
        return std::vector<ui::Control*>{&m.nameEdit(k),
                                         &m.valueBox(k),
                                         &m.yesNoBox(k),
                                         &m.chooseButton(k),
                                         &m.freeTextEdit(k),
                                         &m.priceEdit(k),
                                         &m.quantityEdit(k),
                                         &m.SpeedButton(b.minusButton),
                                         &m.SpeedButton(b.plusButton),
                                         &m.SpeedButton(b.toYesNo),
                                         &m.SpeedButton(b.toOption),
                                         &m.SpeedButton(b.toFreeText),
                                         &m.SpeedButton(b.toList),
                                         &m.SpeedButton(b.editListButton),
                                         &m.SpeedButton(b.deleteButton)};
    };
    auto row1 = controls(1);
    for (int k = 2; k <= 20; ++k) {
        auto row = controls(k);
        for (std::size_t i = 0; i < row.size(); ++i) {
            EXPECT_EQ(row[i]->Left, row1[i]->Left) << k << " " << row[i]->name();
            // The distance is measured from row 1, so an error does not add up from row to row. In
            // row 20 the offset is 24 * 19 = 456, which puts the name edit at 36 + 456 = 492.
            EXPECT_EQ(row[i]->Top, row1[i]->Top + 24 * (k - 1)) << k << " " << row[i]->name();
        }
        // The add button is missing from the list above and is checked against a fixed column
        // instead, the one where row 1's value box starts.
        EXPECT_EQ(m.SpeedButton(slotBinding(k).addButton).Left, 322);
    }
}

TEST(Layout, SlotsTwentyOneToThirty) {
    Program p;
    TForm1& m = p.main();
    for (int k = 21; k <= 30; ++k) {
        // The slots form two groups with a step of 27. The first runs from 530 to 638 for slots 21
        // to 25, the second from 671 to 779 for slots 26 to 30, so the step between slots 25 and
        // 26 is 33.
        int top = k <= 25 ? 530 + 27 * (k - 21) : 671 + 27 * (k - 26);
        EXPECT_EQ(m.nameEdit(k).Top, top) << k;
        EXPECT_EQ(m.valueBox(k).Left, 24 + 121) << k;
        EXPECT_EQ(m.valueBox(k).Top, top) << k;
        // This is 7 pixels right of the value box at 145, the same inset as in row 1, where the
        // two stand at 329 and 322.
        EXPECT_EQ(m.yesNoBox(k).Left, 152) << k;
        // The price column differs by one pixel between the two groups, so a single constant for
        // all ten slots would fail.
        EXPECT_EQ(m.priceEdit(k).Left, k <= 25 ? 357 : 356) << k;
        EXPECT_EQ(m.SpeedButton(slotBinding(k).addButton).Left, 145) << k;
    }
}

TEST(Layout, InformationRowsLineUp) {
    Program p;
    TForm1& m = p.main();
    for (int i = 1; i <= 7; ++i) {
        // The first row is at 89 and the seventh at 89 + 24 * 6 = 233.
        int top = 89 + 24 * (i - 1);
        EXPECT_EQ(m.Edit(27 + i).Left, 201) << i;
        EXPECT_EQ(m.Edit(27 + i).Top, top) << i;
        // The buttons are checked from the second row on. For i = 2 they are 29 and 22, for i = 7
        // they are 34 and 27.
        if (i >= 2) {
            EXPECT_EQ(m.SpeedButton(27 + i).Left, 201) << i;
            EXPECT_EQ(m.SpeedButton(20 + i).Left, 1) << i;
            EXPECT_EQ(m.SpeedButton(20 + i).Top, top) << i;
        }
    }
}

TEST(Layout, BottomPanelFollowsItsLabels) {
    Program p;
    TForm1& m = p.main();
    EXPECT_EQ(m.Label(9).Top, 15);
    EXPECT_EQ(m.Label(9).Left, m.Label(6).Left);
    EXPECT_EQ(m.Edit(138).Top, 15);
    // Horizontal positions are expected relative to the label's right edge, so the test does not
    // depend on how wide a caption comes out.
    EXPECT_EQ(m.Edit(138).Left, m.Label(9).right() + 10);
    EXPECT_EQ(m.Label(4).Top, 50);
    EXPECT_EQ(m.Label(5).Left, m.Label(4).right() + 10);
    EXPECT_EQ(m.sumText().Left, m.Label(5).Left);
    EXPECT_EQ(m.Label(1).Top, 85);
    EXPECT_EQ(m.articleCode().Left, m.Label(1).right() + 10);
    EXPECT_EQ(m.Label(10).Top, m.Label(5).Top);
    EXPECT_EQ(m.Label(10).Left, m.Label(5).right() + 5);
    // A longer caption moves the quantity edit along once the panel is laid out again.
    m.Label(9).setCaption("Overall quantity of the product:");
    // The expected value below is computed from the label's new right edge, so a layout that kept
    // the old position would fail.
    m.layOutBottomPanel();
    EXPECT_EQ(m.Edit(138).Left, m.Label(9).right() + 10);
}

TEST(Layout, RegionsHeadingsAndStartPanel) {
    // Two programs are used because the start panel belongs to the viewer, while the full stack of
    // regions is measured in the second program.
    Program p(viewerEdition());
    TForm1& m = p.main();
    EXPECT_EQ(m.Panel(4).Left, 10);
    EXPECT_EQ(m.Panel(4).Top, 20);
    EXPECT_EQ(m.Panel(2).Left, m.priceEdit(1).Left);
    EXPECT_EQ(m.Panel(2).Top, -16);
    EXPECT_EQ(m.Panel(3).Left, m.quantityEdit(1).Left - 5);
    EXPECT_EQ(m.Label(14).right(), m.valueBox(1).right());
    EXPECT_EQ(m.Label(14).Top, m.Label(6).Top + 5);
    EXPECT_EQ(m.Label(15).right(), m.Edit(28).right());
    EXPECT_EQ(m.SpeedButton(81).Left, m.SpeedButton(20).Left);
    EXPECT_EQ(m.Label(8).Left, 24);
    EXPECT_EQ(m.Label(8).Top, 15);
    EXPECT_EQ(m.Label(7).Top, 61);
    EXPECT_EQ(m.Edit(57).Left, 25);

    Program maker;
    TForm1& mm = maker.main();
    EXPECT_EQ(mm.ScrollBox(1).Top, 0);
    EXPECT_EQ(mm.ScrollBox(1).Height, 277);
    EXPECT_EQ(mm.ScrollBox(2).Top, 277);
    // The middle area takes what the fixed parts leave. With 277 pixels above it and 157 below,
    // its height is the client height minus 434.
    EXPECT_EQ(mm.ScrollBox(2).bottom(), mm.Panel(1).Top);
    EXPECT_EQ(mm.Panel(1).Height, 157);
    EXPECT_EQ(mm.Panel(1).bottom(), mm.clientHeight());
}

TEST(Layout, TheViewersRegionsFillTheWindowOnceAFileIsOpened) {
    Program p(viewerEdition());
    TForm1& m = p.main();
    auto folder = testing::freshTempFolder("viewer");
    // The file dialog is scripted, so the answer has to be queued, and the file written, before
    // the click that asks for it.
    p.files.answers.push_back((folder / "small.ini").string());
    testing::writeSmallProject((folder / "small.ini").string());
    m.SpeedButton(292).userClick();
    // The folder goes before the assertion below, which would leave the test at once on failure
    // and skip a later cleanup.
    std::filesystem::remove_all(folder);
    ASSERT_TRUE(m.ScrollBox(2).Visible);
    for (ui::Control* c : std::vector<ui::Control*>{&m.ScrollBox(1), &m.ScrollBox(2), &m.Panel(1)})
        EXPECT_EQ(c->Width, m.clientWidth()) << c->name();
    EXPECT_EQ(m.ScrollBox(1).Top, 0);
    EXPECT_EQ(m.ScrollBox(2).Top, 277);
    EXPECT_EQ(m.ScrollBox(2).bottom(), m.Panel(1).Top);
    EXPECT_EQ(m.Panel(1).bottom(), m.clientHeight());
}

TEST(Layout, TheEditToolbarPushesTheAreasDownWhileItShows) {
    Program p;
    TForm1& m = p.main();
    auto& show = m.add<ui::Button>(nullptr, "ShowToolbar");
    // The toolbar is made visible inside a click handler, and the positions are read after the
    // simulated click has returned.
    show.OnClick = [&] { m.ToolBar1->Visible = true; };
    show.userClick();
    EXPECT_EQ(m.ToolBar1->Top, 0);
    EXPECT_EQ(m.ScrollBox(1).Top, 22);
    // Both areas move by the same 22 pixels, this one from 277 to 299, while its bottom edge still
    // has to meet the panel.
    EXPECT_EQ(m.ScrollBox(2).Top, 299);
    EXPECT_EQ(m.ScrollBox(2).bottom(), m.Panel(1).Top);
}

TEST(Layout, OptionDialogRowCountLabelsSitUnderTheirHeadings) {
    Program p;
    TForm1& m = p.main();
    OptionDialogA& d = *p.windows->dialogA[7];
    // The heading gets known coordinates first. Its lower edge is 10 + 16 = 26, so the expected
    // top of 30 leaves 4 pixels between the two labels.
    d.Label(1).Top = 10;
    d.Label(1).Left = 136;
    d.Label(1).Height = 16;
    // Earlier repaints are unknown here, so the test counts from this value and expects two more
    // for the two calls.
    int before = d.repaints();
    m.Button72Click();
    m.Button72Click();  // the same heading gives the same result
    EXPECT_EQ(d.Label(3).Top, 30);
    EXPECT_EQ(d.Label(3).Left, 136);
    EXPECT_EQ(d.Label(3).font.sizePt(), 9);
    EXPECT_EQ(d.repaints(), before + 2);
}

TEST(Wheel, TheSlotAreaMovesFifteenPixelsANotchWithinItsRange) {
    Program p;
    TForm1& m = p.main();
    for (int k = 1; k <= 30; ++k) m.nameEdit(k).Visible = true;  // content taller than the area
    ui::ScrollBox& area = m.ScrollBox(2);
    // A notch upwards at the top must stay at 0 rather than go negative. The 1000 notches further
    // down test the other end, where 15000 pixels are cut to the maximum.
    area.userWheel(-1);
    EXPECT_EQ(area.scrollPos(), 0);
    area.userWheel(1);
    EXPECT_EQ(area.scrollPos(), 15);
    area.userWheel(1000);
    EXPECT_EQ(area.scrollPos(), area.maxScroll());
    // The box holds a second entry so that a wheel notch would have somewhere to go. The text
    // staying "a" shows that the wheel does not change a chosen value.
    m.valueBox(1).Items.assign({"a", "b"});
    m.valueBox(1).setText("a");
    m.valueBox(1).userWheel(1);
    EXPECT_EQ(m.valueBox(1).text(), "a");
}

}  // namespace
}  // namespace quotaris
