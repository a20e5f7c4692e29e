// The event contract the windows rely on, row by row, and the loop's timer rules.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ui/application.h"
#include "bare_app.h"
#include "ui/doubles.h"
#include "ui/numbers.h"

namespace ui {
namespace {

// Drives the toolkit through scripted services: a test hangs handlers on controls, acts either as
// code (setText, click, setChecked) or as a person (the user methods), and compares what the
// handlers logged. Both windows belong to the application that comes with the BareApp base; a base
// is constructed before the members, so app is ready when form and other are created. SetUp shows
// form, so it is the active window when a test body begins. Time is moved by hand with advance,
// runDue or setClock, which makes timer results exact. The tests past the timer heading add a
// helper for timers on the same form.
class Contract : public ::testing::Test, protected BareApp {
protected:
    Form& form = app.createForm<Form>("Form1");
    Form& other = app.createForm<Form>("Form2");
    std::vector<std::string> log;

    // The returned handler keeps its own copy of the text, since the argument is often a temporary
    // that is gone by the time the event fires. The log is reached through the fixture and so has
    // to outlive the control's use of the handler.
    Handler note(const std::string& what) {
        return [this, what] { log.push_back(what); };
    }
    void SetUp() override { form.showForm(); }
};

// --- Edit.Text written from code

TEST_F(Contract, EditTextFromCodeFiresOnChangeAtOnceOnlyOnARealChange) {
    auto& e = form.add<Edit>(nullptr, "Edit1");
    e.OnChange = note("change");
    e.setText("a");
    EXPECT_EQ(log, std::vector<std::string>{"change"});
    // Writing the text the box already holds is no change, so the log stays at one entry.
    e.setText("a");
    EXPECT_EQ(log.size(), 1u);
    e.Visible = false;
    e.Enabled = false;
    e.setText("b");  // hidden or disabled makes no difference to code
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(Contract, EditChangeNestsInsideTheWriter) {
    auto& a = form.add<Edit>(nullptr, "Edit1");
    auto& b = form.add<Edit>(nullptr, "Edit2");
    // The two entries around the write bracket whatever it sets off. The log a-in, b, a-out shows
    // that b's handler ran inside setText, before a's handler went on. Were events queued, b would
    // come last.
    a.OnChange = [&] {
        log.push_back("a-in");
        b.setText(a.text() + "!");
        log.push_back("a-out");
    };
    b.OnChange = note("b");
    a.setText("x");
    EXPECT_EQ(log, (std::vector<std::string>{"a-in", "b", "a-out"}));
    EXPECT_EQ(b.text(), "x!");
}

TEST_F(Contract, AnErrorInAnEditChangeHandlerIsReportedAndTheWriterGoesOn) {
    app.Title = "Quotaris";
    auto& e = form.add<Edit>(nullptr, "Edit1");
    // The conversion throws for "x1", and the error leaves this handler. It is caught before
    // setText returns to the button's handler, which is why the line after the write still runs
    // and sets the flag.
    e.OnChange = [&] { (void)strToInt(e.text()); };
    bool after = false;
    auto& b = form.add<Button>(nullptr, "Button1");
    b.OnClick = [&] {
        e.setText("x1");
        after = true;
    };
    b.click();
    EXPECT_TRUE(after);
    // This one has to be an ASSERT: the lines below index the first message, and with an empty
    // list they would read past its end.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].kind, MessageKind::Error);
    EXPECT_EQ(messages.shown[0].title, "Quotaris");
    EXPECT_EQ(messages.shown[0].text, "'x1' is not a valid integer value.");
}

// --- CheckBox.Checked written from code

TEST_F(Contract, CheckedFromCodeFiresOnClickOnlyOnARealChangeAlsoWhileHiddenOrDisabled) {
    auto& c = form.add<CheckBox>(nullptr, "CheckBox1");
    c.OnClick = note("click");
    struct Step {
        bool visible, enabled, value;
        std::size_t clicks;
    };
    // The rows run on one box and each starts from the value the row before left, so their order
    // matters. The box starts unchecked: true counts 1, true again stays at 1, false while hidden
    // makes 2, true while disabled 3, false while both hidden and disabled 4, and the repeat stays
    // at 4.
    for (Step s : {Step{true, true, true, 1},
                   {true, true, true, 1},
                   {false, true, false, 2},
                   {true, false, true, 3},
                   {false, false, false, 4},
                   {false, false, false, 4}}) {
        c.Visible = s.visible;
        c.Enabled = s.enabled;
        c.setChecked(s.value);
        EXPECT_EQ(log.size(), s.clicks);
        EXPECT_EQ(c.checked(), s.value);
    }
}

// --- Writes that fire nothing

TEST_F(Contract, FlagsGeometryCaptionsHintsAndGridCellsFireNothing) {
    auto& e = form.add<Edit>(nullptr, "Edit1");
    auto& c = form.add<CheckBox>(nullptr, "CheckBox1");
    auto& g = form.add<StringGrid>(nullptr, "StringGrid1");
    auto& cb = form.add<ComboBox>(nullptr, "ComboBox1");
    e.OnChange = note("edit");
    c.OnClick = note("check");
    g.OnSelectCell = [&](int, int, bool&) { log.push_back("select"); };
    g.OnClick = note("grid");
    cb.OnChange = note("combo");
    // Going through the base pointer applies the same five writes to four kinds of control, so a
    // kind that fired on one of them would show up in the shared log.
    for (Control* x : std::vector<Control*>{&e, &c, &g, &cb}) {
        x->Enabled = false;
        x->Visible = false;
        x->setBounds(1, 2, 3, 4);
        x->setCaption("caption");
        x->Hint = "hint";
    }
    g.setCell(1, 1, "cell");
    cb.Items.add("one");
    // The text "two" is not among the items. It is accepted all the same, is not added to the
    // list, and OnChange stays silent, unlike Edit, whose OnChange does fire on a write from code.
    cb.setText("two");
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(cb.text(), "two");  // text and items stay independent
    EXPECT_EQ(cb.Items.count(), 1);
    // Clearing empties both the text and the list, and fires no change even though the text was
    // "two" before.
    cb.clear();
    EXPECT_TRUE(cb.text().empty());
    EXPECT_TRUE(cb.Items.empty());
    EXPECT_TRUE(log.empty());
}

// --- A person's pick or keystroke in a combo box

TEST_F(Contract, ComboBoxUserPickAndEveryKeystrokeFireOnChange) {
    auto& cb = form.add<ComboBox>(nullptr, "ComboBox1");
    cb.Items.assign({"Red", "Green"});
    cb.OnChange = [&] { log.push_back(cb.text()); };
    // Items count from zero, so pick 1 is "Green".
    cb.userPick(1);
    // This write from code leaves no entry in the log; it empties the box so that typing starts
    // from nothing. The two letters then arrive as two keystrokes, and the handler sees "R" and
    // then "Re".
    cb.setText("");
    cb.userType("Re");
    EXPECT_EQ(log, (std::vector<std::string>{"Green", "R", "Re"}));
}

TEST_F(Contract, ComboBoxWheelMovesTheChoiceUnlessIgnored) {
    auto& cb = form.add<ComboBox>(nullptr, "ComboBox1");
    cb.Items.assign({"a", "b", "c"});
    cb.setText("a");
    cb.OnChange = note("change");
    // One notch forward moves from "a" to the next item, "b", and counts as a person's change.
    // With IgnoreWheel set the same notch would have led to "c", but text and log stay as they
    // are.
    cb.userWheel(1);
    EXPECT_EQ(cb.text(), "b");
    cb.IgnoreWheel = true;
    cb.userWheel(1);
    EXPECT_EQ(cb.text(), "b");
    EXPECT_EQ(log.size(), 1u);
}

// --- Click() from code

TEST_F(Contract, ButtonAndMenuClickFromCodeRunAtOnceEvenWhileHiddenOrDisabled) {
    auto& b = form.add<Button>(nullptr, "Button1");
    auto& menu = form.add<MainMenu>(nullptr, "MainMenu1");
    auto& m = form.add<MenuItem>(&menu, "N1");
    b.OnClick = note("button");
    m.OnClick = note("menu");
    // Neither flag holds back click, which is the call code makes. The person's counterpart,
    // userClick, does respect them, as the test of reachable controls shows.
    b.Visible = m.Visible = false;
    b.Enabled = m.Enabled = false;
    b.click();
    m.click();
    EXPECT_EQ(log, (std::vector<std::string>{"button", "menu"}));
}

// --- The grid's current row

TEST_F(Contract, GridRowChangeFiresSelectCellThenClickAndTheSameRowNothing) {
    auto& g = form.add<StringGrid>(nullptr, "StringGrid1");
    g.setColCount(4);
    g.setRowCount(10);
    g.OnSelectCell = [&](int c, int r, bool&) {
        log.push_back("select " + std::to_string(c) + "," + std::to_string(r));
    };
    g.OnClick = note("click");
    // Moving the column alone logs nothing here. The new column shows up in the next row change,
    // which reports 2,5: the column set before and the row just set. The second setRow(5) finds
    // the row already current and adds nothing.
    g.setCol(2);
    g.setRow(5);
    g.setRow(5);
    EXPECT_EQ(log, (std::vector<std::string>{"select 2,5", "click"}));
    EXPECT_EQ(g.row(), 5);
    EXPECT_EQ(g.col(), 2);
}

// --- Activation

TEST_F(Contract, ShowActivatesOnceAndAgainOnlyAfterAnotherWindowWasActive) {
    other.OnActivate = note("other");
    // The main window became active in SetUp, before this handler was attached, so that first
    // activation is not in the log.
    form.OnActivate = note("main");
    other.showForm();
    // Showing the window that is already active is not a new activation. It takes the move to the
    // main window and back, below, to make it fire again.
    other.showForm();
    EXPECT_EQ(log, std::vector<std::string>{"other"});
    app.activate(&form);  // a person moves to the main window
    app.activate(&other);
    EXPECT_EQ(log, (std::vector<std::string>{"other", "main", "other"}));
}

TEST_F(Contract, AMessageBoxDoesNotReactivateTheWindowBehindIt) {
    other.OnActivate = note("other");
    other.showForm();
    // The box does not take over as the active window: when activate names the same window
    // afterwards, that is no change, and the log keeps its single entry from showForm.
    app.showMessage("hello");
    app.activate(&other);  // the front end reports the return to the window
    EXPECT_EQ(log, std::vector<std::string>{"other"});
}

TEST_F(Contract, HideFiresNoCloseHandlerAndCloseDoes) {
    other.OnClose = [&](CloseAction&) { log.push_back("close"); };
    other.showForm();
    // Hiding takes the window off the screen without asking its close handler. The window is shown
    // again below so that close acts on a visible one.
    other.hideForm();
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(other.Visible);
    other.showForm();
    other.close();
    EXPECT_EQ(log, std::vector<std::string>{"close"});
    EXPECT_FALSE(other.Visible);
}

TEST_F(Contract, ACloseHandlerMayKeepTheWindow) {
    // The action comes in by reference and the window obeys what the handler leaves in it. In the
    // test above the handler leaves the action alone, and the window is hidden.
    other.OnClose = [](CloseAction& a) { a = CloseAction::None; };
    other.showForm();
    other.close();
    EXPECT_TRUE(other.Visible);
}

TEST_F(Contract, ClosingTheMainWindowEndsTheProgram) {
    form.close();
    EXPECT_TRUE(app.terminated());
}

// --- User input only on a reachable control

TEST_F(Contract, UserInputActsOnlyWhileTheControlAndItsParentsAreVisibleAndEnabled) {
    auto& panel = form.add<Panel>(nullptr, "Panel1");
    auto& e = form.add<Edit>(&panel, "Edit1");
    auto& c = form.add<CheckBox>(&panel, "CheckBox1");
    auto& b = form.add<Button>(&panel, "Button1");
    auto& cb = form.add<ComboBox>(&panel, "ComboBox1");
    cb.Items.add("x");
    e.OnChange = note("edit");
    c.OnClick = note("check");
    b.OnClick = note("button");
    cb.OnChange = note("combo");
    // One action of a person on each of the four kinds of control. The same set is used for the
    // blocked cases and for the final check, so the two can be compared directly.
    auto act = [&] {
        e.userType("1");
        c.userClick();
        b.userClick();
        cb.userPick(0);
    };
    struct Case {
        const char* what;
        std::function<void()> block, unblock;
    };
    std::vector<Case> cases = {
        {"control hidden", [&] { e.Visible = c.Visible = b.Visible = cb.Visible = false; },
         [&] { e.Visible = c.Visible = b.Visible = cb.Visible = true; }},
        {"control disabled", [&] { e.Enabled = c.Enabled = b.Enabled = cb.Enabled = false; },
         [&] { e.Enabled = c.Enabled = b.Enabled = cb.Enabled = true; }},
        {"parent hidden", [&] { panel.Visible = false; }, [&] { panel.Visible = true; }},
        {"window disabled", [&] { form.Enabled = false; }, [&] { form.Enabled = true; }},
    };
    // Each case is undone before the next, so a failure points at a single cause. The flags are
    // set on the controls, on their panel or on the window, which shows that the whole chain of
    // parents counts.
    for (auto& k : cases) {
        k.block();
        act();
        EXPECT_TRUE(log.empty()) << k.what;
        k.unblock();
    }
    // With nothing blocked the same actions do fire, once each. This proves that the silence above
    // came from the blocks and not from handlers that were never connected.
    act();
    EXPECT_EQ(log, (std::vector<std::string>{"edit", "check", "button", "combo"}));
}

TEST_F(Contract, TypingLimitsApplyToKeystrokesNotToPaste) {
    auto& e = form.add<Edit>(nullptr, "Edit1");
    e.MaxLength = 4;
    e.NumbersOnly = true;
    int changes = 0;
    e.OnChange = [&] { ++changes; };
    // Keystrokes are judged one by one: 1 and 2 pass, a is refused as no digit, 3 and 4 pass, and
    // 5 would be the fifth character. That leaves "1234" and four changes, as a refused key fires
    // nothing.
    e.userType("12a345");
    EXPECT_EQ(e.text(), "1234");
    EXPECT_EQ(changes, 4);
    // The pasted text has seven characters, two of them no digits, yet it arrives whole in place
    // of the old text.
    e.userPaste("x-99999");
    EXPECT_EQ(e.text(), "x-99999");
    e.ReadOnly = true;
    e.userType("1");
    EXPECT_EQ(e.text(), "x-99999");
}

TEST_F(Contract, AnErrorEscapingAPersonsActionIsReportedAndTheLoopGoesOn) {
    auto& b = form.add<Button>(nullptr, "Button1");
    b.OnClick = [] { throw std::runtime_error("boom"); };
    // The second click shows that the first error did not leave the button or the application
    // unusable; each click gives its own message.
    b.userClick();
    b.userClick();
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].text, "boom");
    EXPECT_EQ(messages.shown[0].kind, MessageKind::Error);
}

// --- Controls and families

TEST_F(Contract, ControlsAreFoundByNameWithoutRegardToCaseAndByNumber) {
    auto& e = form.add<Edit>(nullptr, "Edit36");
    form.add<MenuItem>(nullptr, "Edit56");
    EXPECT_EQ(form.findControl("edit36"), &e);
    EXPECT_EQ(form.find<Edit>("EDIT36"), &e);
    // The family joins the prefix and the number to a name, so 36 looks for "Edit36". Besides the
    // name the type has to fit, which is why has(56) is false although a control called Edit56
    // exists. A number without a match throws instead of returning a null.
    Numbered<Edit> edits(form, "Edit");
    EXPECT_EQ(&edits(36), &e);
    EXPECT_FALSE(edits.has(56));  // a menu item is no edit
    EXPECT_THROW(edits(37), std::out_of_range);
}

TEST_F(Contract, APictureThatCannotBeReadLeavesTheButtonWithoutOne) {
    auto dir = std::filesystem::temp_directory_path() / "quotaris-pictures";
    std::filesystem::create_directories(dir);
    // The stream is a temporary, so the file is written out and closed at the end of this
    // statement, before loadPicture opens it.
    std::ofstream(dir / "good.bmp", std::ios::binary) << "BM....";
    // The name says bitmap but the content begins with another format's mark, so refusing it takes
    // a look inside the file. The good file holds little more than the letters BM and is accepted.
    std::ofstream(dir / "bad.bmp", std::ios::binary) << "GIF89a";
    auto& b = form.add<SpeedButton>(nullptr, "SpeedButton1");
    EXPECT_FALSE(b.loadPicture((dir / "missing.bmp").string()));
    EXPECT_TRUE(b.picture().empty());
    EXPECT_FALSE(b.loadPicture((dir / "bad.bmp").string()));
    EXPECT_TRUE(b.picture().empty());
    EXPECT_TRUE(b.loadPicture((dir / "good.bmp").string()));
    EXPECT_EQ(b.picture(), (dir / "good.bmp").string());
    std::filesystem::remove_all(dir);
}

TEST_F(Contract, AutoSizeLabelFollowsItsCaptionAtOnce) {
    auto& l = form.add<Label>(nullptr, "Label1");
    l.setCaption("abc");
    int w3 = l.Width;
    l.setCaption("abcdef");
    // The scripted system measures text in proportion to its length, and the label adds no margin,
    // so six characters are exactly twice as wide as three.
    EXPECT_EQ(l.Width, 2 * w3);
    EXPECT_GT(l.Height, 0);
}

TEST_F(Contract, ScrollBoxPositionStaysWithinItsRange) {
    auto& box = form.add<ScrollBox>(nullptr, "ScrollBox1");
    box.Height = 100;
    // A panel 130 high in a box 100 high leaves 30 to scroll, so the position runs from 0 to 30.
    form.add<Panel>(&box, "Panel1").setBounds(0, 0, 10, 130);
    box.OnMouseWheelDown = [&](bool&) { box.scrollBy(15); };
    box.OnMouseWheelUp = [&](bool&) { box.scrollBy(-15); };
    // One notch up asks for -15 and is held at 0. One down gives 15, and three more would lead to
    // 60 but stop at 30.
    box.userWheel(-1);
    EXPECT_EQ(box.scrollPos(), 0);
    box.userWheel(1);
    EXPECT_EQ(box.scrollPos(), 15);
    box.userWheel(3);
    EXPECT_EQ(box.scrollPos(), 30);  // 130 - 100
}

TEST_F(Contract, DockedChildrenShareTheWindowTopBottomAndRest) {
    form.Width = 850;
    form.Height = 910;
    auto& bar = form.add<Panel>(nullptr, "Bar");
    bar.Align = Align::Top;
    bar.Height = 22;
    auto& top = form.add<Panel>(nullptr, "Top");
    top.Align = Align::Top;
    top.Height = 277;
    auto& rest = form.add<Panel>(nullptr, "Rest");
    rest.Align = Align::Client;
    auto& bottom = form.add<Panel>(nullptr, "Bottom");
    bottom.Align = Align::Bottom;
    bottom.Height = 157;
    // A hidden panel takes no room, so Top starts at 0 and Rest at 277. Once the bar is shown they
    // move down by its 22, to 22 and 299.
    bar.Visible = false;
    form.realign();
    EXPECT_EQ(top.Top, 0);
    EXPECT_EQ(rest.Top, 277);
    EXPECT_EQ(bottom.bottom(), form.clientHeight());
    // Rest was added before Bottom and yet ends where Bottom begins: the client panel gets what
    // the other docked ones leave, whatever the order of creation.
    EXPECT_EQ(rest.bottom(), bottom.Top);
    EXPECT_EQ(rest.Width, form.clientWidth());
    bar.Visible = true;
    form.realign();
    EXPECT_EQ(top.Top, 22);
    EXPECT_EQ(rest.Top, 299);
}

TEST_F(Contract, DockedChildrenFollowAShownOrHiddenNeighbourByTheEndOfTheTurn) {
    form.Width = 850;
    form.Height = 910;
    auto& bar = form.add<Panel>(nullptr, "Bar");
    bar.Align = Align::Top;
    bar.Height = 22;
    bar.Visible = false;
    auto& rest = form.add<Panel>(nullptr, "Rest");
    rest.Align = Align::Client;
    rest.Visible = false;
    auto& show = form.add<Button>(nullptr, "Show");
    // The handler sets flags and does not call realign. The new layout has to be in place when
    // userClick returns, and likewise when advance returns after the timer hides the bar.
    show.OnClick = [&] { bar.Visible = rest.Visible = true; };
    auto& step = form.add<Timer>(nullptr, "Step");
    step.setInterval(10);
    step.OnTimer = [&] {
        bar.Visible = false;
        step.stop();
    };
    show.userClick();  // a person's action
    EXPECT_EQ(rest.Top, 22);
    EXPECT_EQ(rest.Width, form.clientWidth());
    EXPECT_EQ(rest.bottom(), form.clientHeight());
    step.start();
    app.advance(10);  // a deferred step
    EXPECT_EQ(rest.Top, 0);
}

// Handler chains nest synchronously (a pass unticks a box, whose handler runs
// a further pass): 480 passes deep must fit the stack with room to spare.
TEST_F(Contract, DeeplyNestedHandlerChainsFitTheStack) {
    constexpr int kPasses = 480;
    std::vector<CheckBox*> boxes;
    for (int i = 0; i < kPasses; ++i) boxes.push_back(&form.add<CheckBox>(nullptr, "CheckBox" + std::to_string(i)));
    auto& pass = form.add<Button>(nullptr, "Pass");
    int depth = 0;
    std::uintptr_t top = 0, deepest = 0;
    // The address of a local variable marks how deep the stack is. The counter goes up before the
    // box is ticked, so the nested pass takes the next box; with all 480 ticked, the pass after
    // the last one finds nothing to do and the chain unwinds.
    pass.OnClick = [&] {
        char here;
        auto at = reinterpret_cast<std::uintptr_t>(&here);
        if (!top) top = at;
        deepest = at;
        if (depth < kPasses) boxes[static_cast<std::size_t>(depth++)]->setChecked(true);
    };
    for (CheckBox* b : boxes) b->OnClick = [&] { pass.click(); };
    pass.click();
    EXPECT_EQ(depth, kPasses);
    // The smaller address is taken from the larger, so the result holds whether the stack grows
    // down or up. The limit of 524288 bytes allows about 1092 bytes a pass.
    std::uintptr_t used = top > deepest ? top - deepest : deepest - top;
    RecordProperty("stack_bytes", std::to_string(used));
    EXPECT_LT(used, 512u * 1024u);  // a quarter of the smallest default stack we build with
}

// --- Loop and timers

class Timers : public Contract {
protected:
    // Does not start the timer. The tests do that themselves, because the moment of the start sets
    // the due time and the order of starts settles ties.
    Timer& timer(const std::string& name, int interval) {
        auto& t = form.add<Timer>(nullptr, name);
        t.setInterval(interval);
        return t;
    }
};

TEST_F(Timers, AOneShotStepRunsOnceAfterItsDelay) {
    auto& t = timer("Timer1", 200);
    t.OnTimer = [&] {
        log.push_back("at " + std::to_string(app.now()));
        t.stop();
    };
    t.start();
    // One millisecond short of the delay, nothing may run; the next one brings it to 200. The
    // further 1000 shows that stop inside the handler ended the repetition.
    app.advance(199);
    EXPECT_TRUE(log.empty());
    app.advance(1);
    app.advance(1000);
    EXPECT_EQ(log, std::vector<std::string>{"at 200"});
}

TEST_F(Timers, StartingAWaitingTimerDoesNotPostponeIt) {
    auto& t = timer("Timer1", 200);
    t.OnTimer = [&] {
        log.push_back(std::to_string(app.now()));
        t.stop();
    };
    t.start();
    app.advance(150);
    // A second start at 150 does not begin the wait again: the timer fires at 200, not at 350.
    t.start();
    app.advance(50);
    EXPECT_EQ(log, std::vector<std::string>{"200"});
}

TEST_F(Timers, AStartDuringItsOwnHandlerIsCancelledBySwitchingOffAtTheEnd) {
    auto& t = timer("Timer1", 100);
    t.OnTimer = [&] {
        log.push_back(std::to_string(app.now()));
        // The start is undone by the stop after it, so the rest of the 1000 brings no second run.
        // The last call in the handler decides.
        t.start();
        t.stop();
    };
    t.start();
    app.advance(1000);
    EXPECT_EQ(log, std::vector<std::string>{"100"});
}

TEST_F(Timers, ARepeatingTimerRunsUntilStoppedHiddenWindowOrNot) {
    auto& t = timer("Timer1", 100);
    int runs = 0;
    t.OnTimer = [&] { ++runs; };
    form.hideForm();
    t.start();
    // Runs fall at 100, 200 and 300. The stop comes at 350, before the fourth is due.
    app.advance(350);
    EXPECT_EQ(runs, 3);
    t.stop();
    app.advance(500);
    EXPECT_EQ(runs, 3);
}

TEST_F(Timers, TimersFireNeverInsideAHandlerButFromTheLoop) {
    auto& t = timer("Timer1", 10);
    auto& b = form.add<Button>(nullptr, "Button1");
    t.OnTimer = [&] {
        log.push_back("timer");
        t.stop();
    };
    b.OnClick = [&] {
        t.start();
        log.push_back("handler end");
    };
    b.click();
    EXPECT_EQ(log, std::vector<std::string>{"handler end"});
    app.advance(10);
    EXPECT_EQ(log, (std::vector<std::string>{"handler end", "timer"}));
}

TEST_F(Timers, DueTogetherTheyRunByDueTimeThenByStartOrder) {
    auto& slow = timer("Slow", 300);
    auto& a = timer("A", 200);
    auto& b = timer("B", 200);
    // The loop variable changes with each round, so the handler copies the pointer; a reference to
    // it would be dangling when the timers fire.
    for (Timer* t : {&slow, &a, &b})
        t->OnTimer = [this, t] {
            log.push_back(t->name());
            t->stop();
        };
    slow.start();
    // B is started before A although it was created after it, so the expected order B, A can come
    // from the start order alone. Slow was started first of the three but is due later, at 300.
    b.start();
    a.start();
    app.advance(1000);
    EXPECT_EQ(log, (std::vector<std::string>{"B", "A", "Slow"}));
}

TEST_F(Timers, ARepeatingTimerKeepsItsStartPlaceAmongTimersDueTogether) {
    auto& refresh = timer("Refresh", 100);
    auto& step = timer("Step", 200);
    refresh.OnTimer = [&] { log.push_back("refresh " + std::to_string(app.now())); };
    step.OnTimer = [&] {
        log.push_back("step " + std::to_string(app.now()));
        step.stop();
    };
    refresh.start();
    step.start();
    app.advance(200);  // both fall due at 200: the one started first goes first
    EXPECT_EQ(log, (std::vector<std::string>{"refresh 100", "refresh 200", "step 200"}));
}

TEST_F(Timers, AStepStartedByAnotherStepCountsFromThatMoment) {
    auto& first = timer("First", 200);
    auto& second = timer("Second", 100);
    first.OnTimer = [&] {
        first.stop();
        // The start happens at 200 on the application's clock, even though a single advance covers
        // the whole 1000. The second delay counts from there, which gives 300.
        second.start();
    };
    second.OnTimer = [&] {
        log.push_back(std::to_string(app.now()));
        second.stop();
    };
    first.start();
    app.advance(1000);
    EXPECT_EQ(log, std::vector<std::string>{"300"});
}

TEST_F(Timers, TimersFireInsideAModalMessageBox) {
    auto& t = timer("Timer1", 100);
    t.OnTimer = [&] {
        log.push_back("timer");
        t.stop();
    };
    auto& b = form.add<Button>(nullptr, "Button1");
    b.OnClick = [&] {
        t.start();
        app.showMessage("wait");
        log.push_back("after box");
    };
    // Runs while the box is open, so advance is called inside the button's handler. The timer due
    // at 100 fires before showMessage returns, whereas a handler without a box holds timers back
    // until it has ended.
    messages.whileShown = [&] { app.advance(150); };  // the person reads the box
    b.click();
    EXPECT_EQ(log, (std::vector<std::string>{"timer", "after box"}));
}

TEST_F(Timers, AFailingStepIsSwitchedOffAndReportedOnce) {
    auto& t = timer("Timer1", 100);
    t.OnTimer = [] { (void)strToInt("abc"); };
    t.start();
    // Time for ten runs, but the first error switches the timer off, so there is one message and
    // not ten.
    app.advance(1000);
    EXPECT_FALSE(t.enabled());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "'abc' is not a valid integer value.");
}

TEST_F(Timers, AnOverdueStepFiresAtTheFirstTurnOfTheLoop) {
    auto& t = timer("Timer1", 500);
    t.OnTimer = [&] {
        log.push_back(std::to_string(app.now()));
        t.stop();
    };
    t.start();
    // The first turn comes at 1200 for a step due at 500. It runs once and sees the real time, not
    // the time it was due.
    app.runDue(1200);  // creation took longer than the delay
    EXPECT_EQ(log, std::vector<std::string>{"1200"});
    EXPECT_FALSE(app.nextDue().has_value());
}

TEST_F(Timers, APersonsInputComesBeforeATimerThatFellDueMeanwhile) {
    auto& t = timer("Timer1", 100);
    auto& b = form.add<Button>(nullptr, "Button1");
    t.OnTimer = [&] {
        log.push_back("timer");
        t.stop();
    };
    b.OnClick = note("click");
    t.start();
    // Moves the clock without running timers, so the step due at 100 is still waiting when the
    // click arrives. It runs in the runDue that follows.
    app.setClock(150);
    b.userClick();
    app.runDue(150);
    EXPECT_EQ(log, (std::vector<std::string>{"click", "timer"}));
}

TEST_F(Timers, ADestroyedTimerLeavesTheLoop) {
    {
        // Borrows the fixture's services, which outlive it. The form and its running timer go with
        // it at the end of the block.
        Application local{Services{&messages, &files, &preview, &system}};
        auto& f = local.createForm<Form>("F");
        auto& t = f.add<Timer>(nullptr, "T");
        t.setInterval(10);
        t.start();
        EXPECT_TRUE(local.nextDue().has_value());
    }
    // Getting here is the check: the application was torn down while its timer was still waiting.
    SUCCEED();
}

}  // namespace
}  // namespace ui
