// The print command over the windows: what each slot, row and setting puts
// into the quotation, the unit word across prints, and the main window and
// browser control around the preview.
#include <map>

#include "print_fixture.h"

namespace quotaris::testing {
namespace {

// Sets up one slot of each kind, prints, and compares the result with a document composed from
// values written out by hand. Both sides use the same composer, so what is tested is the gathering
// of the values from the windows.
TEST_F(PrintTest, GathersTheWholeProjectIntoTheDocument) {
    language("Русский");
    TForm29& f = form();
    f.CheckBox(3).setChecked(true);
    // The blank middle line is dropped on the way: the expected header has two lines, not three.
    f.Memo(1).Lines.assign({"ООО Ромашка", "", "г. Москва"});
    f.Memo(3).Lines.assign({"Подпись"});
    f.ComboBox(1).setText("Arial");
    f.Edit(6).setText("Кран");
    f.Edit(7).setText("Поле");
    f.Edit(9).setText("Параметр");
    // An information field is printed when its name edit is visible. Edit 21 holds the name and
    // Edit 28 the value of the first field.
    main().Edit(21).Visible = true;
    main().Edit(21).setText("Заказчик");
    main().Edit(28).setText("Иванов");
    listSlot(1, "Пролёт", {"12 м", "18 м"});
    main().valueBox(1).setText("18 м");
    main().quantityEdit(1).setText("2");
    main().priceEdit(1).setText("3000");
    yesNoSlot(2, "Кабина");
    main().yesNoBox(2).setChecked(true);
    optionSlot(3, "Опции");
    dialog(3).option(1).setChecked(true);
    dialog(3).renameBuffer(1).setText("Сирена");
    freeTextSlot(4, "Примечание", "срочно");
    // A hidden price box means that the row has no price at all, which is why the expected value
    // is nullopt and not an empty text.
    main().priceEdit(4).Visible = false;
    main().Edit(138).setText("2");
    main().sumText().setText("6000");
    main().articleCode().setText("KR18");
    const std::string doc = print();

    QuotationValues v;
    // Taken from the form itself, so these settings are not tested here, apart from the column
    // title checked next.
    v.form = f.printFormValues();
    EXPECT_EQ(v.form.priceColumnTitle, "Цена, RUB");
    v.language = "Русский";
    v.unitWord = " шт.";
    v.headerLines = {"ООО Ромашка", "г. Москва"};
    v.footerLines = {"Подпись"};
    v.informationRows = {{"Заказчик", "Иванов"}};
    // Each kind fills its own part of the row: a text, a tick, or the list of ticked options. The
    // prices of slots 2 and 3 are read back from the windows because the test does not set them.
    v.parameterRows = {
        {"Пролёт", RowValueKind::List, "18 м", false, {}, "2", "3000"},
        {"Кабина", RowValueKind::YesNo, "", true, {}, std::nullopt, main().priceEdit(2).text()},
        {"Опции", RowValueKind::Options, "", false, {"Сирена"}, std::nullopt, main().priceEdit(3).text()},
        {"Примечание", RowValueKind::FreeText, "срочно", false, {}, std::nullopt, std::nullopt},
    };
    v.overallQuantity = "2";
    v.totalSum = "6000";
    v.currency = "RUB";
    v.articleCode = "KR18";
    EXPECT_EQ(doc, ComposeQuotationDocument(v));
    // Compares with literal text, independent of the composer that both documents above went
    // through.
    EXPECT_NE(doc.find("<div class=\"z1\">ООО Ромашка<br>\nг. Москва<br>\n</div><body"), std::string::npos);
}

TEST(PrintCommand, QuantitySuffixFollowsTheQuantityText) {
    struct Case {
        std::string quantity;
        bool shown;
        std::string language, listContent, tickedContent;
    };
    // The quantity is judged as text: exactly "0" and "1" print nothing, while "01" and even an
    // empty text print a suffix. The empty one shows two blanks, one after the dash and one at the
    // front of the unit word. A hidden quantity box prints nothing, whatever it holds.
    const std::vector<Case> cases = {
        {"0", true, "Русский", "V", ""},
        {"1", true, "Русский", "V", ""},
        {"2", true, "Русский", "V - 2 шт.", " - 2 шт."},
        {"01", true, "Русский", "V - 01 шт.", " - 01 шт."},
        {"", true, "Русский", "V -  шт.", " -  шт."},
        {"5", false, "Русский", "V", ""},
        {"3", true, "English", "V - 3 pcs.", " - 3 pcs."},
        {"3", true, "中国人", "V - 3 事物", " - 3 事物"},
    };
    for (const Case& c : cases) {
        // A new world for each case, since the unit word lasts from one print to the next.
        PrintWorld w;
        w.language(c.language);
        w.form().CheckBox(1).setChecked(false);  // no price cells
        w.listSlot(1, "L", {"V"});
        w.main().valueBox(1).setText("V");
        w.yesNoSlot(2, "Y");
        w.main().yesNoBox(2).setChecked(true);
        w.yesNoSlot(3, "N");
        for (int k : {1, 2, 3}) {
            w.main().quantityEdit(k).setText(c.quantity);
            w.main().quantityEdit(k).Visible = c.shown;
        }
        const std::string doc = w.print();
        EXPECT_EQ(PrintWorld::valueCell(doc, "L"), c.listContent + "</td>") << c.quantity;
        EXPECT_EQ(PrintWorld::valueCell(doc, "Y"), tickedBoxPicture() + c.tickedContent + "</td>") << c.quantity;
        // An unticked box never takes a quantity.
        EXPECT_EQ(PrintWorld::valueCell(doc, "N"), emptyBoxPicture() + "</td>") << c.quantity;
    }
}

TEST_F(PrintTest, EmptyListValuePrintsNameEmptyValueAndPrice) {
    listSlot(1, "L", {"A"});
    main().valueBox(1).setText("");
    main().quantityEdit(1).setText("4");
    main().priceEdit(1).setText("7");
    // The quantity of 4 does not appear: with an empty value the cell goes straight on to the
    // price.
    EXPECT_EQ(valueCell(print(), "L"), kPriceCell + "7</td></td>");
}

TEST_F(PrintTest, HeaderAndFooterLinesByPosition) {
    // Fifteen lines, the first three blank and the rest named after their position, H4 to H15. The
    // printed names therefore show which positions were read.
    std::vector<std::string> header(15);
    for (int i = 3; i < 15; ++i) header[i] = "H" + std::to_string(i + 1);
    std::vector<std::string> footer;
    for (int i = 1; i <= 30; ++i) footer.push_back("F" + std::to_string(i));
    form().Memo(1).Lines.assign(header);
    form().Memo(3).Lines.assign(footer);
    form().CheckBox(3).setChecked(true);
    const std::string doc = print();
    std::string headerBlock = "<div class=\"z1\">", footerBlock = "<div class=\"z2\">";
    std::vector<std::string> headerScratch, footerScratch;
    // The header takes positions 1 to 11, and blank lines use up positions. With 1 to 3 blank,
    // eight lines remain, H4 to H11, although four more are filled.
    for (int i = 4; i <= 11; ++i) {
        headerBlock += "H" + std::to_string(i) + "<br>\n";
        headerScratch.push_back("H" + std::to_string(i) + "<br>");
    }
    // The footer stops after 26 lines, so F27 to F30 are left out.
    for (int i = 1; i <= 26; ++i) {
        footerBlock += "F" + std::to_string(i) + "<br>\n";
        footerScratch.push_back("F" + std::to_string(i) + "<br>");
    }
    EXPECT_NE(doc.find("</HEAD>" + headerBlock + "</div><body"), std::string::npos);
    EXPECT_NE(doc.find(footerBlock + "</div></body>"), std::string::npos);
    // Memos 2 and 4 hold the lines of the last print, each with its break added. They are working
    // space and not settings of the user.
    EXPECT_EQ(form().Memo(2).Lines.items(), headerScratch);
    EXPECT_EQ(form().Memo(4).Lines.items(), footerScratch);

    // Hidden header: no division at all; the footer division stays.
    form().CheckBox(3).setChecked(false);
    form().Memo(3).Lines.clear();
    const std::string plain = print();
    EXPECT_EQ(plain.find("class=\"z1\">"), std::string::npos);
    EXPECT_NE(plain.find("<div class=\"z2\"></div></body>"), std::string::npos);
    // The working memo is emptied when the footer has no lines, so the 26 lines of the print
    // before do not linger.
    EXPECT_TRUE(form().Memo(4).Lines.empty());
}

TEST_F(PrintTest, InformationRowsOfPresentFieldsOnly) {
    for (int n = 1; n <= 7; ++n) {
        main().Edit(20 + n).setText("N" + std::to_string(n));
        main().Edit(27 + n).setText("V" + std::to_string(n));
        // Only the visibility of the name edit is changed. Fields 1, 2 and 4 stay, which leaves a
        // gap at 3 and hides the end of the row of fields.
        main().Edit(20 + n).Visible = n == 1 || n == 2 || n == 4;
    }
    const std::string doc = print();
    // The rows are joined without anything between them, so a hidden field leaves no empty row.
    // The tags are compared exactly as they are written, in their order.
    const std::string rows = "</td></tr></th><tr><td>N1</tr>" + kCell + "V1</td><tr><td>N2</tr>" + kCell +
                             "V2</td><tr><td>N4</tr>" + kCell + "V4</td></table><br><br>";
    EXPECT_NE(doc.find(rows), std::string::npos);
}

// Should several value controls of a slot be visible, the last test wins.
TEST(PrintCommand, LastApplicableTestDecidesTheRow) {
    struct Case {
        bool list, yesNo, ticked, choose, freeText;
        std::string content;
    };
    const std::string options = "O<br>";
    // The tests run in the order list, yes/no, options, free text, and a later one replaces what
    // an earlier one chose. With list, yes/no and options all visible the cell holds the options;
    // adding free text to list and options gives "T".
    const std::vector<Case> cases = {
        {true, false, false, false, false, "V"},
        {true, true, true, false, false, tickedBoxPicture()},
        {true, true, false, false, false, emptyBoxPicture()},
        {true, true, true, true, false, options},
        {true, false, false, true, true, "T"},
        {false, true, true, false, true, "T"},
        {false, false, false, true, false, options},
    };
    for (const Case& c : cases) {
        PrintWorld w;
        w.form().CheckBox(1).setChecked(false);
        w.listSlot(1, "S", {"V"});
        TForm1& m = w.main();
        m.valueBox(1).setText("V");
        m.valueBox(1).Visible = c.list;
        m.yesNoBox(1).Visible = c.yesNo;
        m.yesNoBox(1).setChecked(c.ticked);
        m.chooseButton(1).Visible = c.choose;
        // The option is ticked in every case, so the options would show as "O<br>" if they wrongly
        // decided a row.
        w.dialog(1).option(1).setChecked(true);
        w.dialog(1).renameBuffer(1).setText("O");
        m.freeTextEdit(1).Visible = c.freeText;
        m.freeTextEdit(1).setText("T");
        EXPECT_EQ(PrintWorld::valueCell(w.print(), "S"), c.content + "</td>") << c.content;
    }
    // A slot with no value control shown has no row.
    PrintWorld w;
    w.listSlot(1, "S", {"V"});
    w.main().valueBox(1).Visible = false;
    // Unlike a list with an empty value, which still prints its name, a slot without a visible
    // control is left out entirely.
    EXPECT_FALSE(PrintWorld::hasRow(w.print(), "S"));
}

TEST_F(PrintTest, TickedOptionsWhateverTheirRows) {
    optionSlot(5, "Опции");
    OptionDialogA& d = dialog(5);
    for (int i = 1; i <= 15; ++i) {
        // The printed text comes from the rename buffer. The caption gets a different text so that
        // a mix-up of the two would be noticed.
        d.renameBuffer(i).setText("Пункт " + std::to_string(i));
        d.option(i).setCaption("caption " + std::to_string(i));
    }
    // Ticked in the order 5, 2, but printed as 2, 5: the row number decides, not the order of the
    // clicks.
    d.option(5).setChecked(true);
    d.option(2).setChecked(true);
    // Neither hiding nor disabling a row takes a ticked option out of the quotation; the tick
    // alone counts here.
    d.option(5).Visible = false;  // row absent
    d.option(2).Enabled = false;  // excluded by a rule
    d.option(9).setChecked(false);
    main().priceEdit(5).setText("40");
    EXPECT_EQ(valueCell(print(), "Опции"), "Пункт 2<br>Пункт 5<br>" + kPriceCell + "40</td></td>");
    d.option(2).setChecked(false);
    d.option(5).setChecked(false);
    // With nothing ticked the row remains, with no option text before its price.
    EXPECT_EQ(valueCell(print(), "Опции"), kPriceCell + "40</td></td>");
}

TEST_F(PrintTest, PriceCellsFollowTheColumnAndEachPriceBox) {
    language("English");
    listSlot(1, "A", {"x"});
    main().valueBox(1).setText("x");
    main().priceEdit(1).setText("10");
    listSlot(2, "B", {"y"});
    main().valueBox(2).setText("y");
    main().priceEdit(2).setText("20");
    // Hiding one price box removes only that row's price cell. The column and the price of slot 1
    // are unaffected.
    main().priceEdit(2).Visible = false;
    main().sumText().setText("10");
    std::string doc = print();
    EXPECT_EQ(valueCell(doc, "A"), "x" + kPriceCell + "10</td></td>");
    EXPECT_EQ(valueCell(doc, "B"), "y</td>");
    EXPECT_NE(doc.find("<br><br>Sum: 10 RUB<br><br>"), std::string::npos);

    // Switching off the column removes every price cell and the line with the sum as well.
    form().CheckBox(1).setChecked(false);
    doc = print();
    EXPECT_EQ(valueCell(doc, "A"), "x</td>");
    EXPECT_EQ(doc.find(kPriceCell), std::string::npos);
    EXPECT_EQ(doc.find("Sum: "), std::string::npos);
    EXPECT_EQ(doc.find("</table></table>"), std::string::npos);
}

TEST_F(PrintTest, HiddenArticleLeavesItsBreaks) {
    language("English");
    main().Edit(138).setText("3");
    main().articleCode().setText("ART");
    form().CheckBox(1).setChecked(false);
    EXPECT_NE(print().find("<br>Quantity: 3<br><br>Product ID: ART<br><br><div"), std::string::npos);
    main().articleCode().Visible = false;
    // Only the words disappear. The two breaks before and the two after the product line stay, so
    // four follow one another.
    EXPECT_NE(print().find("<br>Quantity: 3<br><br><br><br><div"), std::string::npos);
}

TEST_F(PrintTest, UnknownLanguageKeepsTheUnitWordOfTheLastPrint) {
    form().CheckBox(1).setChecked(false);
    listSlot(1, "L", {"V"});
    main().valueBox(1).setText("V");
    main().quantityEdit(1).setText("2");
    main().Edit(138).setText("2");
    language("Deutsch");
    std::string doc = print();
    // The unit word is still empty, so the suffix ends right after the number, without a blank.
    EXPECT_EQ(valueCell(doc, "L"), "V - 2</td>");  // no word before the first print
    // An unknown language has no label for the quantity line, so the line is absent although a
    // quantity of 2 is set.
    EXPECT_EQ(doc.find("Quantity"), std::string::npos);
    // This print is made only for its side effect: it sets the unit word to " pcs.", which the
    // next German print then reuses.
    language("English");
    print();
    language("Deutsch");
    doc = print();
    EXPECT_EQ(valueCell(doc, "L"), "V - 2 pcs.</td>");
    // The labels are not carried over as the unit word is. Between table and footer only the
    // breaks remain.
    EXPECT_NE(doc.find("</table><br><br><br><br><div class=\"z2\">"), std::string::npos);
}

// Every text, tick and visibility of the windows the command reads.
std::map<std::string, std::string> snapshot(Program& p) {
    std::map<std::string, std::string> out;
    for (const auto& form : p.app->forms()) {
        for (const auto& c : form->controls()) {
            std::string key = form->name() + "." + c->name();
            // These are left out of the comparison. Memos 2 and 4 are rewritten by each print, so
            // they may differ without a setting having changed.
            if (key == "Form1.Edit154" || key == "Form29.Memo2" || key == "Form29.Memo4" ||
                c->kind() == ui::Kind::WebBrowser)
                continue;
            std::string v = c->caption() + "|" + (c->Visible ? "v" : "h") + (c->Enabled ? "e" : "d");
            if (auto* e = dynamic_cast<ui::Edit*>(c.get())) v += "|" + e->text();
            if (auto* m = dynamic_cast<ui::Memo*>(c.get())) v += "|" + m->text();
            if (auto* b = dynamic_cast<ui::ComboBox*>(c.get())) v += "|" + b->text() + "|" + b->Items.commaText();
            if (auto* b = dynamic_cast<ui::CheckBox*>(c.get())) v += b->checked() ? "|x" : "|o";
            out[key] = v;
        }
    }
    return out;
}

TEST_F(PrintTest, PrintChangesNothingAndLeavesTheWindowNormal) {
    listSlot(1, "L", {"A", "B"});
    main().valueBox(1).setText("B");
    optionSlot(2, "O");
    dialog(2).option(3).setChecked(true);
    // Lets the timers started by the set-up finish first; otherwise their late changes would look
    // like effects of the print.
    p.advance(1000);
    const auto before = snapshot(p);
    // Set after the snapshot, so the window is maximised while the preview is open and must be
    // back to normal afterwards.
    main().State = ui::WindowState::Maximized;
    bool browserShown = false, maximised = false;
    // Runs while the preview is open, the only time at which the browser control is expected to be
    // visible.
    p.preview.whileShown = [&] {
        browserShown = main().WebBrowser1->Visible;
        maximised = main().State == ui::WindowState::Maximized;
    };
    const std::string first = print();
    const std::string second = print();
    // Two equal documents in a row show that the first print leaves nothing behind that alters the
    // second.
    EXPECT_EQ(first, second);
    EXPECT_TRUE(browserShown);
    EXPECT_TRUE(maximised);
    EXPECT_EQ(main().State, ui::WindowState::Normal);
    EXPECT_FALSE(main().WebBrowser1->Visible);
    main().State = ui::WindowState::Normal;
    EXPECT_EQ(snapshot(p), before);
    EXPECT_TRUE(p.messages.shown.empty());
}

// The preview window speaks the interface language: after each switch its
// caption and its word while the pages are made are that language's.
TEST_F(PrintTest, PreviewTextsFollowTheInterfaceLanguage) {
    struct Case {
        int switchButton;
        const char* caption;
        const char* preparing;
    };
    // Russian comes last, after two other languages, so its texts must be set by a real switch and
    // cannot simply be those from the start.
    const Case cases[] = {{67, "Preview", "Preparing the pages…"},
                          {74, "预览", "正在准备页面…"},
                          {68, "Предварительный просмотр", "Подготовка страниц…"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        main().Button(c.switchButton).click();
        print();
        // Guards the reads of the last entry below, which would be undefined on an empty list.
        ASSERT_FALSE(p.preview.texts.empty());
        EXPECT_EQ(p.preview.texts.back().caption, c.caption);
        EXPECT_EQ(p.preview.texts.back().preparing, c.preparing);
    }
}

TEST_F(PrintTest, FailedPreviewIsReportedOnceAndRestoresTheWindow) {
    // The exception is thrown in the middle of the preview, with the browser already shown, so the
    // command has to restore the window on the way out.
    p.preview.whileShown = [] { throw std::runtime_error("The preview could not be shown."); };
    // Uses the menu item instead of the print helper, so the error takes the same path as for a
    // user and ends in a message.
    main().N3->userClick();
    ASSERT_EQ(p.messages.shown.size(), 1u);
    EXPECT_EQ(p.messages.shown[0].text, "The preview could not be shown.");
    EXPECT_EQ(main().State, ui::WindowState::Normal);
    EXPECT_FALSE(main().WebBrowser1->Visible);
    // From the settings window's button too: one report, not two.
    form().showForm();
    form().Button(2).userClick();
    // The list still holds the message from the menu, so two in all means that this attempt added
    // exactly one.
    EXPECT_EQ(p.messages.shown.size(), 2u);
    EXPECT_FALSE(main().WebBrowser1->Visible);
}

}  // namespace
}  // namespace quotaris::testing
