// The parameters window's options: article prefix and suffix, showing price,
// article and quantities on the main window, and the currency.
#include "options/option_dialog.h"
#include "print/print_form_window.h"
#include "slot_fixture.h"

namespace quotaris {
namespace {

using testing::SlotWorld;

// Toggles the check boxes and the currency list of the parameters window and reads the effect on
// the main window, the print form window and the slot dialogs. The fixture starts with slot 1 as a
// list, slot 2 as yes/no and slot 3 as options, and hides the name edits of the other list slots
// so that their rows count as absent. Tests reach a box through box(n) and then compare captions,
// visibility and positions. Where the order of dialog updates matters, recordDialogClicks wraps
// the dialogs' button handlers and the recorded clicks are compared with allDialogs.
class DisplayOptions : public ::testing::Test, public SlotWorld {
protected:
    void SetUp() override {
        listSlot(1, "L", {"a"});
        yesNoSlot(2, "Y");
        optionSlot(3, "O");
        for (int k = 4; k <= kListSlots; ++k) main().nameEdit(k).Visible = false;
    }
    ui::CheckBox& box(int n) { return params().CheckBox(n); }

    // Records "Показать цену" (48) and "Скрыть цену" (52) of the thirty dialogs as
    // "<slot>:<button>", each still running its own handler.
    std::vector<std::string> dialogClicks;
    void recordDialogClicks() {
        for (int k = 1; k <= kSlots; ++k) {
            OptionDialog& d = main().dialogWindow(k);
            for (int n : {48, 52}) {
                ui::SpeedButton* b = &d.SpeedButton(n);
                // The handler is copied before OnClick is replaced, so the new one can still run
                // it. Calling b->OnClick from inside the new handler instead would call itself
                // without end.
                ui::Handler inner = b->OnClick;
                b->OnClick = [this, k, n, inner] {
                    dialogClicks.push_back(std::to_string(k) + ":" + std::to_string(n));
                    if (inner) inner();
                };
            }
        }
    }
    // Builds the full expected sequence, for example "1:52", "2:52" and so on up to the last slot.
    // Comparing whole vectors also catches a dialog clicked twice, out of order, or through the
    // other button.
    static std::vector<std::string> allDialogs(int button) {
        std::vector<std::string> out;
        for (int k = 1; k <= kSlots; ++k) out.push_back(std::to_string(k) + ":" + std::to_string(button));
        return out;
    }
};

TEST_F(DisplayOptions, PrefixAndSuffixEnableTheirEditsAndComposeTheArticle) {
    // Fragments join in slot order, so "A1" from slot 1 and "Z" from slot 30 give "A1Z" between
    // prefix and suffix.
    main().ArticleFragment[1] = "A1";
    main().ArticleFragment[30] = "Z";
    params().Edit(204).setText("P-");
    params().Edit(205).setText("-S");
    EXPECT_FALSE(params().Edit(204).Enabled);

    box(16).setChecked(true);
    EXPECT_TRUE(params().Edit(204).Enabled);
    EXPECT_EQ(main().articleCode().text(), "P-A1Z");
    // Typing reaches the article only at the next composition.
    params().Edit(204).setText("Q-");
    EXPECT_EQ(main().articleCode().text(), "P-A1Z");

    // Ticking the suffix composes again from the current edits, so the "Q-" typed earlier shows up
    // only now: "Q-" + "A1Z" + "-S".
    box(17).setChecked(true);
    EXPECT_EQ(main().articleCode().text(), "Q-A1Z-S");
    box(16).setChecked(false);
    EXPECT_FALSE(params().Edit(204).Enabled);
    EXPECT_EQ(params().Edit(204).text(), "Q-");
    EXPECT_EQ(main().articleCode().text(), "A1Z-S");
    box(16).setChecked(true);
    EXPECT_EQ(main().articleCode().text(), "Q-A1Z-S");
    box(17).setChecked(false);
    EXPECT_EQ(main().articleCode().text(), "Q-A1Z");

    // An empty prefix leaves the article as it was.
    box(16).setChecked(false);
    params().Edit(204).setText("");
    box(16).setChecked(true);
    EXPECT_EQ(main().articleCode().text(), "A1Z");

    // The suffix box puts the prefix edit's enabled state right too.
    box(16).setChecked(false);
    // Puts the edit out of step with its unticked box on purpose; ticking the other box has to
    // disable it again.
    params().Edit(204).Enabled = true;
    box(17).setChecked(true);
    EXPECT_FALSE(params().Edit(204).Enabled);
    EXPECT_TRUE(params().Edit(205).Enabled);
}

TEST_F(DisplayOptions, ShowArticle) {
    box(2).setChecked(false);
    EXPECT_FALSE(main().Label(1).Visible);
    EXPECT_FALSE(main().articleCode().Visible);
    box(2).setChecked(true);
    EXPECT_TRUE(main().Label(1).Visible);
    EXPECT_TRUE(main().articleCode().Visible);
}

TEST_F(DisplayOptions, ShowPriceOnTheMainWindowThePrintFormAndTheThirtyDialogsInOrder) {
    recordDialogClicks();
    TForm1& m = main();
    // The seller's view must come first, because edit mode is entered once and stays on for the
    // second pass.
    for (bool editing : {false, true}) {
        SCOPED_TRACE(editing ? "edit mode" : "seller's view");
        if (editing) m.enterEditMode();
        dialogClicks.clear();
        box(1).setChecked(false);
        EXPECT_EQ(dialogClicks, allDialogs(52));
        for (int k = 1; k <= kListSlots; ++k) EXPECT_FALSE(m.priceEdit(k).Visible) << k;
        for (int n : {2, 3, 4, 5, 10}) EXPECT_FALSE(m.Label(n).Visible) << n;
        EXPECT_FALSE(p.windows->Form29->CheckBox(1).checked());
        // With prices hidden the article label moves up under label 9; with prices shown it sits
        // the same 35 below label 4.
        EXPECT_EQ(m.Label(1).Top, m.Label(9).Top + 35);
        EXPECT_EQ(m.Label(1).Left, m.Label(9).Left);
        EXPECT_EQ(m.articleCode().Top, m.Label(1).Top);
        EXPECT_EQ(m.articleCode().Left, m.Label(1).right() + 10);

        dialogClicks.clear();
        box(1).setChecked(true);
        EXPECT_EQ(dialogClicks, allDialogs(48));
        // Showing prices brings back just the rows that are present, here 1 to 3, and not the
        // whole column.
        for (int k = 1; k <= kListSlots; ++k) EXPECT_EQ(m.priceEdit(k).Visible, k <= 3) << k;
        for (int n : {2, 3, 4, 5, 10}) EXPECT_TRUE(m.Label(n).Visible) << n;
        EXPECT_TRUE(p.windows->Form29->CheckBox(1).checked());
        EXPECT_EQ(m.Label(1).Top, m.Label(4).Top + 35);
        EXPECT_EQ(m.articleCode().Top, m.Label(1).Top);
    }
    // The design-1 dialog hides its price column with it.
    box(1).setChecked(false);
    EXPECT_FALSE(m.dialogWindow(5).Panel(1).Visible);
}

TEST_F(DisplayOptions, ShowQuantityMovesPricesAndShowsQuantitiesOfListAndYesNoSlots) {
    TForm1& m = main();
    // The option slot's quantity group keeps what it had.
    m.quantityEdit(3).Visible = true;
    for (bool editing : {false, true}) {
        SCOPED_TRACE(editing ? "edit mode" : "seller's view");
        if (editing) m.enterEditMode();
        // Without quantities the price column starts this far from the left edge of the yes/no
        // switch. With that button at 400, prices stand at 450 in edit mode and at 410 in the
        // seller's view.
        const int gap = editing ? 50 : 10;
        box(3).setChecked(false);
        for (int k = 1; k <= kSlots; ++k) {
            EXPECT_EQ(m.priceEdit(k).Left, m.SpeedButton(m.slot(k).toYesNo).Left + gap) << k;
            EXPECT_EQ(m.priceEdit(k).Top, m.ComboBox(k).Top) << k;
        }
        for (int k : {1, 2}) {
            EXPECT_FALSE(m.quantityEdit(k).Visible);
            EXPECT_FALSE(m.SpeedButton(m.slot(k).minusButton).Visible);
            EXPECT_FALSE(m.SpeedButton(m.slot(k).plusButton).Visible);
        }
        EXPECT_TRUE(m.quantityEdit(3).Visible);
        EXPECT_FALSE(m.Panel(3).Visible);
        EXPECT_EQ(m.Panel(2).Left, m.Edit(36).Left);
        EXPECT_EQ(m.Panel(3).Left, m.Edit(118).Left - 5);
        EXPECT_EQ(m.Panel(3).Top, m.Panel(2).Top);

        // Must be read while quantities are hidden, so that the later comparison shows whether
        // turning them on moved slot 25.
        const int wide = m.priceEdit(25).Left;
        box(3).setChecked(true);
        for (int k = 1; k <= kListSlots; ++k) {
            const SlotBinding& b = m.slot(k);
            EXPECT_EQ(m.priceEdit(k).Left, m.SpeedButton(b.plusButton).right()) << k;
            // Both branches are cast to ui::Control because a conditional expression cannot bind
            // one reference to a button and a combo box otherwise.
            const ui::Control& after = editing ? static_cast<ui::Control&>(m.SpeedButton(b.toYesNo))
                                               : static_cast<ui::Control&>(m.ComboBox(k));
            EXPECT_EQ(m.SpeedButton(b.minusButton).Left, after.right()) << k;
        }
        EXPECT_EQ(m.priceEdit(25).Left, wide);  // slots 21-30 stay
        for (int k : {1, 2}) {
            EXPECT_TRUE(m.quantityEdit(k).Visible);
            EXPECT_TRUE(m.SpeedButton(m.slot(k).plusButton).Visible);
        }
        EXPECT_TRUE(m.quantityEdit(3).Visible);
        EXPECT_TRUE(m.Panel(3).Visible);
    }
}

TEST_F(DisplayOptions, CurrencyListAndEveryKeystrokeWrittenEverywhere) {
    EXPECT_EQ(params().ComboBox(2).Items.commaText(),
              "USD,EUR,руб.,RUB,CNY,CAD,SGD,UAH,TWD,VND,CHF,GBP,JPY,PLN,NOK,CZK,SEK,TRY,KRW,BYN");
    EXPECT_EQ(params().ComboBox(2).text(), "");
    params().showForm();
    TForm1& m = main();
    auto expectCurrency = [&](const std::string& c) {
        EXPECT_EQ(m.Label(2).caption(), c);
        EXPECT_EQ(m.Label(10).caption(), c);
        for (int k = 1; k <= kListSlots; ++k) EXPECT_EQ(m.dialogWindow(k).Label(5).caption(), c) << k;
        // The first part is read from label 3 at the time of the check, so the expectation does
        // not depend on that label's wording.
        EXPECT_EQ(p.windows->Form29->Edit(11).text(), m.Label(3).caption() + " " + c);
    };
    std::string typed;
    for (const char* letter : {"Р", "у", "б"}) {
        params().ComboBox(2).userType(letter);
        // Builds the text expected after each key: "Р", "Ру", "Руб". The check runs inside the
        // loop, so an update made only at the end of typing would fail.
        typed += letter;
        SCOPED_TRACE(typed);
        expectCurrency(typed);
    }
    // Items count from zero, so index 2 is "руб.", which replaces the typed text completely.
    params().ComboBox(2).userPick(2);
    expectCurrency("руб.");
}

TEST_F(DisplayOptions, ABoxSetToTheStateItHasRunsNothing) {
    recordDialogClicks();
    const int repaints = main().repaints();
    // A marker position: the price box places this label when it changes, so 7 survives only if
    // its handler did not run.
    main().Label(1).Top = 7;
    // These are the states the boxes start with, 1 to 3 ticked and 16 and 17 not, so no assignment
    // here is a change.
    for (int n : {1, 2, 3}) box(n).setChecked(true);
    for (int n : {16, 17}) box(n).setChecked(false);
    EXPECT_TRUE(dialogClicks.empty());
    EXPECT_EQ(main().repaints(), repaints);
    EXPECT_EQ(main().Label(1).Top, 7);
}

}  // namespace
}  // namespace quotaris
